// The system calls the viewer makes, under their libc names. Each is the
// kernel's call with libc's arguments in the kernel's order: a few bytes of
// assembler, sharing one ending that turns an error into errno and -1 (as
// int, ssize_t or MAP_FAILED, all -1 in %rax) through setErrorFrom. The variadic ones (fcntl,
// ioctl, open, openat, syscall) take their optional argument where the
// x86-64 calling convention puts it, in the next argument register, which is
// what the kernel reads; open's and openat's mode is read by the kernel only
// with O_CREAT or O_TMPFILE, as libc passes it. The 64-bit-offset names
// (open64, pread64...) are the same functions.
//
// A test names them with a prefix of its own (LIBC_NAME_PREFIX) so that they
// do not stand in for its libc's.
#include "viewer_program/libc/error_number.hpp"

#ifndef LIBC_NAME_PREFIX
#define LIBC_NAME_PREFIX ""
#endif

#define LIBC_NAME(name) ".globl " LIBC_NAME_PREFIX #name "\n.type " LIBC_NAME_PREFIX #name ",@function\n" LIBC_NAME_PREFIX #name ":\n"
// push and pop: three bytes for a number below 128, where mov takes five.
#define LIBC_CALL(name, number) LIBC_NAME(name) "push $" #number "\npop %rax\njmp .Llibc_call\n"

#define LIBC_CALL_LONG(name, number) LIBC_NAME(name) "mov $" #number ",%eax\njmp .Llibc_call\n"

__asm__(".section .text.libc_system_calls,\"ax\",@progbits\n"
        LIBC_CALL(read, 0)
        LIBC_CALL(write, 1)
        LIBC_CALL(close, 3)
        LIBC_NAME(fstat64)
        LIBC_CALL(fstat, 5)
        LIBC_CALL(poll, 7)
        LIBC_NAME(mmap64)
        LIBC_CALL(mmap, 9)
        LIBC_CALL(ioctl, 16)
        LIBC_NAME(pread64)
        LIBC_CALL(pread, 17)
        LIBC_CALL(mprotect, 10)
        LIBC_CALL(madvise, 28)
        LIBC_CALL(dup, 32)
        LIBC_NAME(fcntl64)
        LIBC_CALL(fcntl, 72)
        LIBC_NAME(ftruncate64)
        LIBC_CALL(ftruncate, 77)
        LIBC_CALL_LONG(pipe2, 293)
        LIBC_CALL_LONG(memfd_create, 319)
        // open(path, flags, mode) is openat(AT_FDCWD, path, flags, mode).
        LIBC_NAME(open64)
        LIBC_NAME(open)
        "mov %rdx,%rcx\n"
        "mov %rsi,%rdx\n"
        "mov %rdi,%rsi\n"
        "mov $-100,%edi\n"
        LIBC_NAME(openat64)
        LIBC_CALL_LONG(openat, 257)
        // exit_group, which does not return.
        LIBC_NAME(_exit)
        LIBC_NAME(_Exit)
        "mov $231,%eax\n"
        "syscall\n"
        // syscall(number, a, b, c, d, e, f): the sixth on the stack.
        LIBC_NAME(syscall)
        "mov %rdi,%rax\n"
        "mov %rsi,%rdi\n"
        "mov %rdx,%rsi\n"
        "mov %rcx,%rdx\n"
        "mov %r8,%rcx\n"
        "mov %r9,%r8\n"
        "mov 8(%rsp),%r9\n"
        ".Llibc_call:\n"
        "mov %rcx,%r10\n"
        "syscall\n"
        "cmp $-4095,%rax\n"
        "jae 1f\n"
        "ret\n"
        "1: mov %rax,%rdi\n"
        "jmp libc_set_error_from\n"
        ".text\n");
