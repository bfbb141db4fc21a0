#pragma once
// One .EXE for DOS and for Windows consoles: the DOS program file of the
// document unchanged for DOS (its MZ header, the DOS viewer and the image
// DOS loads), then the Windows console viewer (platform/win32/) as a PE
// program that e_lfanew (MZ offset 3Ch) points to, then the trailer, which
// places the image in the DOS half. DOS loads only what its header counts;
// Windows maps the PE, whose headers reach over the DOS half, and the program
// reads the image from its own file.
#include <cstdint>
#include <vector>

#include "app/dos_program.hpp"

namespace exeprogram {

// Whether this selfdoc carries both viewers.
bool viewersAvailable();

// The file for a native image (records at 2Ah), or why not.
dosprogram::ProgramFile programFromNativeImage(const std::vector<std::uint8_t>& nativeImage);

}  // namespace exeprogram
