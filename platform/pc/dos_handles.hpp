#pragma once
// DOS handles: the console and printer devices and the files the program
// created, each file a handle of the host.
#include <cstdint>

namespace pc {

constexpr std::uint16_t FIRST_FILE_HANDLE = 5;
constexpr std::uint16_t HANDLE_LIMIT = 20;  // DOS's default per process

struct DosHandles {
    bool open[HANDLE_LIMIT] = {};
    int hostHandle[HANDLE_LIMIT] = {};
};

}  // namespace pc
