#pragma once
// errno as the viewer program's own C library keeps it: one number, as the
// program has one thread. The library's functions that stand for libc's set
// it from a kernel result and return as libc's do.

namespace libc {

int& errorNumber();

// For a kernel result: an error number negated sets errno and gives -1;
// anything else is returned as it is. One copy for every function (the
// system calls' assembler jumps to it by its plain name).
long setErrorFrom(long result) __asm__("libc_set_error_from");

}  // namespace libc
