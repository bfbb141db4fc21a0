#pragma once
// The Windows virtual keys of the PC keyboard's named keys (the grey keys and
// F1-F12), both ways: the console's key records read, and a key player writes.
#include <windows.h>

#include "codec/pc_keys.hpp"

namespace win32 {

bool namedKeyOf(WORD vk, pckeys::NamedKey& key);
WORD virtualKeyOf(pckeys::NamedKey key);

}  // namespace win32
