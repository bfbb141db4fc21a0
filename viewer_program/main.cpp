// The program a document carries: it shows the image appended to its own
// file in the terminal, and does nothing else; the selfdoc tool makes,
// reads and runs documents. Arguments are the DOS command tail ("/s").
#include <cstdio>
#include <cstring>
#include <string>

#include "codec/shown_text.hpp"
#include "documentfile/image_check.hpp"
#include "core/document/image_layout.hpp"
#include "core/document/record_table.hpp"
#include "core/document/records.hpp"
#include "core/state/view_state.hpp"
#include "platform/host/tty/terminal_host.hpp"
#include "viewer_program/self_image.hpp"

namespace {

// An image larger than this keeps, while the viewer waits for a key, only the
// pages around the records it shows: a long document costs no more memory
// than a short one.
constexpr std::size_t RESIDENT_IMAGE_BUDGET = 256 * 1024;
// Around the records shown: the 64 KB block that holds them and one on either
// side, which the next key most likely reads (the kernel brings a file's pages
// in 64 KB at a time, so a key that reads a block let go pays a fault).
constexpr std::uintptr_t KEPT_BLOCK = 64 * 1024;

core::RecordTable checkedTable;  // filled by the check, taken by the viewer's reset
viewerprogram::SelfImage self;

bool readImagePiece(std::uint8_t* into, std::size_t count, std::size_t offset, void*) {
    return viewerprogram::readSelfImage(self, into, count, offset);
}

// A long image is checked through reads of the file into the check's buffer:
// mapping all of it would bring every page in, only to let them go again.
documentfile::Status checkSelfImage(bool large) {
    if (!large) return documentfile::checkImage(self.image, self.size, layout::NATIVE_RECORDS_OFFSET, &checkedTable);
    const documentfile::Status check = documentfile::checkImage(documentfile::ImageSource{readImagePiece, nullptr}, self.size,
                                              layout::NATIVE_RECORDS_OFFSET, &checkedTable);
    checkedTable.firstRecord = self.image + layout::NATIVE_RECORDS_OFFSET;
    return check;
}

void releaseAllButShown(void* context) {
    const auto* self = static_cast<const viewerprogram::SelfImage*>(context);
    const auto image = reinterpret_cast<std::uintptr_t>(self->image);
    const std::uintptr_t end = image + self->size;
    // The record of the last line drawn (the view's position is the line after it).
    const core::LineNumber last = core::viewState.position > 0 ? core::viewState.position : 1;
    const std::uintptr_t block = reinterpret_cast<std::uintptr_t>(core::seekRecord(last)) & ~(KEPT_BLOCK - 1);
    const auto at = [](std::uintptr_t address) { return reinterpret_cast<const std::uint8_t*>(address); };
    if (block > image + KEPT_BLOCK) viewerprogram::releasePages(self->image, at(block - KEPT_BLOCK));
    if (block + 2 * KEPT_BLOCK < end) viewerprogram::releasePages(at(block + 2 * KEPT_BLOCK), at(end));
}

const char* programName(int argc, char** argv) {
    if (argc < 1 || argv[0] == nullptr) return "selfdoc";
    const char* slash = std::strrchr(argv[0], '/');
    return slash != nullptr ? slash + 1 : argv[0];
}

int refuse(const char* name, const std::string& problem) {
    // The name is the program file's, which may hold any byte.
    std::fprintf(stderr, "%s\n", shown::safely(std::string(name) + ": " + problem).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* name = programName(argc, argv);
    self = viewerprogram::mapSelfImage();
    if (!self.ok) return refuse(name, self.problem);

    const bool large = self.size > RESIDENT_IMAGE_BUDGET;
    const documentfile::Status check = checkSelfImage(large);
    viewerprogram::closeSelfFile(self);
    if (!check.ok()) return refuse(name, check.error());

    std::string tail;  // as DOS keeps what follows the program name
    for (int i = 1; i < argc; ++i) (tail += ' ') += argv[i];
    terminal::IdleCall whileIdle;
    if (large) whileIdle = terminal::IdleCall{releaseAllButShown, &self};
    core::offerRecordTable(&checkedTable);
    const int status = runInTerminal(self.image, self.size, layout::NATIVE_RECORDS_OFFSET, tail, name, whileIdle);
    core::offerRecordTable(nullptr);
    return status;
}
