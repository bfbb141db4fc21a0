#pragma once
// The command keys, offered each event before the dispatcher's own: find,
// repeat and the section jumps (search/), help (screen/), print and copy (copies/).
#include "core/console/input.hpp"

namespace core {

struct CommandOutcome {
    bool searchRequest;  // true: the dispatcher calls runSearch
    KeyEvent event;      // otherwise the event to go on with
};

CommandOutcome handleCommandKey(KeyEvent event);

}  // namespace core
