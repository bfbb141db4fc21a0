#include "viewer_program/libc/error_number.hpp"

namespace libc {

int& errorNumber() {
    static int number;
    return number;
}

}  // namespace libc
