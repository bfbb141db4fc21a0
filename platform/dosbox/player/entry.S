// The key player as a .COM program: DOS starts it at offset 100h with
// CS = DS = ES = SS = its program segment prefix. Also the two interrupt
// entries (INT 21h and INT 33h), which run the C++ handlers on a stack of
// the player's own, and the calls of the DOS that was there before.
        .code16
        .section .entry, "ax"
        .globl  _start
_start:
        cld
        movzwl  %sp, %esp               // compiled code addresses the stack through ESP
        xorl    %ebp, %ebp
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        calll   playerMain              // returns the return code in AL
        movb    $0x4C, %ah
        int     $0x21

        .text
// INT 21h. While the program runs, the C++ handler sees each call first:
// it answers it (AL 1 back, carry from hookCarry) or lets the old DOS have
// it (AL 0). Calls of the player itself and nested calls go straight on.
        .globl  dosEntry
dosEntry:
        cmpb    $0, %cs:hooksLive
        je      chainDos
        cmpb    $0, %cs:inHook
        jne     chainDos
        call    enterHook
        calll   onDosCall
        call    leaveHook
        cmpb    $0, %cs:hookAction
        je      chainDos
        sti
        cmpb    $0, %cs:hookCarry
        je      1f
        stc
        lret    $2
1:      clc
        lret    $2
chainDos:
        ljmp    *%cs:oldDosVector

// INT 33h: the player is the mouse driver.
        .globl  mouseEntry
mouseEntry:
        cmpb    $0, %cs:inHook
        jne     1f
        call    enterHook
        calll   onMouseCall
        call    leaveHook
1:      iret

// Saves the caller's registers on the player's stack (a HookFrame, whose
// address goes to the handler in EAX) and addresses the player's segment.
// A near call: the return address travels across the switch in hookReturn.
enterHook:
        popw    %cs:hookReturn
        movb    $1, %cs:inHook
        movw    %ss, %cs:callerSS
        movw    %sp, %cs:callerSP
        pushw   %cs
        popw    %ss
        movl    $hookStackTop, %esp
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
        pushw   %cs
        popw    %ds
        pushw   %cs
        popw    %es
        cld
        movl    %esp, %eax
        jmp     *%cs:hookReturn

// The frame back into the registers, the caller's stack back; AL of the
// handler's result is kept in hookAction.
leaveHook:
        popw    %cs:hookReturn
        movb    %al, %cs:hookAction
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        movw    %cs:callerSS, %ss
        movw    %cs:callerSP, %sp
        movb    $0, %cs:inHook
        jmp     *%cs:hookReturn

// void callOldDos(DosRegs* r), r in EAX: the registers in, INT 21h of the
// DOS underneath, the registers and flags out.
        .globl  callOldDos
callOldDos:
        pushal
        pushw   %ds
        pushw   %es
        movw    %ax, %cs:regsAt
        movw    %ax, %si
        movw    0(%si), %ax
        movw    2(%si), %bx
        movw    4(%si), %cx
        movw    6(%si), %dx
        movw    10(%si), %di
        movw    14(%si), %es
        pushw   8(%si)
        movw    12(%si), %ds
        popw    %si
        pushfw
        lcall   *%cs:oldDosVector
        pushfw
        pushw   %si
        pushw   %ds
        pushw   %cs
        popw    %ds
        movw    %cs:regsAt, %si
        popw    12(%si)
        popw    8(%si)
        popw    16(%si)
        movw    %ax, 0(%si)
        movw    %bx, 2(%si)
        movw    %cx, 4(%si)
        movw    %dx, 6(%si)
        movw    %di, 10(%si)
        movw    %es, 14(%si)
        popw    %es
        popw    %ds
        popal
        movzwl  %sp, %esp
        retl

// bool execProgram(const char* path, void* block), EAX and EDX: DOS 4B00h.
// DOS 2 keeps no register but CS:IP across it, so the stack pointer waits
// in the code segment. Carry clear: true.
        .globl  execProgram
execProgram:
        pushal
        pushw   %ds
        pushw   %es
        movw    %dx, %bx
        movw    %ax, %dx
        movw    $0x4B00, %ax
        movw    %ss, %cs:execSS
        movw    %sp, %cs:execSP
        pushfw
        lcall   *%cs:oldDosVector
        cli
        movw    %cs:execSS, %ss
        movw    %cs:execSP, %sp
        sti
        movzwl  %sp, %esp
        setnc   %cs:execOk
        popw    %es
        popw    %ds
        popal
        movzbl  %cs:execOk, %eax
        retl

        .data
        .globl  oldDosVector, hooksLive, inHook, hookCarry
oldDosVector:   .long 0
hooksLive:      .byte 0
inHook:         .byte 0
hookCarry:      .byte 0
hookAction:     .byte 0
execOk:         .byte 0
        .balign 2
hookReturn:     .word 0
callerSS:       .word 0
callerSP:       .word 0
regsAt:         .word 0
execSS:         .word 0
execSP:         .word 0

        .bss
        .balign 4
hookStack:      .skip 2048
hookStackTop:

        .section .note.GNU-stack, "", @progbits
