// Forced into every file of the viewer where it is built against musl's
// headers. The C++ library's headers are the system's, configured for glibc:
// a few of them test glibc's version or name glibc's own spellings, which
// musl's headers lack. Nothing the viewer runs uses what they declare with
// these (no locales, no C++ character classes, no condition variables).
#pragma once

// musl's libc holds what these version tests ask of glibc (threads in libc,
// no obsolete isinf/isnan overloads).
#define __GLIBC_PREREQ(major, minor) 1

#include <locale.h>
typedef locale_t __locale_t;

// glibc's ctype bits, as std::ctype_base's masks spell them.
#define _ISupper (1 << 8)
#define _ISlower (1 << 9)
#define _ISalpha (1 << 10)
#define _ISdigit (1 << 11)
#define _ISxdigit (1 << 12)
#define _ISspace (1 << 13)
#define _ISprint (1 << 14)
#define _ISgraph (1 << 15)
#define _ISblank (1 << 0)
#define _IScntrl (1 << 1)
#define _ISpunct (1 << 2)
#define _ISalnum (1 << 3)

// Waits and locks on a given clock are glibc's alone: without them the
// library's headers use the timed calls every libc has.
#include <bits/c++config.h>
#undef _GLIBCXX_USE_PTHREAD_COND_CLOCKWAIT
#undef _GLIBCXX_USE_PTHREAD_MUTEX_CLOCKLOCK
#undef _GLIBCXX_USE_PTHREAD_RWLOCK_CLOCKLOCK
