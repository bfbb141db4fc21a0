#pragma once
// Starting a program as the viewer program's own C library does it, on
// glibc's <spawn.h> types. As their POSIX names, these return 0 or an error
// number (positive), never touching errno.
#include <spawn.h>

namespace libc {

// The file actions kept in posix_spawn_file_actions_t's own bytes: at most
// four (ENOMEM past them), an open's path kept as a pointer (glibc copies
// it: here it must last until the spawn). No addclose.
int initFileActions(posix_spawn_file_actions_t* actions);
int addDup2Action(posix_spawn_file_actions_t* actions, int fd, int newFd);
int addOpenAction(posix_spawn_file_actions_t* actions, int fd, const char* path, int flags, unsigned mode);

// The attributes: of the flags, POSIX_SPAWN_SETSIGMASK, POSIX_SPAWN_SETSIGDEF
// and POSIX_SPAWN_SETSID (and POSIX_SPAWN_USEVFORK, which changes nothing);
// any other is refused with EINVAL, where glibc would do it.
int initSpawnAttributes(posix_spawnattr_t* attributes);
int setSpawnFlags(posix_spawnattr_t* attributes, short flags);
int setSpawnSignalMask(posix_spawnattr_t* attributes, const sigset_t* mask);
int setSpawnSignalDefaults(posix_spawnattr_t* attributes, const sigset_t* signals);

// posix_spawnp: `file` is looked for in `searchPath` (the caller's PATH;
// null: "/bin:/usr/bin") unless it has a '/'. That it could not be run
// (the last action that failed, or what the exec found) is the result, and
// no child is left then.
int spawn(int* pid, const char* file, const posix_spawn_file_actions_t* actions,
          const posix_spawnattr_t* attributes, char* const argv[], char* const envp[], const char* searchPath);

}  // namespace libc
