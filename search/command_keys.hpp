#pragma once
// The command keys: find, repeat, the section jumps, help, print and copy.
#include "viewer/input.hpp"

struct CommandOutcome {
    bool searchRequest;  // true: the dispatcher calls runSearch
    KeyEvent event;      // otherwise the event to go on with
};

CommandOutcome handleCommandKey(KeyEvent event);
