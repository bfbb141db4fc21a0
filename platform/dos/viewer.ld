/* The DOS viewer: one 64 KB segment that starts with the program segment
   prefix. The image begins at 100h with the entry jump and the document
   header; code and initialised data follow; the line records are appended
   behind them by the generator. Uninitialised data lies high in the segment,
   just below the stack, so that the records never run into it. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_entry)

STACK_SIZE = 0x1000;
STACK_TOP = 0x10000;

SECTIONS
{
    . = 0x100;
    .image : {
        KEEP(*(.entry))
        *(.text .text.*)
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        *(.data .data.*)
        __image_end = .;
    }

    /* The linker's tables for position-independent and relocated code: this
       program needs none, so they must stay empty. */
    .got : { *(.got) *(.got.plt) *(.igot.plt) *(.iplt) }
    .rel : { *(.rel.*) }
    ASSERT(SIZEOF(.got) == 0 && SIZEOF(.rel) == 0, "the DOS viewer must need no GOT and no relocations")

    .bss (STACK_TOP - STACK_SIZE - SIZEOF(.bss)) & ~0xF (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }

    /* The generator reads the highest end of the image here. */
    __records_limit = __bss_start;

    ASSERT(__image_end <= __bss_start, "the DOS viewer does not fit in its segment")

    /DISCARD/ : {
        *(.comment) *(.note*) *(.eh_frame*) *(.fini_array*)
    }
}
