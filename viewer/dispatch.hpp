#pragma once
// One key or mouse event, one command.

bool dispatchCommand();  // true: leave the viewer
