#pragma once

namespace core {

// One key or mouse event, one command.

bool dispatchCommand();  // true: leave the viewer

// An ordinary key that names no command, and a cancelled page jump: the
// position goes back one page (not below 0), the status line is drawn again
// and the page is not.
void keyWithoutCommand();

}  // namespace core
