/*
 * Builds the JSON dump of a run by appending to one string in a fixed order. Screen text and file
 * names go through appendString, which escapes them, while raw bytes are written as hex and need
 * no escaping. Nothing is parsed or checked here; the caller gets the finished text.
 */
#include "codec/cp437.hpp"
#include "codec/hex.hpp"
#include "platform/host/script/run.hpp"

namespace script {
namespace {

// A JSON string of UTF-8 text.
void appendString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character below 0x20; the unsigned copy keeps it out of that branch.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\u" + hex::digits(byte, 4);
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendHex(std::string& out, const std::vector<std::uint8_t>& bytes) {
    out += '"';
    hex::appendBytes(out, bytes);
    out += '"';
}

// A file name as DOS spelled it: each byte a code page 437 character.
std::string nameAsUnicode(const std::string& name) {
    std::string out;
    for (const char c : name) cp437::appendUtf8(out, cp437::toUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

const char* boolean(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string toJson(const RunResult& r) {
    std::string out = "{\n";
    out += "  \"ended\": " + std::string(boolean(r.ended)) + ",\n";
    // A run that did not end has no exit code: null is written instead of the -1 the result holds.
    out += "  \"exit_code\": " + (r.ended ? std::to_string(r.exitCode) : std::string("null")) + ",\n";
    out += "  \"cursor\": {\"row\": " + std::to_string(r.cursor.row) +
           ", \"col\": " + std::to_string(r.cursor.col) +
           ", \"visible\": " + boolean(r.cursor.visible) +
           ", \"start\": " + std::to_string(r.cursor.start) +
           ", \"end\": " + std::to_string(r.cursor.end) + "},\n";
    out += "  \"video_segment\": \"" + hex::digits(r.videoSegment, 4) + "\",\n";
    out += "  \"border\": " + std::to_string(r.border) + ",\n";
    out += "  \"blink\": " + std::string(boolean(r.blink)) + ",\n";
    out += "  \"screen\": [\n";
    for (int row = 0; row < 25; ++row) {
        out += "    ";
        appendString(out, r.screenRow(row));
        // JSON allows no comma after the last element, so row 24 ends without one.
        out += row < 24 ? ",\n" : "\n";
    }
    out += "  ],\n  \"attrs\": [\n";
    for (int row = 0; row < 25; ++row) {
        out += "    \"" + r.attrRow(row) + "\"";
        out += row < 24 ? ",\n" : "\n";
    }
    out += "  ],\n  \"stdout\": ";
    appendHex(out, r.stdoutBytes);
    out += ",\n  \"printer\": ";
    appendHex(out, r.printerBytes);
    out += ",\n  \"files\": {";
    bool first = true;
    for (const auto& [name, bytes] : r.files) {
        // The separator goes before each entry but the first, so a run without files gives an
        // empty object.
        out += first ? "" : ", ";
        first = false;
        appendString(out, nameAsUnicode(name));
        out += ": ";
        appendHex(out, bytes);
    }
    out += "},\n  \"files_form\": \"" + std::string(dosfiles::copyFormName(r.filesForm)) + "\"";
    out += ",\n  \"bells\": " + std::to_string(r.bells) + "\n}\n";
    return out;
}

}  // namespace script
