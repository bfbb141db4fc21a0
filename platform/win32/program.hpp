#pragma once
// The viewer on the document in the file `path`, with the command tail taken
// from `commandLine` (the program's name first, as Windows gives it), the
// mouse driver there when `mouse` says so. Returns only when there is nothing
// to show; the viewer's own end is ExitProcess.
namespace win32 {

int runDocument(const wchar_t* path, const wchar_t* commandLine, bool mouse);

// Whether the console has a mouse for the driver to read.
bool consoleHasMouse();

}  // namespace win32
