#include "builder/markdown/markdown_format.hpp"

#include "builder/line_wrap.hpp"
#include "builder/markdown/delimiter_rows.hpp"
#include "builder/markdown/renderer.hpp"
#include "builder/source_index.hpp"
#include "core/document/image_layout.hpp"

namespace builder {

namespace {

using markdown::FrontMatter;
using markdown::Renderer;

// The rendering of one text: the Renderer, and what is checked between
// md4c's calls: the parse stops once the text makes more rows than a
// document holds, or (with --no-wrap) a row wider than the screen.
struct Parse {
    Renderer renderer;
    const Rows& rows;
    const CellWriter& writer;
    const markdown::ParsedText& parsed;
    bool rowsMayBeWide;
    std::size_t rowsChecked = 0;
    std::size_t textAt = 0;  // where the text of the rows not yet made begins
    bool textSeen = false;
    std::size_t wideWidth = 0, wideAt = 0;

    // 0 to go on, 1 to stop the parse.
    int checked() {
        if (rowsChecked < rows.size()) textSeen = false;
        for (; rowsChecked < rows.size(); ++rowsChecked) {
            if (rowsMayBeWide) continue;
            if (const std::size_t width = drawnWidth(rows[rowsChecked]); width > SCREEN_WIDTH) {
                wideWidth = width;
                wideAt = textAt;
                return 1;
            }
        }
        if (rows.size() > layout::LINE_COUNT_LARGEST || writer.overflow() != Overflow::none) return 1;
        return 0;
    }
};

Parse& parse(void* user) { return *static_cast<Parse*>(user); }

int enterBlock(MD_BLOCKTYPE type, void* detail, void* user) {
    parse(user).renderer.enterBlock(type, detail);
    return parse(user).checked();
}

int leaveBlock(MD_BLOCKTYPE type, void* detail, void* user) {
    parse(user).renderer.leaveBlock(type, detail);
    return parse(user).checked();
}

int enterSpan(MD_SPANTYPE type, void* detail, void* user) {
    parse(user).renderer.enterSpan(type, detail);
    return parse(user).checked();
}

int leaveSpan(MD_SPANTYPE type, void*, void* user) {
    parse(user).renderer.leaveSpan(type);
    return parse(user).checked();
}

int text(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* user) {
    Parse& p = parse(user);
    const std::string& parsed = p.parsed.text;
    if (!p.textSeen && text >= parsed.data() && text <= parsed.data() + parsed.size()) {
        p.textAt = p.parsed.sourceOffset(static_cast<std::size_t>(text - parsed.data()));
        p.textSeen = true;
    }
    p.renderer.text(type, std::string_view(text, size));
    return p.checked();
}

}  // namespace

documentfile::Status markdownRows(std::string_view utf8, const BuildOptions& options, const std::string& fileName,
                         CellWriter& writer, Rows& rows) {
    // md4c lays out the blocks of the whole text before it hands over the
    // first, at some tens of bytes each: the text it is given is bounded.
    const bool cut = utf8.size() > LARGEST_MARKDOWN;
    if (cut) {
        if (!options.keepFirstLines)
            return documentfile::refused(fileName + ": " + std::to_string(utf8.size() >> 20) +
                                " MB of Markdown, more than the " + std::to_string(LARGEST_MARKDOWN >> 20) +
                                " MB a document is made from at most");
        // For view, its first lines; or as much of one line as fits.
        std::size_t end = utf8.rfind('\n', LARGEST_MARKDOWN - 1);
        if (end == std::string_view::npos) {
            end = LARGEST_MARKDOWN;
            while ((static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;  // not inside a character
        } else {
            ++end;
        }
        utf8 = utf8.substr(0, end);
    }
    const std::string_view source = utf8;
    const markdown::ParsedText parsed = markdown::withDelimiterRowsWidened(source);
    Parse rendering{Renderer(source, parsed, options.wrap ? options.width : layout::EXPANSION_LIMIT, options.links,
                             writer, rows),
                    rows, writer, parsed, options.wrap};
    MD_PARSER parser{};
    parser.flags = MD_DIALECT_GITHUB;
    parser.enter_block = enterBlock;
    parser.leave_block = leaveBlock;
    parser.enter_span = enterSpan;
    parser.leave_span = leaveSpan;
    parser.text = text;
    const FrontMatter matter = markdown::frontMatterOf(parsed.text);
    if (matter.length > 0) rendering.renderer.frontMatter(matter);
    // The text after the front matter, at its place in the text md4c reads.
    const std::string_view text = std::string_view(parsed.text).substr(matter.length);
    int result = md_parse(text.data(), static_cast<MD_SIZE>(text.size()), &parser, &rendering);
    if (result == 0) {
        rendering.renderer.finish();
        result = rendering.checked();
    }
    if (rendering.wideWidth != 0)
        return documentfile::located(fileName + ":" + std::to_string(SourceIndex(source).placeOf(rendering.wideAt).line) +
                            ": the text from here makes a row " + std::to_string(rendering.wideWidth) +
                            " columns wide, and a row holds " + std::to_string(SCREEN_WIDTH) +
                            "; --no-wrap keeps rows unwrapped (leave it out to wrap them)");
    if (cut && writer.overflow() == Overflow::none) writer.stop(Overflow::lines);
    if (result == 1) return {};  // stopped: the rows so far tell why
    if (result != 0) return documentfile::refused(fileName + ": the Markdown parser gave up (out of memory)");
    return {};
}

}  // namespace builder
