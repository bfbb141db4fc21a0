/*
 * Sends the program's printer bytes to the default Windows printer as a text job. The first write
 * that goes to the spooler opens the job and later writes add to it until finishPrintJob closes
 * it; a write after that starts a new one. The observer is asked before anything else and can take
 * or refuse a write without a job being opened.
 */
#include "platform/win32/printer.hpp"

#include <windows.h>
#include <winspool.h>

#include "platform/win32/text_character.hpp"
#include "platform/win32/observer.hpp"

namespace win32 {

namespace {

constexpr DWORD NAME_LENGTH = 256;
constexpr std::uint16_t CHUNK = 256;

HANDLE printer;  // null while no job is open
WCHAR jobName[] = L"selfdoc";
WCHAR textType[] = L"TEXT";

bool openJob() {
    WCHAR name[NAME_LENGTH];
    DWORD length = NAME_LENGTH;
    if (!GetDefaultPrinterW(name, &length)) return false;
    HANDLE opened = nullptr;
    if (!OpenPrinterW(name, &opened, nullptr)) return false;
    DOC_INFO_1W doc{jobName, nullptr, textType};
    // `printer` is set only after the job has started, so a failure here leaves it null and the
    // next write tries again.
    if (StartDocPrinterW(opened, 1, reinterpret_cast<BYTE*>(&doc)) == 0) {
        ClosePrinter(opened);
        return false;
    }
    StartPagePrinter(opened);
    printer = opened;
    return true;
}

// The text in the printer's own code page: what the spooler's text print
// processor expects.
bool sendChunk(const std::uint8_t* bytes, std::uint16_t count) {
    WCHAR wide[CHUNK];
    char narrow[CHUNK * 2];
    for (std::uint16_t i = 0; i < count; ++i)
        wide[i] = static_cast<WCHAR>(textCharacter(bytes[i]));
    const int length = WideCharToMultiByte(CP_ACP, 0, wide, count, narrow, sizeof narrow, "?", nullptr);
    DWORD done = 0;
    return length > 0 && WritePrinter(printer, narrow, static_cast<DWORD>(length), &done) &&
           done == static_cast<DWORD>(length);
}

}  // namespace

bool printerWrite(const std::uint8_t* bytes, std::uint16_t count, std::uint16_t& written) {
    switch (observe::printing(bytes, count)) {
        case observe::PrinterWrite::refused: return false;
        case observe::PrinterWrite::taken: written = count; return true;
        case observe::PrinterWrite::toSpooler: break;
    }
    if (printer == nullptr && !openJob()) return false;
    // 300 bytes go out as 256 and then 44, since sendChunk's buffers are sized for one CHUNK;
    // `written` is set only when all have gone.
    for (std::uint16_t done = 0; done < count;) {
        const std::uint16_t n = count - done < CHUNK ? static_cast<std::uint16_t>(count - done) : CHUNK;
        if (!sendChunk(bytes + done, n)) return false;
        done = static_cast<std::uint16_t>(done + n);
    }
    written = count;
    return true;
}

void finishPrintJob() {
    // Each wait for input and the program's end come here, whether or not anything was printed.
    if (printer == nullptr) return;
    EndPagePrinter(printer);
    EndDocPrinter(printer);
    ClosePrinter(printer);
    printer = nullptr;
}

}  // namespace win32
