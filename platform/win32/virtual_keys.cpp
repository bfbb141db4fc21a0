/*
 * Translates between Windows virtual keys and named keys: the function keys by arithmetic, the
 * others by searching one table in either direction, so that both ways agree.
 */
#include "platform/win32/virtual_keys.hpp"

namespace win32 {

namespace {

struct NamedVirtualKey {
    WORD vk;
    pckeys::NamedKey key;
};

constexpr NamedVirtualKey NAMED_KEYS[] = {
    {VK_UP, pckeys::NamedKey::Up},       {VK_DOWN, pckeys::NamedKey::Down},
    {VK_LEFT, pckeys::NamedKey::Left},   {VK_RIGHT, pckeys::NamedKey::Right},
    {VK_HOME, pckeys::NamedKey::Home},   {VK_END, pckeys::NamedKey::End},
    {VK_PRIOR, pckeys::NamedKey::PgUp},  {VK_NEXT, pckeys::NamedKey::PgDn},
    {VK_INSERT, pckeys::NamedKey::Ins},  {VK_DELETE, pckeys::NamedKey::Del},
};

}  // namespace

bool namedKeyOf(WORD vk, pckeys::NamedKey& key) {
    if (vk >= VK_F1 && vk <= VK_F12) {
        // VK_F1 to VK_F12 are consecutive, so VK_F5 gives index 4.
        key = pckeys::functionKey(vk - VK_F1);
        return true;
    }
    for (const NamedVirtualKey& named : NAMED_KEYS) {
        if (named.vk == vk) {
            key = named.key;
            return true;
        }
    }
    return false;
}

WORD virtualKeyOf(pckeys::NamedKey key) {
    // Relies on F1 to F12 standing in order after the other keys in NamedKey.
    if (key >= pckeys::NamedKey::F1)
        return static_cast<WORD>(VK_F1 + static_cast<int>(key) - static_cast<int>(pckeys::NamedKey::F1));
    for (const NamedVirtualKey& named : NAMED_KEYS)
        if (named.key == key) return named.vk;
    // No virtual key has the value 0, so it can mean that none was found.
    return 0;
}

}  // namespace win32
