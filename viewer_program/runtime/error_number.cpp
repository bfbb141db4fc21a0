/*
 * One static int serves as errno for the whole process.
 */
#include "viewer_program/runtime/error_number.hpp"

namespace vrt {

int& errorNumber() {
    static int number;
    return number;
}

}  // namespace vrt
