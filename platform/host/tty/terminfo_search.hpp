#pragma once
// Finding a terminal's compiled description where ncurses looks for it, and
// reading it.
#include "platform/host/tty/terminfo_entry.hpp"

namespace terminfo {

// The description of terminal type `name`, from the first folder that holds
// a usable one: $TERMINFO, $HOME/.terminfo, the folders of $TERMINFO_DIRS
// (an empty one meaning /etc/terminfo), then /etc/terminfo, /lib/terminfo
// and /usr/share/terminfo, each as FIRST-LETTER/NAME. The environment's
// folders count only when the program did not start set-user-ID or with
// added rights. A name that could leave a folder (empty, ".", "..", with "/"
// or ":") or is longer than 512 names nothing; nor does a description of a
// generic or hard-copy terminal, which ncurses refuses to set up. The entry
// lies in a buffer that the next call reads into again.
bool findEntry(const char* name, Entry& entry);

}  // namespace terminfo
