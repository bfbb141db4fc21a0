// Which ordinary keys open the page prompt: the ten digits, '0' and '9'
// included, and not the bytes beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"

namespace {

std::string topText(const script::RunResult& r) {
    std::string row = r.screenRow(0);
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

TEST(DigitKeys, OnlyTheTenDigitsOpenThePagePrompt) {
    struct Case {
        const char* key;
        bool opens;
    };
    const auto image = testdoc::numbered(100);
    for (const Case& c : {Case{"'0'", true}, Case{"'9'", true}, Case{"'/'", false}, Case{"':'", false}}) {
        SCOPED_TRACE(c.key);
        // From the page at 48: the prompt takes "3" and Enter to page 3 (line
        // 48); a key without a command moves `position` back to 48, and then
        // "3" opens the prompt, which the Enter accepts empty: page 1.
        script::RunResult r = script::runDocument(image, {}, {"PgDn", "PgDn", c.key, "'3'", "Enter"});
        EXPECT_FALSE(r.ended);
        EXPECT_EQ(topText(r), c.opens ? "line 48" : "line 0");
    }
    script::RunResult open = script::runDocument(image, {}, {"'0'"});
    EXPECT_EQ(open.screenRow(24).substr(44, 11), " Page:     ");
    EXPECT_TRUE(open.cursor.visible);
}

}  // namespace
