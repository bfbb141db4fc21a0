/* The key player: a .COM program, one 64 KB segment that starts with the
   program segment prefix; code and data from 100h, uninitialised data
   behind them, the stack at the top of the segment where DOS puts it. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .image : {
        KEEP(*(.entry))
        *(.text .text.*)
        *(.rodata .rodata.*)
        *(.data .data.*)
    }
    .got : { *(.got) *(.got.plt) *(.igot.plt) *(.iplt) }
    .rel : { *(.rel.*) }
    ASSERT(SIZEOF(.got) == 0 && SIZEOF(.rel) == 0, "the player must need no GOT and no relocations")
    .init_array : { *(.init_array*) }
    ASSERT(SIZEOF(.init_array) == 0, "the player has no static constructors")

    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    ASSERT(__bss_end <= 0xF000, "the player leaves no room for its stack")

    /DISCARD/ : {
        *(.comment) *(.note*) *(.eh_frame*) *(.fini_array*)
    }
}
