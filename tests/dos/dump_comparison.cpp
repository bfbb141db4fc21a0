/*
 * Compares two run results field by field and joins one message for each mismatch, so an empty
 * string means agreement. Small helpers return either nothing or a finished line, which lets the
 * callers append without testing. The final state is compared first and the waits last, where the
 * report stops at the first wait that differs.
 */
#include "tests/dos/dump_comparison.hpp"

#include <algorithm>
#include <vector>

#include "tests/dos/byte_difference.hpp"

namespace dumpcompare {
namespace {

using Bytes = std::vector<std::uint8_t>;
using bytediff::firstDifference;
using bytediff::hexAround;

constexpr std::size_t CELLS_BYTES = 16384;  // the 8192 cells the viewer's exit clears

// The first place two byte strings part, or nothing.
std::string bytesDiffer(const char* what, const Bytes& pc, const Bytes& dosbox) {
    if (pc == dosbox) return {};
    const std::size_t at = firstDifference(pc, dosbox);
    return std::string(what) + ": PC " + std::to_string(pc.size()) + " bytes, DOSBox " +
           std::to_string(dosbox.size()) + ", first difference at " + std::to_string(at) +
           "\n    PC:     " + hexAround(pc, at) + "\n    DOSBox: " + hexAround(dosbox, at) + "\n";
}

// Both sides are cut to at most `size` bytes before comparing, so what lies beyond it is ignored,
// but a side that is shorter than the other within it still counts as different.
std::string cellsDiffer(const char* what, const Bytes& pc, const Bytes& dosbox, std::size_t size) {
    const Bytes a(pc.begin(), pc.begin() + static_cast<long>(std::min(size, pc.size())));
    const Bytes b(dosbox.begin(), dosbox.begin() + static_cast<long>(std::min(size, dosbox.size())));
    if (a == b) return {};
    // A row is 80 cells of two bytes, character first, then attribute. Offset 325 gives row 325 /
    // 160 = 2, and the remainder 5 gives column 2, odd and so the attribute.
    const std::size_t at = firstDifference(a, b);
    return std::string(what) + " differ first at row " + std::to_string(at / 160) + ", column " +
           std::to_string(at % 160 / 2) + (at % 2 ? " (attribute)" : " (character)") + "\n" +
           bytesDiffer("    bytes", a, b);
}

std::string cursorText(const script::Cursor& c) {
    return std::to_string(c.row) + "," + std::to_string(c.col) + (c.visible ? " shown " : " hidden ") +
           std::to_string(c.start) + "-" + std::to_string(c.end);
}

// T has to be a type std::to_string takes; a bool is reported as 0 or 1.
template <typename T>
std::string valueDiffers(const std::string& what, const T& pc, const T& dosbox) {
    if (pc == dosbox) return {};
    return what + ": PC " + std::to_string(pc) + ", DOSBox " + std::to_string(dosbox) + "\n";
}

std::string cursorDiffers(const std::string& what, const script::Cursor& pc, const script::Cursor& dosbox) {
    if (pc == dosbox) return {};
    return what + ": PC " + cursorText(pc) + ", DOSBox " + cursorText(dosbox) + "\n";
}

std::string waitsDiffer(const script::RunResult& pc, const script::RunResult& dosbox, Fields fields) {
    std::string out = valueDiffers("waits for input", pc.waits.size(), dosbox.waits.size());
    // The loop ends once anything is reported, since one early difference tends to repeat at each
    // later wait. Unequal wait counts are therefore reported alone, without a look at the
    // snapshots.
    for (std::size_t i = 0; i < pc.waits.size() && i < dosbox.waits.size() && out.empty(); ++i) {
        const script::WaitSnapshot& a = pc.waits[i];
        const script::WaitSnapshot& b = dosbox.waits[i];
        // Waits are numbered from 1 in the messages, though the index starts at 0.
        const std::string at = "wait " + std::to_string(i + 1) + ": ";
        out += cursorDiffers(at + "cursor", a.cursor, b.cursor);
        out += valueDiffers(at + "border", a.border, b.border);
        if (fields.blink) out += valueDiffers(at + "blink", a.blink, b.blink);
        // The PC's screen size sets the range: extra DOSBox bytes are ignored, missing ones are a
        // difference.
        out += cellsDiffer((at + "cells").c_str(), a.screen, b.screen, a.screen.size());
        // Only the lengths are compared here, which shows at which wait output was written; the
        // bytes themselves are compared once, for the whole run.
        out += valueDiffers(at + "standard output so far", a.stdoutLength, b.stdoutLength);
        out += valueDiffers(at + "printer bytes so far", a.printerLength, b.printerLength);
    }
    return out;
}

}  // namespace

std::string differences(const script::RunResult& pc, const script::RunResult& dosbox, Fields fields) {
    std::string out;
    out += valueDiffers("ended", pc.ended, dosbox.ended);
    out += valueDiffers("exit code", pc.exitCode, dosbox.exitCode);
    out += cursorDiffers("cursor", pc.cursor, dosbox.cursor);
    out += valueDiffers("video segment", pc.videoSegment, dosbox.videoSegment);
    out += valueDiffers("border", pc.border, dosbox.border);
    if (fields.blink) out += valueDiffers("blink", pc.blink, dosbox.blink);
    out += cellsDiffer("cells", pc.vram, dosbox.vram, CELLS_BYTES);
    out += bytesDiffer("standard output", pc.stdoutBytes, dosbox.stdoutBytes);
    out += bytesDiffer("printer", pc.printerBytes, dosbox.printerBytes);
    out += valueDiffers("files", pc.files.size(), dosbox.files.size());
    // Walking the PC's files is enough: if the counts agree and each PC name is found, DOSBox can
    // have no other file. One that only DOSBox has shows as a differing count or beside a PC file
    // reported missing.
    for (const auto& [name, bytes] : pc.files) {
        const auto other = dosbox.files.find(name);
        if (other == dosbox.files.end()) {
            out += "file " + name + ": only on the PC\n";
        } else {
            out += bytesDiffer(("file " + name).c_str(), bytes, other->second);
        }
    }
    out += valueDiffers("bells", pc.bells, dosbox.bells);
    out += waitsDiffer(pc, dosbox, fields);
    return out;
}

}  // namespace dumpcompare
