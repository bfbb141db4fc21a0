/*
 * Searches the kernel's arrays in place; a result points into them and is no copy.
 */
#include "viewer_program/libc/environment.hpp"

namespace libc {

const unsigned long* auxiliaryVector;

char* findVariable(char* const* environment, const char* name) {
    for (; *environment != nullptr; ++environment) {
        char* at = *environment;
        const char* wanted = name;
        while (*wanted != '\0' && *at == *wanted) ++at, ++wanted;
        // Both conditions count: looking for PATH, "PATHS=x" stops at the S and is passed over.
        if (*wanted == '\0' && *at == '=') return at + 1;
    }
    return nullptr;
}

const unsigned long* findAuxiliary(const unsigned long* vector, unsigned long type) {
    // Steps by pairs, so a value is never taken for a type.
    for (; *vector != 0; vector += 2)
        if (*vector == type) return vector;
    return nullptr;
}

}  // namespace libc
