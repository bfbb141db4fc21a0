#pragma once
// Jump to a page by its number.
#include <cstdint>

#include "core/document/image.hpp"

namespace core {

void jumpToPage();
void showPagePrompt();
std::uint16_t parsePageNumber();
LineNumber pageToLine(std::uint16_t page);

}  // namespace core
