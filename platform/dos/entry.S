// The first bytes of the image: DOS starts the program here, at offset 100h
// of its one 64 KB segment, with CS = DS = ES = SS = the program segment prefix.
        .code16
        .section .entry, "ax"
        .globl  _entry
_entry:
        .byte   0xE9                    // near jump over the document header
        .word   startUp - (_entry + 3)
        // Image offsets 3-29h: the document header, filled in by the generator.
        // The 18 bytes at 0Dh-1Eh are never read by the viewer; until the
        // generator writes its own marks there, 11h-12h tell it how far the
        // image may reach (the first byte of uninitialised data, as an image offset).
        // (core/document/image_layout.hpp: the header fields, DOS_IMAGE_LIMIT_FIELD.)
        .fill   0x11 - 3, 1, 0
        .word   __records_limit - 0x100
        .fill   0x2A - 0x13, 1, 0

startUp:
        cld
        // The compiled code needs an 80386: on an 8086 the top four bits of
        // FLAGS cannot be cleared, on an 80286 in real mode they cannot be set.
        pushf                           // kept, and put back after the test
        pushf
        popw    %ax
        andw    $0x0FFF, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        andw    $0xF000, %ax
        cmpw    $0xF000, %ax
        je      noCpu
        orw     $0xF000, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        testw   $0xF000, %ax
        jz      noCpu
        popf
        movzwl  %sp, %esp               // compiled code addresses the stack through ESP
        xorl    %ebp, %ebp
        // Uninitialised data starts out zero.
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        // The static constructors, in the order the linker collected them.
        movw    $__init_array_start, %si
1:      cmpw    $__init_array_end, %si
        jae     2f
        pushw   %si
        calll   *(%si)
        popw    %si
        addw    $4, %si
        jmp     1b
2:      calll   dosMain
        // dosMain never returns; should it, end the process as DOS expects.
        movw    $0x4C00, %ax
        int     $0x21

noCpu:  movw    $noCpuText, %dx
        movb    $0x09, %ah              // 09h display string
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21
noCpuText:
        .ascii  "This program needs an 80386 or later.\r\n$"

        .section .note.GNU-stack, "", @progbits
