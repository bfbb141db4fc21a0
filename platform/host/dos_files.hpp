#pragma once
// Creating the file a DOS program names, in one directory of the host, and
// nowhere else: a plain name only, and only a name nothing has yet, so no
// file, link or device that is there is ever written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dosfiles {

// A name that stays in the directory: the rule of core/plain_file_name.hpp.
bool isPlainFileName(std::string_view name);

// Creates NAME in DIR for writing (mode 0666 less the umask), where nothing
// has that name. Returns the descriptor, or -1 with the reason in `error`
// and, when asked for, the DOS error code of that reason in `dosError`
// (dos::FILE_EXISTS for a name that is taken, dos::ACCESS_DENIED for one
// DOS may not make).
int createInDirectory(const std::string& dir, std::string_view name, std::string& error,
                      std::uint16_t* dosError = nullptr);

// The same, without words: the descriptor, or -1 with the cause, an errno
// value (EINVAL for a name that is not plain).
int openNewFile(const std::string& dir, const std::string& name, int& cause);

// The DOS error code closest to a failed open's errno.
std::uint16_t dosErrorOf(int errnoValue);

struct WriteResult {
    std::size_t stored;  // the bytes the file took
    bool failed;         // an error other than a full disk
};

// Writes all the bytes unless the disk fills up or an error occurs; a short
// count shows how far it got.
WriteResult writeBytes(int fd, const std::uint8_t* bytes, std::size_t n);

}  // namespace dosfiles
