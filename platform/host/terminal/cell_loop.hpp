#pragma once
// The loops over every cell of a frame, coded for speed in a program
// otherwise coded for size.
#if defined(__GNUC__) && !defined(__clang__)
#define CELL_LOOP [[gnu::optimize("O2")]]
#else
#define CELL_LOOP
#endif
