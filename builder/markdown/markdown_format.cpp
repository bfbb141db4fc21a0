#include "builder/markdown/markdown_format.hpp"

#include "builder/markdown/renderer.hpp"
#include "core/document/image_layout.hpp"

namespace builder {

namespace {

using markdown::FrontMatter;
using markdown::Renderer;

Renderer& renderer(void* user) { return *static_cast<Renderer*>(user); }

int enterBlock(MD_BLOCKTYPE type, void* detail, void* user) {
    renderer(user).enterBlock(type, detail);
    return 0;
}

int leaveBlock(MD_BLOCKTYPE type, void* detail, void* user) {
    renderer(user).leaveBlock(type, detail);
    return 0;
}

int enterSpan(MD_SPANTYPE type, void* detail, void* user) {
    renderer(user).enterSpan(type, detail);
    return 0;
}

int leaveSpan(MD_SPANTYPE type, void*, void* user) {
    renderer(user).leaveSpan(type);
    return 0;
}

int text(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* user) {
    renderer(user).text(type, std::string_view(text, size));
    return 0;
}

}  // namespace

app::Status markdownRows(std::string_view utf8, const BuildOptions& options, const std::string& fileName,
                         CellWriter& writer, Rows& rows) {
    Renderer rendering(utf8, options.wrap ? options.width : layout::EXPANSION_LIMIT, options.links, writer, rows);
    MD_PARSER parser{};
    parser.flags = MD_DIALECT_GITHUB;
    parser.enter_block = enterBlock;
    parser.leave_block = leaveBlock;
    parser.enter_span = enterSpan;
    parser.leave_span = leaveSpan;
    parser.text = text;
    const FrontMatter matter = markdown::frontMatterOf(utf8);
    if (matter.length > 0) rendering.frontMatter(matter);
    // The text after the front matter, at its place in the source.
    const std::string_view text = utf8.substr(matter.length);
    if (md_parse(text.data(), static_cast<MD_SIZE>(text.size()), &parser, &rendering) != 0)
        return app::refused(fileName + ": the Markdown parser gave up (out of memory)");
    rendering.finish();
    return {};
}

}  // namespace builder
