/*
 * Builds the byte image that the DOS player reads into a single buffer. encodeScript appends the
 * fields in wire order, because the player finds the fixed ones by offset and walks the arrivals
 * from byte 266 on. The helpers do the appending and translate action kinds. The total size is
 * checked last, when the whole image exists, so after a false return the output holds a partial or
 * oversized image.
 */
#include "platform/dosbox/script_file.hpp"

#include "platform/dosbox/player/wire_format.hpp"

namespace dosbox {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putWord(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Pads with zeros to the fixed width, so the next field keeps its offset: a tail of 2 characters
// is followed by 124 zeros.
void putField(Bytes& out, const std::string& text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

std::uint8_t kindOf(script::Action::Kind kind) {
    using K = script::Action::Kind;
    switch (kind) {
    case K::Key: return playerwire::KEY;
    case K::ExtendedKey: return playerwire::EXTENDED_KEY;
    case K::Click: return playerwire::CLICK;
    case K::Hold: return playerwire::HOLD;
    case K::Release: return playerwire::RELEASE;
    case K::RightClick: return playerwire::RIGHT_CLICK;
    case K::Move: return playerwire::MOVE;
    case K::HorizontalMove: break;
    }
    return playerwire::HORIZONTAL_MOVE;
}

}  // namespace

bool encodeScript(const script::RunOptions& options, const std::vector<script::Arrival>& arrivals,
                  const std::string& program, const std::string& trace, Bytes& out, std::string& error) {
    if (options.tail.size() > playerwire::TAIL_BYTES) {
        error = "the command tail holds at most 126 characters";
        return false;
    }
    out.assign(playerwire::SCRIPT_MAGIC, playerwire::SCRIPT_MAGIC + sizeof playerwire::SCRIPT_MAGIC);
    out.push_back(static_cast<std::uint8_t>((options.mouse ? playerwire::FLAG_MOUSE : 0) |
                                            (options.printerFails ? playerwire::FLAG_PRINTER_FAILS : 0)));
    out.push_back(static_cast<std::uint8_t>(options.tail.size()));
    putField(out, options.tail, playerwire::TAIL_BYTES);
    putField(out, program, playerwire::PATH_BYTES);
    putField(out, trace, playerwire::PATH_BYTES);
    putWord(out, static_cast<unsigned>(arrivals.size()));
    for (const script::Arrival& arrival : arrivals) {
        unsigned keyBytes = 0;
        for (const script::Action& action : arrival) {
            // Mouse actions take no room in the player's keyboard buffer. 600 extended keys need
            // 1200 bytes and are refused here; the player would silently drop what exceeds 1024.
            keyBytes += action.kind == script::Action::Kind::Key ? 1 : action.kind == script::Action::Kind::ExtendedKey ? 2 : 0;
        }
        if (keyBytes > playerwire::KEYBOARD_BYTES) {
            error = "an arrival of " + std::to_string(keyBytes) + " key bytes is too many for the DOS machine (room for " +
                    std::to_string(playerwire::KEYBOARD_BYTES) + ")";
            return false;
        }
        putWord(out, static_cast<unsigned>(arrival.size()));
        for (const script::Action& action : arrival) {
            out.push_back(kindOf(action.kind));
            // The mask keeps the two's complement form: -3 becomes FFFDh, which the player reads
            // back as a signed word.
            putWord(out, static_cast<unsigned>(action.value) & 0xFFFF);
        }
    }
    // This also catches counts cut to 16 bits above: 65536 actions of 3 bytes each are far beyond
    // the limit.
    if (out.size() > playerwire::SCRIPT_LIMIT || arrivals.size() > 0xFFFF) {
        error = "the key script is too long for the DOS machine (" + std::to_string(out.size()) +
                " bytes, room for " + std::to_string(playerwire::SCRIPT_LIMIT) + ")";
        return false;
    }
    return true;
}

}  // namespace dosbox
