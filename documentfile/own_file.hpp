#pragma once
// Where a running program finds its own file (Linux: the link in /proc), to
// read the document it carries or to know it is not to be overwritten.

namespace documentfile {

constexpr const char* OWN_FILE = "/proc/self/exe";

}  // namespace documentfile
