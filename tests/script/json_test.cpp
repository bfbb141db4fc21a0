/*
 * Checks the JSON text made from a run result that is filled in by hand, so no viewer has to run.
 * The sample holds characters that need escaping or translation, and the tests search the text for
 * exact fragments.
 */
#include <gtest/gtest.h>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"

namespace {

script::RunResult sample() {
    script::RunResult r;
    r.ended = false;
    r.cursor = script::Cursor{24, 34, false, 0x20, 0};
    r.videoSegment = 0xB000;
    r.border = 1;
    r.blink = false;
    r.vram.assign(0x8000, 0);
    // Video memory alternates character and attribute bytes, so the odd offsets are attributes.
    // The loop has to run before r.vram[1] gets its own value below, or it would overwrite it.
    for (std::size_t i = 1; i < r.vram.size(); i += 2) r.vram[i] = 0x1B;
    r.vram[0] = '"';
    r.vram[2] = '\\';
    r.vram[4] = 0xC9;  // box corner
    r.vram[6] = 0x01;  // face
    r.vram[8] = 0xFF;
    r.vram[1] = 0xAF;
    r.stdoutBytes = {0x0D, 0x0A, 0x07};
    r.printerBytes = {0xAB};
    // The escaped quote also ends the hex escape; an E directly after 8E would be read as another
    // digit of it.
    r.files["R\x8E\"E.TXT"] = {'h', 'i'};
    r.bells = 1;
    return r;
}

TEST(Json, KeysInOrderWithTheirValues) {
    const std::string json = script::toJson(sample());
    const char* keys[] = {"\"ended\": false", "\"exit_code\": null",
                          "\"cursor\": {\"row\": 24, \"col\": 34, \"visible\": false, \"start\": 32, \"end\": 0}",
                          "\"video_segment\": \"B000\"", "\"border\": 1", "\"blink\": false",
                          "\"screen\": [", "\"attrs\": [", "\"stdout\": \"0D0A07\"",
                          "\"printer\": \"AB\"", "\"files\": {\"R\u00C4\\\"E.TXT\": \"6869\"}",
                          "\"bells\": 1"};
    std::size_t at = 0;
    for (const char* key : keys) {
        // Each search starts where the previous key was found, so a key written ahead of its
        // predecessor is missed and the order is checked along with the values.
        const std::size_t found = json.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << "\n" << json;
        at = found;
    }
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

TEST(Json, ScreenRowsAreEscapedUnicodeAndAttrsHex) {
    const std::string json = script::toJson(sample());
    // Four visible characters leave 76 blanks in the row of 80: the one after the face, which
    // comes from the FFh cell, and 75 from the zero cells.
    EXPECT_NE(json.find("\"\\\"\\\\\u2554\u263A " + std::string(75, ' ') + "\""), std::string::npos) << json;
    std::string attrs = "AF";
    for (int i = 1; i < 80; ++i) attrs += "1B";
    EXPECT_NE(json.find("\"" + attrs + "\""), std::string::npos);
    std::size_t rows = 0;
    // The step of 80 keeps one blank row from being counted twice. The first row has only 76
    // blanks in a run and so does not match.
    for (std::size_t at = json.find(std::string(80, ' ')); at != std::string::npos;
         at = json.find(std::string(80, ' '), at + 80)) {
        ++rows;
    }
    EXPECT_EQ(rows, 24u);  // every screen row but the first is blank
}

TEST(Json, EndedRunGivesItsExitCode) {
    script::RunResult r = sample();
    r.ended = true;
    r.exitCode = 130;
    // The comma belongs to the pattern, so a longer number such as 1300 would not pass.
    EXPECT_NE(script::toJson(r).find("\"exit_code\": 130,"), std::string::npos);
}

}  // namespace
