#pragma once
// A character as the builder's messages name it: "'©' (U+00A9)".
#include <string>

namespace builder {

std::string characterName(char32_t cp);

}  // namespace builder
