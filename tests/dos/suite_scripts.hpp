#pragma once
// The suite's key scripts that both the DOSBox machine and the Wine machine
// are held to the emulated PC with: the sample document paged, searched,
// copied, printed, the switches, the mouse, the breaks and the displays.
#include <string>
#include <vector>

#include "tests/dos/both_machines.hpp"
#include "tests/dos/dos_documents.hpp"
#include "tests/support/documents.hpp"

namespace suitescripts {

using bothmachines::Script;
using dosdocs::largestImage;
using dosdocs::sampleImage;

// Bit 7 of the normal attribute: a bright background on a CGA, blinking elsewhere.
inline const std::vector<std::uint8_t>& brightBackground() {
    static const std::vector<std::uint8_t> image = [] {
        documentfile::ImageHeader header;
        header.normalAttr = 0x9E;
        return testdoc::image(dosdocs::sampleLines(), header);
    }();
    return image;
}

// A document whose text copy is to be named `name`.
inline std::vector<std::uint8_t> copyNamed(const std::string& name) {
    documentfile::ImageHeader header;
    header.cloneFileName = name;
    return testdoc::image({"first", "second"}, header);
}

inline script::RunOptions tail(const std::string& t) {
    script::RunOptions o;
    o.tail = t;
    return o;
}

inline script::RunOptions display(const std::string& kind, const std::string& t = "") {
    script::RunOptions o = tail(t);
    o.monochrome = kind == "mono" || kind == "mda";
    o.ega = kind != "cga" && kind != "mda";
    return o;
}

inline script::RunOptions noMouse() {
    script::RunOptions o;
    o.mouse = false;
    return o;
}

inline script::RunOptions printerFails(const std::string& t = "") {
    script::RunOptions o = tail(t);
    o.printerFails = true;
    return o;
}

inline const std::vector<Script>& vgaScripts() {
    static const std::vector<Script> table = {
        {"paging", sampleImage(), {}, {"PgDn", "PgDn", "PgUp", "End", "Home", "Down", "Down", "Up", "PgDn"}},
        {"pagingToEsc", sampleImage(), {}, {"PgDn", "End", "Up", "Esc"}},
        {"pageJump", sampleImage(), {}, {"'2'", "Enter", "'9'", "Enter", "'1'", "Backspace", "'3'", "Enter", "'0'", "Esc"}},
        {"findRepeatHighlight", sampleImage(), {}, {"'f'", "'treasure'", "Enter", "'r'", "'r'", "F7", "'missing'", "Enter"}},
        {"findFieldFull", sampleImage(), {}, {"'f'", "'abcdefghijklmnop'", "Backspace", "Backspace", "Esc", "PgDn"}},
        {"sections", sampleImage(), {}, {"F2", "F3", "PgUp", "F2"}},
        {"help", sampleImage(), {}, {"F1", "'x'", "F1", "Esc", "PgDn"}},
        {"copyYes", sampleImage(), {}, {"Alt-F", "'y'", "PgDn"}},
        {"copyNo", sampleImage(), {}, {"Alt-F", "'n'"}},
        {"copyNameInCapitals", copyNamed("notes.txt"), {}, {"Alt-F", "'y'"}},
        // Names that would leave the current directory are refused on both.
        {"copyNameUp", copyNamed("../EVIL.TX"), {}, {"Alt-F", "'y'", "PgDn"}},
        {"copyNameDrive", copyNamed("C:X.TXT"), {}, {"Alt-F", "'y'", "PgDn"}},
        {"copyNamePath", copyNamed("A\\B.TXT"), {}, {"Alt-F", "'y'", "PgDn"}},
        {"copyNameDot", copyNamed("."), {}, {"Alt-F", "'y'", "PgDn"}},
        {"copyNameEmpty", copyNamed(""), {}, {"Alt-F", "'y'", "PgDn"}},
        // A device in place of a file: DOS would show the copy or print it.
        {"copyNameDevice", copyNamed("con"), {}, {"Alt-F", "'y'", "PgDn"}},
        {"copyNamePrinter", copyNamed("PRN.TXT"), {}, {"Alt-F", "'y'", "PgDn"}},
        {"print", sampleImage(), {}, {"Alt-H", "'y'", "PgDn"}},
        {"printFails", sampleImage(), printerFails(), {"Alt-H", "'y'"}},
        {"hardCopy", sampleImage(), tail(" /h"), {"'y'"}},
        {"hardCopyNo", sampleImage(), tail(" /h"), {"'n'"}},
        {"hardCopyFails", sampleImage(), printerFails(" /h"), {"'Y'"}},
        {"stdoutPages", sampleImage(), tail(" /s"), {"PgDn", "'f'", "'vendor'", "Enter", "F1", "Esc", "Alt-F", "'y'", "End"}},
        {"pauseToTheEnd", sampleImage(), tail(" /p"), {"Space", "Space", "Space", "Space"}},
        {"badSwitch", sampleImage(), tail(" /S"), {}},
        {"switchAgainstTheName", sampleImage(), tail("/s"), {}},
        {"mouse", sampleImage(), {}, {"click", "click", "hold", "release", "move:11", "move:-11", "move:10", "hmove:40", "[click", "right]", "PgDn"}},
        {"mouseRightIsEsc", sampleImage(), {}, {"PgDn", "right"}},
        {"mouseHeldInTheField", sampleImage(), {}, {"'f'", "click", "move:30", "'line'", "Enter", "PgDn"}},
        {"noMouse", sampleImage(), noMouse(), {"click", "move:50", "PgDn"}},
        {"breakInTheView", sampleImage(), {}, {"PgDn", "0x03"}},
        {"breakInTheField", sampleImage(), tail(" /s"), {"'f'", "'li'", "0x03"}},
        {"monoPages", sampleImage(), display("mono"), {"PgDn", "'f'", "'treasure'", "Enter", "F1", "Esc", "Alt-H", "'n'"}},
        {"monoEsc", sampleImage(), display("mda"), {"PgDn", "Esc"}},
        {"monoStdout", sampleImage(), display("mono", " /s"), {"PgDn", "F2"}},
        {"cgaRetrace", sampleImage(), display("cga", " /c"), {"PgDn", "'f'", "'runs'", "Enter", "F1", "Esc"}},
        {"cgaEsc", brightBackground(), display("cga"), {"PgDn", "Esc"}},
        {"brightBackground", brightBackground(), {}, {"PgDn", "'f'", "'white'", "Enter"}},
        {"largestDocument", largestImage(), {}, {"End", "Up", "'f'", "'L100 '", "Enter", "F7", "'zzz'", "Enter", "Home"}},
        {"emptyDocument", testdoc::image({}), {}, {"PgDn", "End", "'f'", "'x'", "Enter", "F2", "'1'", "Enter"}},
        {"emptyDocumentStdout", testdoc::image({}), tail(" /s"), {"PgDn", "Alt-F", "'y'"}},
        {"monoBrightBackground", brightBackground(), display("mono"), {"PgDn"}},
    };
    return table;
}

}  // namespace suitescripts
