#pragma once
// The Markdown format: CommonMark with GitHub's tables, task lists and
// autolinks, parsed by md4c and rendered for the screen by the Renderer.
#include <string>
#include <string_view>

#include "documentfile/result.hpp"
#include "builder/build_options.hpp"
#include "builder/cell_writer.hpp"

namespace builder {

// Appends the rendered rows of `utf8` to `rows`; refused when md4c gives up.
app::Status markdownRows(std::string_view utf8, const BuildOptions& options, const std::string& fileName,
                         CellWriter& writer, Rows& rows);

}  // namespace builder
