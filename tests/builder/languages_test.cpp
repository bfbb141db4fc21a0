// Texts as people write them, in the languages and kinds of file the builder
// meets most: what the screen shows of each (code page 437 as Unicode).
#include <gtest/gtest.h>

#include "codec/cp437.hpp"
#include "tests/builder/built.hpp"

namespace {

// The rows as the screen shows them: toggle codes take no cell.
std::vector<std::string> shown(const std::string& text, const std::string& name = "t.txt") {
    // A failed build leaves no lines, so the result is empty and a case that expects a row fails
    // on the comparison.
    const builttest::Built built = builttest::build(text, {}, name);
    std::vector<std::string> rows;
    for (std::string line : built.lines) {
        // The codes are erased while the line is still bytes: once turned into Unicode, a toggle
        // code would look like any other sign on the row. The loop takes each line by value so
        // that this changes only a copy.
        for (const std::uint8_t code : built.codes) std::erase(line, static_cast<char>(code));
        rows.push_back(cp437::displayUtf8(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
    }
    return rows;
}

// Letters that code page 437 has stay as they are, such as ö, ß and é; others lose their marks, as
// ž becomes z and ů becomes u. Signs it lacks are spelled out, so one character can take several
// cells: the low quotation mark becomes two commas and © becomes (C).
TEST(Languages, EachReadsAsTheOriginalDoes) {
    const struct {
        const char* language;
        const char* text;
        const char* screen;
    } cases[] = {
        {"German", "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich. „Grüße“",
         "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich. ,,Grüße\""},
        {"Czech", "Příliš žluťoučký kůň úpěl ďábelské ódy.", "Prílis zlutoucky kun úpel dábelské ódy."},
        {"Polish", "Zażółć gęślą jaźń. Łódź", "Zazólc gesla jazn. Lódz"},
        {"French", "L’été, à l’œuvre… — dit-il", "L'été, à l'oeuvre... -- dit-il"},
        {"Licence", "Copyright © 2007 Free Software Foundation, Inc. <https://fsf.org/>",
         "Copyright (C) 2007 Free Software Foundation, Inc. <https://fsf.org/>"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.text), (builttest::Lines{c.screen})) << c.language;
}

// The same Cyrillic letter is spelled by language: и is y in the Ukrainian case and i in the
// Russian ones. Letters such as ї, є and ґ decide it for the whole text, so the heading Книги
// becomes Knyhy although the only such letter stands in the paragraph after it. In the decomposed
// case и and its breve are read together as й; и alone would give i.
TEST(Languages, OtherScriptsAreSpelledInLatinLetters) {
    const struct {
        const char* language;
        const char* text;
        const char* screen;
    } cases[] = {
        {"Russian", "Съешь же ещё этих мягких булок, щука.", "S\"yesh' zhe yeshche etikh myagkikh bulok, shchuka."},
        {"Russian ts", "Нравится", "Nravitsya"},
        {"Ukrainian", "Україна, ви знаєте, ґанок", "Ukrayina, vy znayete, ganok"},
        {"Russian, with no letter only Ukrainian has", "Украина, вы знаете", "Ukraina, vy znayete"},
        {"Greek", "Ελληνικά: α π Σ ω", "Ellenikα: α π Σ o"},  // what the code page has stays Greek
        {"Chinese", "中文文档，使用Python开发。", "zhong wen wen dang, shi yong Python kai fa."},
        {"Japanese", "ひらがなとカタカナ、きゃっと", "hiraganatokatakana, kyatto"},
        {"Korean", "한국어", "hangug-eo"},
        {"Hebrew", "שלום", "slwm"},
        {"Arabic", "مرحبا", "mrhba"},
        {"Arabic punctuation", "عن ـنعمـ، لا؛ لماذا؟", "'n n'm, la; lmadha?"},
        {"decomposed", "и\u0306 and й", "y and y"},
        {"symbols", "✓ ✔ • ★ ✅ ❌ ⚠ ⇒ ➜ ✔️ 👍🏽", "√ √ ∙ * √ x ! → → √ :+1:"},
        {"emoji", "🚀 done 🎉", ":rocket: done :tada:"},
        {"emoji GitHub's table here lacks", "🎴 👥", ":flower_playing_cards: :busts_in_silhouette:"},
        {"questions", "？❓", "? ?"},  // asked, not unknown: the note below counts no "?" of theirs
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.text), (builttest::Lines{c.screen})) << c.language;
    // Ukrainian through the document, even in a heading without those letters.
    EXPECT_EQ(shown("# Книги\n\nви знаєте\n", "t.md"), (builttest::Lines{"Knyhy", "═════", "", "vy znayete"}));
}

// The 11 are the 6 letters of the first word, U+E000, the 3 letters of the second word and the
// full-width question mark. Only U+E000 is listed as having become '?', since the full-width mark
// was a question already. The place counts characters, not bytes: six letters and a blank come
// before it, hence column 8.
TEST(Languages, TheNoteCountsWhatBecameAQuestionMark) {
    const builttest::Built built = builttest::build("Привет \uE000 мир？\n");
    ASSERT_TRUE(built.result.ok());
    EXPECT_EQ(built.result.value().notes,
              (builttest::Lines{"t.txt: replaced 11 characters that the PC cannot show (--strict refuses them instead); "
                                "1 became '?':",
                                "t.txt:1:8: '\uE000' (U+E000) became '?'"}));
}

TEST(Languages, AChangelogEntryWrapsUnderItsItem) {
    const std::string entry =
        "  * Fix the crash when a file name holds a newline, and report the file instead of stopping the whole run "
        "(Closes: #1234)";
    // The first row is 79 columns wide, and " of" would make it 82, so it breaks there. The next
    // row starts at column 5, under the text and not under the star. The signature line keeps its
    // leading blank and the two blanks before the date.
    EXPECT_EQ(shown("pkg (1.2-1) unstable; urgency=medium\n\n" + entry + "\n\n -- A Maintainer <a@b.org>  Mon, 1 Jan 2024"),
              (builttest::Lines{"pkg (1.2-1) unstable; urgency=medium", "",
                                "  * Fix the crash when a file name holds a newline, and report the file instead",
                                "    of stopping the whole run (Closes: #1234)", "",
                                " -- A Maintainer <a@b.org>  Mon, 1 Jan 2024"}));
}

// Full-width punctuation is followed by a blank in the Latin spelling, also
// where a span or a link begins after it.
TEST(Languages, ABlankFollowsFullWidthPunctuationBeforeASpan) {
    // The marks are followed directly by ** and by a backquote in the source, so the blanks after
    // the comma and the full stop can only come from the spelling.
    EXPECT_EQ(shown("詳しくは、**中文**。`x`", "t.md"), (builttest::Lines{"xiangshikuha, zhong wen. x"}));
}

TEST(Languages, AGitHubReadmeReadsAsItsPage) {
    // The badge's address takes no number, so the wiki is link 1. The language name after the
    // fence is not shown, and the code is set in by two blanks.
    EXPECT_EQ(shown("# mytool\n\n[![CI](https://ci/badge.svg)](https://ci)\n\nA **fast** tool. Install:\n\n"
                    "```sh\nmake install\n```\n\n## Usage\n\n- `mytool FILE`\n- see the [wiki](https://wiki)\n",
                    "README.md"),
              (builttest::Lines{"mytool", "══════", "", "[CI]", "", "A fast tool. Install:", "", "  make install", "",
                                "Usage", "─────", "", "■ mytool FILE", "■ see the wiki[1]", "", "Links", "─────", "",
                                "[1] https://wiki"}));
}

}  // namespace
