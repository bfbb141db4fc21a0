#pragma once
// The texts of the error numbers, as glibc's strerror gives them, for the
// numbers the viewer program's system calls can fail with.

namespace libc {

// The text of an error number in a buffer of the library's own, which the
// next call overwrites; "Unknown error N" for a number outside the table.
char* errorText(int number);

}  // namespace libc
