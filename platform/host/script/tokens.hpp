#pragma once
// The key script: tokens, one user action each, and the moments at which
// they arrive on the machine.
#include <string>
#include <vector>

namespace pc {
struct Machine;
}

namespace script {

struct Action {
    enum class Kind {
        Key,          // an ordinary key byte
        ExtendedKey,  // 00h and a scan code
        Click,        // left button pressed and released
        Hold,         // left button pressed and kept down
        Release,      // left button let go
        RightClick,   // right button pressed and released
        Move,         // vertical mickeys, down positive
        HorizontalMove,
    };
    Kind kind;
    int value = 0;  // the key byte, the scan code or the mickeys

    bool operator==(const Action&) const = default;
};

// What arrives at one moment: one token, or the tokens of a [ ... ] group.
using Arrival = std::vector<Action>;

// Parses the tokens in order. False with a message naming the token on the
// first one that is not understood.
bool parseTokens(const std::vector<std::string>& tokens, std::vector<Arrival>& arrivals,
                 std::string& error);

// Puts an arrival on the machine: keys into the keyboard buffer, the rest
// into the mouse driver.
void deliver(const Arrival& arrival, pc::Machine& machine);

}  // namespace script
