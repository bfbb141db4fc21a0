#pragma once
// errno as the viewer program's own C library keeps it: one number, as the
// program has one thread. The library's functions that stand for libc's set
// it from a kernel result and return as libc's do.

namespace libc {

int& errorNumber();

// For a kernel result: an error number negated sets errno and gives -1;
// anything else is returned as it is.
inline long setErrorFrom(long result) {
    if (static_cast<unsigned long>(result) > static_cast<unsigned long>(-4096L)) {
        errorNumber() = static_cast<int>(-result);
        return -1;
    }
    return result;
}

}  // namespace libc
