#pragma once
// The program relocating itself: it is a static PIE, loaded anywhere, and
// its words that hold addresses are written at the link for address 0.
#include <elf.h>

namespace libc {

// Runs before %fs is set up, so without the stack protector.
// Applies the relocations that the dynamic section lists to the image at
// base: R_X86_64_RELATIVE from DT_RELA, and the packed form DT_RELR. Gives 0,
// or the first other type met (the image is then partly relocated).
__attribute__((visibility("hidden"), no_stack_protector)) unsigned long relocate(unsigned long base, const Elf64_Dyn* dynamic);

}  // namespace libc
