#pragma once
// The functions the kernel maps into every process (the vDSO, its ELF image
// at AT_SYSINFO_EHDR): clock_gettime there reads the clock without a system
// call, which the viewer makes on every key.

namespace vrt {

// The address of the named function in the vDSO whose ELF header is at
// image, or null (no image, or no such symbol).
void* findVdsoSymbol(unsigned long image, const char* name);

}  // namespace vrt
