// Runs before anything may read an address stored in data: it reads only
// the dynamic section's numbers and the relocation tables, and calls nothing.
#include "viewer_program/libc/relocate.hpp"

namespace libc {

unsigned long relocate(unsigned long base, const Elf64_Dyn* dynamic) {
    unsigned long rela = 0, relaSize = 0, relr = 0, relrSize = 0;
    for (; dynamic->d_tag != DT_NULL; ++dynamic) {
        unsigned long value = dynamic->d_un.d_val;
        switch (dynamic->d_tag) {
        case DT_RELA: rela = value; break;
        case DT_RELASZ: relaSize = value; break;
        case DT_RELR: relr = value; break;
        case DT_RELRSZ: relrSize = value; break;
        }
    }
    // DT_RELAENT is sizeof(Elf64_Rela) on x86-64: the linker writes no other.
    auto* entry = reinterpret_cast<const Elf64_Rela*>(base + rela);
    for (unsigned long left = relaSize; left != 0; left -= sizeof(Elf64_Rela), ++entry) {
        unsigned long type = ELF64_R_TYPE(entry->r_info);
        if (type != R_X86_64_RELATIVE) return type;
        *reinterpret_cast<unsigned long*>(base + entry->r_offset) = base + entry->r_addend;
    }
    // DT_RELR: an even word is the address of a word to relocate, and the
    // words after it are then described by the odd words that follow, each
    // a bitmap of the next 63 words, bit 1 first.
    auto* packed = reinterpret_cast<const unsigned long*>(base + relr);
    unsigned long* where = nullptr;
    for (unsigned long left = relrSize; left != 0; left -= 8) {
        unsigned long word = *packed++;
        if ((word & 1) == 0) {
            where = reinterpret_cast<unsigned long*>(base + word);
            *where++ += base;
        } else {
            for (unsigned long* at = where; (word >>= 1) != 0; ++at)
                if (word & 1) *at += base;
            where += 63;
        }
    }
    return 0;
}

}  // namespace libc
