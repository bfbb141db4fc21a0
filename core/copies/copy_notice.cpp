#include "core/copies/copy_notice.hpp"

#include "core/console/input.hpp"
#include "core/document/image_layout.hpp"
#include "core/screen/operations.hpp"
#include "core/services.hpp"

namespace core {

namespace {

// Why DOS refused the create, in the words a user knows; 00h ends each.
struct CreateReason {
    std::uint16_t error;
    char text[20];
};
constexpr CreateReason CREATE_REASONS[] = {
    {dos::FILE_NOT_FOUND, "file not found"},   {dos::PATH_NOT_FOUND, "path not found"},
    {dos::TOO_MANY_OPEN_FILES, "too many open files"},
    {dos::ACCESS_DENIED, "permission denied"}, {dos::WRITE_PROTECTED, "read-only disk"},
    {dos::DISK_FULL, "disk full"},             {dos::FILE_EXISTS, "every name taken"},
};

const char* createReason(std::uint16_t error) {
    for (const CreateReason& reason : CREATE_REASONS)
        if (reason.error == error) return reason.text;
    return nullptr;
}

// At its longest a row is 52 characters and ends at column 57, inside the row.
struct NoticeRow {
    std::uint8_t bytes[64];
    std::uint16_t length;

    void add(const char* text) {
        for (; *text != '\0'; ++text) bytes[length++] = static_cast<std::uint8_t>(*text);
    }
    // A name as the header holds it, with a control byte shown as '?': on
    // the console a BEL would ring, a CR or LF move the cursor.
    void addName(const char* name) {
        for (std::uint16_t i = 0; i < layout::COPY_NAME_SIZE - 1 && name[i] != '\0'; ++i) {
            const std::uint8_t c = static_cast<std::uint8_t>(name[i]);
            bytes[length++] = (c < 0x20 || c == 0x7F) ? '?' : c;
        }
    }
};

void showRow(const NoticeRow& row) {
    setCursor(12, 5);
    writeStdout(row.bytes, row.length);
    getKey();
}

}  // namespace

void tellCreateFailed(const char* headerName, std::uint16_t error) {
    NoticeRow row{};
    row.add("Cannot create ");
    row.addName(headerName);
    if (const char* reason = createReason(error)) {
        row.add(": ");
        row.add(reason);
    }
    row.add(".");
    dos::displayOutput(0x07);
    showRow(row);
}

void tellCopyElsewhere(const char* headerName, const CopyName& written) {
    NoticeRow row{};
    row.add("Copied to ");
    row.add(written.text);
    row.add(": ");
    row.add(copyName(headerName, 0).text);  // the name taken, as DOS spells it
    row.add(" is there.");
    showRow(row);
}

}  // namespace core
