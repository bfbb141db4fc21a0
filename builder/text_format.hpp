#pragma once
// The text format: every line of the file as it stands, wrapped to the
// screen at word boundaries with its indentation kept. Tabs go to the next
// stop of 8, a form feed is an empty line, terminal colour sequences and
// overstrikes (x BS x, _ BS x) leave their text alone; other control
// characters become "?".
#include <string>
#include <string_view>

#include "documentfile/result.hpp"
#include "builder/build_options.hpp"
#include "builder/cell_writer.hpp"

namespace builder {

// Appends the rows of `utf8` to `rows`. Refused when a line asked for by --f2
// or --f3 is one no line begins with.
documentfile::Status textRows(std::string_view utf8, const BuildOptions& options, const std::string& fileName,
                     CellWriter& writer, Rows& rows);

}  // namespace builder
