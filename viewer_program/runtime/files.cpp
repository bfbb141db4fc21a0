// The system calls the viewer makes, under their libc names. Each is the
// kernel's call with libc's arguments in the kernel's order: a few bytes of
// assembler, sharing one ending that turns an error into errno and -1 (as
// int, ssize_t or MAP_FAILED, all -1 in %rax). The variadic ones (fcntl,
// ioctl, open, openat, syscall) take their optional argument where the
// x86-64 calling convention puts it, in the next argument register, which is
// what the kernel reads; open's and openat's mode is read by the kernel only
// with O_CREAT or O_TMPFILE, as libc passes it. The 64-bit-offset names
// (open64, pread64...) are the same functions.
//
// A test names them with a prefix of its own (VRT_LIBC_PREFIX) so that they
// do not stand in for its libc's.
#include "viewer_program/runtime/error_number.hpp"

#ifndef VRT_LIBC_PREFIX
#define VRT_LIBC_PREFIX ""
#endif

// The common ending's error case, in C++ for errno.
extern "C" __attribute__((used, visibility("hidden"))) long vrtSystemCallFailed(long result) {
    vrt::errorNumber() = static_cast<int>(-result);
    return -1;
}

#define VRT_NAME(name) ".globl " VRT_LIBC_PREFIX #name "\n.type " VRT_LIBC_PREFIX #name ",@function\n" VRT_LIBC_PREFIX #name ":\n"
// push and pop: three bytes for a number below 128, where mov takes five.
#define VRT_CALL(name, number) VRT_NAME(name) "push $" #number "\npop %rax\njmp .Lvrt_call\n"

#define VRT_CALL_LONG(name, number) VRT_NAME(name) "mov $" #number ",%eax\njmp .Lvrt_call\n"

__asm__(".section .text.vrt_system_calls,\"ax\",@progbits\n"
        VRT_CALL(read, 0)
        VRT_CALL(write, 1)
        VRT_CALL(close, 3)
        VRT_NAME(fstat64)
        VRT_CALL(fstat, 5)
        VRT_CALL(poll, 7)
        VRT_NAME(mmap64)
        VRT_CALL(mmap, 9)
        VRT_CALL(ioctl, 16)
        VRT_NAME(pread64)
        VRT_CALL(pread, 17)
        VRT_CALL(mprotect, 10)
        VRT_CALL(madvise, 28)
        VRT_CALL(dup, 32)
        VRT_NAME(fcntl64)
        VRT_CALL(fcntl, 72)
        VRT_NAME(ftruncate64)
        VRT_CALL(ftruncate, 77)
        VRT_CALL_LONG(pipe2, 293)
        VRT_CALL_LONG(memfd_create, 319)
        // open(path, flags, mode) is openat(AT_FDCWD, path, flags, mode).
        VRT_NAME(open64)
        VRT_NAME(open)
        "mov %rdx,%rcx\n"
        "mov %rsi,%rdx\n"
        "mov %rdi,%rsi\n"
        "mov $-100,%edi\n"
        VRT_NAME(openat64)
        VRT_CALL_LONG(openat, 257)
        // exit_group, which does not return.
        VRT_NAME(_exit)
        VRT_NAME(_Exit)
        "mov $231,%eax\n"
        "syscall\n"
        // syscall(number, a, b, c, d, e, f): the sixth on the stack.
        VRT_NAME(syscall)
        "mov %rdi,%rax\n"
        "mov %rsi,%rdi\n"
        "mov %rdx,%rsi\n"
        "mov %rcx,%rdx\n"
        "mov %r8,%rcx\n"
        "mov %r9,%r8\n"
        "mov 8(%rsp),%r9\n"
        ".Lvrt_call:\n"
        "mov %rcx,%r10\n"
        "syscall\n"
        "cmp $-4095,%rax\n"
        "jae 1f\n"
        "ret\n"
        "1: mov %rax,%rdi\n"
        "jmp vrtSystemCallFailed\n"
        ".text\n");
