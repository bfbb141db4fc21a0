#pragma once
// The Markdown format: CommonMark with GitHub's tables, task lists and
// autolinks, parsed by md4c and rendered for the screen by the Renderer.
#include <string>
#include <string_view>

#include "documentfile/result.hpp"
#include "builder/build_options.hpp"
#include "builder/cell_writer.hpp"

namespace builder {

// The most Markdown made into a document: more than its 65535 rows need
// (five times the 80 columns of each), and bounded, for the parser's sake.
constexpr std::size_t LARGEST_MARKDOWN = std::size_t{16} << 20;

// Appends the rendered rows of `utf8` to `rows`; refused when md4c gives up,
// or when the text is larger than LARGEST_MARKDOWN (for view: its first
// LARGEST_MARKDOWN, with the writer stopped as by too many lines).
documentfile::Status markdownRows(std::string_view utf8, const BuildOptions& options, const std::string& fileName,
                         CellWriter& writer, Rows& rows);

}  // namespace builder
