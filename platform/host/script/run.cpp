/*
 * Runs a document on the emulated PC with scripted input and gathers what it left behind.
 * runDocument turns the tokens into arrivals and passes them to runScript, which sets up the
 * machine and the host, runs the viewer, then copies the final state of both into a RunResult. The
 * result's row and cell readers work on its own copy of video memory, so they outlive the machine.
 */
#include "platform/host/script/run.hpp"

#include <memory>
#include <stdexcept>

#include "codec/cp437.hpp"
#include "codec/hex.hpp"
#include "platform/host/script/script_host.hpp"
#include "platform/host/script/tokens.hpp"
#include "platform/pc/viewer_run.hpp"

namespace script {
Cursor cursorOf(const pc::ScreenSnapshot& screen) {
    return Cursor{screen.cursor.row, screen.cursor.col, screen.cursor.visible, screen.cursor.start, screen.cursor.end};
}

std::uint8_t RunResult::charAt(int row, int col) const {
    // A row takes 160 bytes, two for each of its 80 columns: row 1, column 2 is at offset 164, its
    // attribute at 165. An offset past the copied memory reads as 0, and so does a negative one,
    // which turns huge in the cast.
    const std::size_t offset = static_cast<std::size_t>(row * 160 + col * 2);
    return offset < vram.size() ? vram[offset] : 0;
}

std::uint8_t RunResult::attrAt(int row, int col) const {
    const std::size_t offset = static_cast<std::size_t>(row * 160 + col * 2 + 1);
    return offset < vram.size() ? vram[offset] : 0;
}

std::string RunResult::screenRow(int row) const {
    std::string out;
    for (int col = 0; col < 80; ++col) cp437::appendUtf8(out, cp437::displayGlyph(charAt(row, col)));
    return out;
}

std::string RunResult::attrRow(int row) const {
    std::string out;
    for (int col = 0; col < 80; ++col) hex::appendByte(out, attrAt(row, col));
    return out;
}

RunResult runDocument(const std::vector<std::uint8_t>& image, const RunOptions& options,
                      const std::vector<std::string>& tokens, std::size_t recordsOffset) {
    std::vector<Arrival> arrivals;
    std::string error;
    // A bad token throws before any machine is made.
    if (!parseTokens(tokens, arrivals, error)) throw std::invalid_argument(error);
    return runScript(image, options, std::move(arrivals), recordsOffset);
}

RunResult runScript(const std::vector<std::uint8_t>& image, const RunOptions& options, std::vector<Arrival> arrivals,
                    std::size_t recordsOffset) {

    const pc::Display display = options.ega
                                    ? (options.monochrome ? pc::Display::EgaMono : pc::Display::EgaColour)
                                    : (options.monochrome ? pc::Display::Mda : pc::Display::CgaColour);
    auto machine = std::make_unique<pc::Machine>(display, options.mouse);
    machine->setCommandTail(options.tail);
    machine->setImage(image.data(), image.size(), recordsOffset);
    // toggleCodesOf gets no size, so an image too short to reach the records offset gets the
    // default codes instead of being read.
    const cp437::ToggleCodes toggles =
        image.size() >= layout::NATIVE_RECORDS_OFFSET ? cp437::toggleCodesOf(image.data()) : cp437::ToggleCodes{};
    ScriptHost host(std::move(arrivals), options.dir, options.copyForm, toggles, options.printerFails);
    RunResult result;
    // The host is handed a pointer into result, so this must come before the run, and result must
    // stay in place until the run is over.
    if (options.recordWaits) host.recordWaits(&result.waits);
    const pc::ViewerRun run = pc::runViewerOn(*machine, host);
    const pc::ScreenSnapshot screen = machine->snapshot();

    result.ended = run.outcome.ended;
    // -1 marks a run that stopped without the program ending.
    result.exitCode = run.outcome.ended ? run.outcome.exitCode : -1;
    result.cursor = cursorOf(screen);
    result.videoSegment = run.videoSegment;
    result.border = screen.border;
    result.blink = screen.blink;
    result.vram.assign(machine->video.bytes.begin(), machine->video.bytes.end());
    result.stdoutBytes = host.stdoutBytes();
    result.printerBytes = host.printerBytes();
    result.files = host.files();
    result.filesForm = options.copyForm;
    result.bells = static_cast<int>(machine->bells);
    result.retraceWaits = static_cast<int>(machine->ports.statusReads);
    result.droppedVramWrites = static_cast<int>(machine->video.droppedWrites);
    return result;
}

}  // namespace script
