// The vDSO is a small shared object already loaded: its dynamic section
// gives the symbol table, the names and the hash table whose size is the
// number of symbols. Its addresses are those it was linked for (0 on
// kernels since 3.x, high in the address space on older ones).
#include "viewer_program/libc/vdso.hpp"

#include <elf.h>

#include "viewer_program/libc/environment.hpp"
#include "viewer_program/libc/linux_syscall.hpp"
#include "viewer_program/libc/strings.hpp"

namespace libc {

void* findVdsoSymbol(unsigned long image, const char* name) {
    auto* header = reinterpret_cast<const Elf64_Ehdr*>(image);
    auto* segment = reinterpret_cast<const Elf64_Phdr*>(image + header->e_phoff);
    // The image is mapped whole, so the dynamic section is at its file
    // offset; the difference from its address is the tables' too. The
    // kernel's image always has one.
    const Elf64_Dyn* dynamic = nullptr;
    unsigned long bias = 0;
    for (int i = header->e_phnum; i-- > 0; ++segment) {
        if (segment->p_type == PT_DYNAMIC) {
            dynamic = reinterpret_cast<const Elf64_Dyn*>(image + segment->p_offset);
            bias = image + segment->p_offset - segment->p_vaddr;
        }
    }
    const Elf64_Sym* symbols = nullptr;
    const char* names = nullptr;
    const unsigned* hash = nullptr;
    for (; dynamic->d_tag != DT_NULL; ++dynamic) {
        unsigned long at = bias + dynamic->d_un.d_ptr;
        if (dynamic->d_tag == DT_SYMTAB) symbols = reinterpret_cast<const Elf64_Sym*>(at);
        if (dynamic->d_tag == DT_STRTAB) names = reinterpret_cast<const char*>(at);
        if (dynamic->d_tag == DT_HASH) hash = reinterpret_cast<const unsigned*>(at);
    }
    // DT_HASH's chain count is the number of symbols. The x86-64 vDSO has
    // it along with DT_GNU_HASH; without it, the caller makes the system
    // call. (With it, an object has DT_SYMTAB and DT_STRTAB too.)
    if (hash == nullptr) return nullptr;
    unsigned count = hash[1];
    // The undefined symbol 0 has the empty name, which no name asked for is.
    for (unsigned i = 0; i < count; ++i)
        if (compareStrings(names + symbols[i].st_name, name) == 0)
            return reinterpret_cast<void*>(bias + symbols[i].st_value);
    return nullptr;
}

namespace {

int kernelClock(clockid_t clock, timespec* time) {
    return static_cast<int>(syscall3(228, clock, reinterpret_cast<long>(time)));
}

}  // namespace

ClockFunction clockFunction;

void findClock() {
    const unsigned long* image = findAuxiliary(auxiliaryVector, AT_SYSINFO_EHDR);
    void* function = image != nullptr ? findVdsoSymbol(image[1], "__vdso_clock_gettime") : nullptr;
    clockFunction = function != nullptr ? reinterpret_cast<ClockFunction>(function) : kernelClock;
}

}  // namespace libc
