/*
 * Keeps the error number and turns kernel results into libc's.
 */
#include "viewer_program/libc/error_number.hpp"

#include "viewer_program/libc/linux_syscall.hpp"

namespace libc {

int& errorNumber() {
    static int number;
    return number;
}

[[gnu::noinline, gnu::used]] long setErrorFrom(long result) {
    if (!failed(result)) return result;
    // A result of -2 stores 2 here.
    errorNumber() = static_cast<int>(-result);
    return -1;
}

}  // namespace libc
