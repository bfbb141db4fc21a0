#include "platform/host/tty/terminfo_search.hpp"

#include <fcntl.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace terminfo {

namespace {

constexpr std::size_t MAX_NAME = 512;
constexpr std::size_t PATH_LIMIT = 4096;
// ncurses reads one byte more than the largest description it accepts.
constexpr std::size_t FILE_LIMIT = 32768 + 1;
constexpr char DEFAULT_FOLDER[] = "/etc/terminfo";
constexpr char SYSTEM_FOLDERS[] = "/etc/terminfo:/lib/terminfo:/usr/share/terminfo";
constexpr char HOME_FOLDER[] = "/.terminfo";

unsigned char fileBytes[FILE_LIMIT];
char path[PATH_LIMIT];

bool isSafeName(const char* name, std::size_t length) {
    return length != 0 && length <= MAX_NAME && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
           std::strpbrk(name, "/:") == nullptr;
}

bool readDescription(int fd, Entry& entry) {
    std::size_t size = 0;
    while (size < FILE_LIMIT) {
        const ssize_t got = read(fd, fileBytes + size, FILE_LIMIT - size);
        if (got <= 0) break;
        size += static_cast<std::size_t>(got);
    }
    return parseEntry(fileBytes, size, entry) && flagOf(entry, gn) == 0 && flagOf(entry, hc) == 0;
}

// FOLDER/N/NAME, where N is the name's first letter.
bool readFrom(const char* folder, std::size_t folderLength, const char* name, std::size_t nameLength,
              Entry& entry) {
    if (folderLength + nameLength + 4 > PATH_LIMIT) return false;
    char* p = path;
    std::memcpy(p, folder, folderLength);
    p += folderLength;
    *p++ = '/';
    *p++ = name[0];
    *p++ = '/';
    std::memcpy(p, name, nameLength + 1);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool found = readDescription(fd, entry);
    close(fd);
    return found;
}

// Each folder of a list separated by colons, in order, until one holds it.
bool readFromList(const char* list, const char* name, std::size_t nameLength, Entry& entry) {
    if (list == nullptr || list[0] == '\0') return false;
    for (;;) {
        const char* end = std::strchr(list, ':');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - list) : std::strlen(list);
        if (length == 0 ? readFrom(DEFAULT_FOLDER, sizeof DEFAULT_FOLDER - 1, name, nameLength, entry)
                        : readFrom(list, length, name, nameLength, entry))
            return true;
        if (end == nullptr) return false;
        list = end + 1;
    }
}

// $HOME/.terminfo, as a list too: ncurses splits it at colons like the rest.
bool readFromHome(const char* name, std::size_t nameLength, Entry& entry) {
    static char folder[PATH_LIMIT];
    const char* home = std::getenv("HOME");
    if (home == nullptr) return false;
    const std::size_t length = std::strlen(home);
    if (length + sizeof HOME_FOLDER > sizeof folder) return false;
    std::memcpy(folder, home, length);
    std::memcpy(folder + length, HOME_FOLDER, sizeof HOME_FOLDER);
    return readFromList(folder, name, nameLength, entry);
}

}  // namespace

bool findEntry(const char* name, Entry& entry) {
    const std::size_t nameLength = std::strlen(name);
    if (!isSafeName(name, nameLength)) return false;
    if (getauxval(AT_SECURE) == 0 &&
        (readFromList(std::getenv("TERMINFO"), name, nameLength, entry) || readFromHome(name, nameLength, entry) ||
         readFromList(std::getenv("TERMINFO_DIRS"), name, nameLength, entry)))
        return true;
    return readFromList(SYSTEM_FOLDERS, name, nameLength, entry);
}

}  // namespace terminfo
