// The program's start and exit. The kernel starts it at _start with argc,
// argv, the environment and the auxiliary vector on the stack; nothing has
// relocated it (it is a static PIE: no loader runs), so that comes first,
// before any address stored in data is read.
#include <elf.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "viewer_program/libc/environment.hpp"
#include "viewer_program/libc/linux_syscall.hpp"
#include "viewer_program/libc/relocate.hpp"
#include "viewer_program/libc/vdso.hpp"

using Initialiser = void (*)(int, char**, char**);
using Finaliser = void (*)();
extern "C" {
// Defined by the linker, hidden, so that their addresses are relative to
// the code and need no relocation.
extern const Elf64_Ehdr __ehdr_start __attribute__((visibility("hidden")));
extern const Elf64_Dyn _DYNAMIC[] __attribute__((visibility("hidden")));
extern const Initialiser __preinit_array_start[] __attribute__((visibility("hidden")));
extern const Initialiser __preinit_array_end[] __attribute__((visibility("hidden")));
extern const Initialiser __init_array_start[] __attribute__((visibility("hidden")));
extern const Initialiser __init_array_end[] __attribute__((visibility("hidden")));
extern const Finaliser __fini_array_start[] __attribute__((visibility("hidden")));
extern const Finaliser __fini_array_end[] __attribute__((visibility("hidden")));
}
int main(int, char**);

namespace {

// A line on stderr and the end. The system call functions are code alone,
// which may run before the relocation.
[[noreturn]] void fail(const char* line, unsigned long size) {
    write(2, line, size);
    _exit(127);
}

// The thread control block %fs points at: its first word its own address,
// as the ABI has it, and at 0x28 the canary -fstack-protector compares.
alignas(64) unsigned long threadBlock[6];

struct ExitFunction {
    void (*function)(void*);
    void* argument;
};
constexpr unsigned EXIT_FUNCTIONS = 64;
ExitFunction exitFunctions[EXIT_FUNCTIONS];
unsigned exitFunctionCount;

void runInitialisers(const Initialiser* at, const Initialiser* end, int argc, char** argv, char** envp) {
    for (; at != end; ++at) (*at)(argc, argv, envp);
}

}  // namespace

// The canary is set here, so this function has none.
extern "C" [[noreturn]] __attribute__((used, visibility("hidden"), no_stack_protector)) void libcStart(
    unsigned long* stack) {
    unsigned long base = reinterpret_cast<unsigned long>(&__ehdr_start);
    if (libc::relocate(base, _DYNAMIC) != 0) {
        static const char line[] = "bad relocation\n";
        fail(line, sizeof line - 1);
    }
    // What follows reads the words just written, whatever their type.
    __asm__ volatile("" ::: "memory");
    auto* segment = reinterpret_cast<const Elf64_Phdr*>(base + __ehdr_start.e_phoff);
    for (int i = __ehdr_start.e_phnum; i-- > 0; ++segment) {
        if (segment->p_type != PT_GNU_RELRO) continue;
        // The linker starts the range at its segment's start and ends it on
        // a page boundary.
        unsigned long start = (base + segment->p_vaddr) & -4096UL;
        unsigned long end = (base + segment->p_vaddr + segment->p_memsz) & -4096UL;
        if (end > start) mprotect(reinterpret_cast<void*>(start), end - start, PROT_READ);
    }

    int argc = static_cast<int>(stack[0]);
    char** argv = reinterpret_cast<char**>(stack + 1);
    char** envp = argv + argc + 1;
    char** last = envp;
    while (*last != nullptr) ++last;
    __environ = envp;
    libc::auxiliaryVector = reinterpret_cast<const unsigned long*>(last + 1);

    // AT_RANDOM: 16 random bytes the kernel always provides. The canary's low
    // byte is zero, so that a string overrunning into it ends there.
    unsigned long canary;
    __builtin_memcpy(&canary, reinterpret_cast<const void*>(libc::findAuxiliary(libc::auxiliaryVector, AT_RANDOM)[1]),
                     sizeof canary);
    threadBlock[0] = reinterpret_cast<unsigned long>(threadBlock);
    threadBlock[5] = canary & ~0xffUL;
    syscall(SYS_arch_prctl, 0x1002 /* ARCH_SET_FS */, threadBlock);
    libc::findClock();

    runInitialisers(__preinit_array_start, __preinit_array_end, argc, argv, envp);
    runInitialisers(__init_array_start, __init_array_end, argc, argv, envp);
    // A C++ program may not call main; its C library's start is what does.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
    exit(main(argc, argv));
#pragma GCC diagnostic pop
}

// The entry: the stack pointer at the kernel's words, aligned for the call.
__asm__(".text\n"
        ".globl _start\n"
        ".type _start,@function\n"
        "_start:\n"
        "xor %ebp,%ebp\n"
        "mov %rsp,%rdi\n"
        "and $-16,%rsp\n"
        "call libcStart\n"
        "hlt\n");

extern "C" {

// The program is its only module: a handle for static destructors to name.
extern __attribute__((visibility("hidden"))) void* const __dso_handle = nullptr;

int __cxa_atexit(void (*function)(void*), void* argument, void*) noexcept {
    if (exitFunctionCount == EXIT_FUNCTIONS) return -1;
    exitFunctions[exitFunctionCount++] = {function, argument};
    return 0;
}

// The exit functions all run at exit: there are no modules to unload.
void __cxa_finalize(void*) noexcept {}

// No atexit: the viewer registers nothing itself, only its static objects'
// destructors through __cxa_atexit.

// _exit and _Exit are among the system calls (files.cpp).

// The exit functions in the reverse order of their registration (those that
// register more at exit included), then the fini array, last entry first.
void exit(int status) noexcept {
    while (exitFunctionCount != 0) {
        ExitFunction& next = exitFunctions[--exitFunctionCount];
        next.function(next.argument);
    }
    for (const Finaliser* at = __fini_array_end; at != __fini_array_start;) (*--at)();
    _exit(status);
}

// SIGABRT from the kernel: abort() is not this file's, and the process must
// end without running anything of its own again.
// Kept through link-time optimisation: the calls to it are made later, in
// code generation.
[[noreturn]] __attribute__((used, externally_visible)) void __stack_chk_fail() {
    static const char line[] = "stack smashed\n";
    write(2, line, sizeof line - 1);
    syscall(SYS_kill, syscall(SYS_getpid), SIGABRT);
    _exit(127);
}

}  // extern "C"
