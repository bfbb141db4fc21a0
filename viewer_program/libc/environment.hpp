#pragma once
// The program's environment and auxiliary vector, as the kernel put them on
// the initial stack, and the lookups in them (given their arrays, so that
// they work on any).

namespace libc {

extern const unsigned long* auxiliaryVector;  // pairs of type and value, AT_NULL last

// The value of name in environment (a null-terminated array of "name=value"),
// or null.
char* findVariable(char* const* environment, const char* name);
// The entry of the given type in an auxiliary vector (its value follows
// it), or null.
// Without the stack protector: the start calls it before %fs is set up.
__attribute__((no_stack_protector)) const unsigned long* findAuxiliary(const unsigned long* vector, unsigned long type);

}  // namespace libc
