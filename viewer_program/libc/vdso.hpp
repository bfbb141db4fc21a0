#pragma once
// The functions the kernel maps into every process (the vDSO, its ELF image
// at AT_SYSINFO_EHDR): clock_gettime there reads the clock without a system
// call, which the viewer makes on every key.
#include <time.h>

namespace libc {

// The address of the named function in the vDSO whose ELF header is at
// image (a vDSO's: with a dynamic section), or null.
void* findVdsoSymbol(unsigned long image, const char* name);

// clock_gettime's: the vDSO's __vdso_clock_gettime, or the system call
// where there is none. Set by findClock, which the start calls once. Both
// give the kernel's result.
using ClockFunction = int (*)(clockid_t clock, timespec* time);
extern ClockFunction clockFunction;
void findClock();

}  // namespace libc
