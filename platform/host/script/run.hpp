#pragma once
// The headless run: the viewer on the emulated PC, driven by a key script,
// and what a person would have seen and what left the machine.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/document/image_layout.hpp"
#include "platform/host/copy_form.hpp"
#include "platform/host/script/tokens.hpp"
#include "platform/pc/screen_snapshot.hpp"

namespace script {

struct RunOptions {
    std::string tail;            // the command tail as DOS holds it, e.g. " /s" (empty: none)
    bool monochrome = false;     // the video BIOS answers as a monochrome EGA
    bool ega = true;             // false: no EGA BIOS, the equipment list tells CGA from MDA
    bool mouse = true;           // a mouse driver is installed
    std::string dir = ".";       // the current directory for created files
    bool printerFails = false;   // every write to handle 4 fails
    bool dosbox = false;         // the DOS program in DOSBox instead of the emulated PC
    bool wine = false;           // the Windows console program under Wine instead
    bool recordWaits = false;    // RunResult::waits: the screen at every wait for input
    // The form of the files a copy writes: as DOS keeps them (the DOS
    // program's bytes), or readable, as a document writes its copy on Linux.
    dosfiles::CopyForm copyForm = dosfiles::CopyForm::dos;
};

struct Cursor {
    int row = 0;
    int col = 0;
    bool visible = true;
    int start = 6;
    int end = 7;

    bool operator==(const Cursor&) const = default;
};

// What a person saw while the program waited for input, and how much had
// left the machine by then.
struct WaitSnapshot {
    Cursor cursor;
    std::uint8_t border = 0;
    bool blink = true;
    std::vector<std::uint8_t> screen;  // rows 0 to 24 as video memory holds them: 4000 bytes
    std::size_t stdoutLength = 0;
    std::size_t printerLength = 0;

    bool operator==(const WaitSnapshot&) const = default;
};

struct RunResult {
    bool ended = false;
    int exitCode = -1;  // -1 while not ended
    Cursor cursor;
    std::uint16_t videoSegment = 0;  // the viewer's choice
    std::uint8_t border = 0;
    bool blink = true;
    std::vector<std::uint8_t> vram;  // the 32 KB of the display's video memory
    std::vector<std::uint8_t> stdoutBytes;
    std::vector<std::uint8_t> printerBytes;
    std::map<std::string, std::vector<std::uint8_t>> files;  // as they landed
    dosfiles::CopyForm filesForm = dosfiles::CopyForm::dos;
    int bells = 0;
    int retraceWaits = 0;  // reads of port 3DAh
    int droppedVramWrites = 0;  // stores that missed the display's video memory
    std::vector<WaitSnapshot> waits;  // with RunOptions::recordWaits, in order

    std::uint8_t charAt(int row, int col) const;
    std::uint8_t attrAt(int row, int col) const;
    std::string screenRow(int row) const;  // 80 characters, code page 437 shown as UTF-8
    std::string attrRow(int row) const;    // 160 hex digits, upper case
};

// Runs the document image (header at 0, records at recordsOffset) with the
// script's arrivals until it ends or waits for input with the script used up.
RunResult runScript(const std::vector<std::uint8_t>& image, const RunOptions& options, std::vector<Arrival> arrivals,
                    std::size_t recordsOffset = layout::NATIVE_RECORDS_OFFSET);
// The same from the tokens as written, for a caller whose tokens are its own
// (a test): one not understood is the caller's mistake, std::invalid_argument.
RunResult runDocument(const std::vector<std::uint8_t>& image, const RunOptions& options,
                      const std::vector<std::string>& tokens, std::size_t recordsOffset = layout::NATIVE_RECORDS_OFFSET);

// The dump's cursor of a snapshot of the emulated PC.
Cursor cursorOf(const pc::ScreenSnapshot& screen);

// The JSON dump of a run, as `selfdoc run` prints it.
std::string toJson(const RunResult& result);

}  // namespace script
