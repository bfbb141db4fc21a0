// Non-local jumps: what the caller of setJump must find again after a jump
// is what the x86-64 calling convention has a callee keep (rbx, rbp,
// r12-r15), its stack pointer and where it returns to. jmp_buf's first
// eight words hold them in that order; no signal mask is kept, as _setjmp.
// The return address is popped and jumped to rather than returned to: no
// shadow stack is in use in the viewer program (these objects carry no mark
// that would ask for one).
__asm__(".section .text.libc_set_jump,\"ax\",@progbits\n"
        ".globl libc_set_jump\n"
        ".hidden libc_set_jump\n"
        "libc_set_jump:\n"
        "\tpop %rdx\n"
        "\tmov %rbx, (%rdi)\n"
        "\tmov %rbp, 8(%rdi)\n"
        "\tmov %r12, 16(%rdi)\n"
        "\tmov %r13, 24(%rdi)\n"
        "\tmov %r14, 32(%rdi)\n"
        "\tmov %r15, 40(%rdi)\n"
        "\tmov %rsp, 48(%rdi)\n"
        "\tmov %rdx, 56(%rdi)\n"
        "\txor %eax, %eax\n"
        "\tjmp *%rdx\n"
        ".previous\n"
        ".section .text.libc_long_jump,\"ax\",@progbits\n"
        ".globl libc_long_jump\n"
        ".hidden libc_long_jump\n"
        "libc_long_jump:\n"
        // eax = value, or 1 for 0: the carry of value - 1 is set for 0 alone.
        "\txor %eax, %eax\n"
        "\tcmp $1, %esi\n"
        "\tadc %esi, %eax\n"
        "\tmov (%rdi), %rbx\n"
        "\tmov 8(%rdi), %rbp\n"
        "\tmov 16(%rdi), %r12\n"
        "\tmov 24(%rdi), %r13\n"
        "\tmov 32(%rdi), %r14\n"
        "\tmov 40(%rdi), %r15\n"
        "\tmov 48(%rdi), %rsp\n"
        "\tjmp *56(%rdi)\n"
        ".previous\n");
