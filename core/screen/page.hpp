#pragma once
// Drawing a page of the document, into video memory or through standard output.
#include <cstdint>

namespace core {

constexpr int PAGE_LINES = 24;
constexpr std::uint8_t STATUS_ROW = 24;

void drawPageDirect();
void drawPageStdout();

}  // namespace core
