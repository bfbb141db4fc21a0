#pragma once
// Drawing a page of the document, into video memory or through standard output.
#include <cstdint>

constexpr int PAGE_LINES = 24;
constexpr std::uint8_t STATUS_ROW = 24;

void drawPageDirect();
void drawPageStdout();
// Writes the cells of one record from byte offset `offset` of video memory;
// gives back the current attribute after the record.
std::uint8_t drawRecordCells(const std::uint8_t* record, std::uint16_t offset, std::uint8_t attr);
