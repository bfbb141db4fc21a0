#include "platform/host/tty/terminfo_search.hpp"

#include <fcntl.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstdio>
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

unsigned char fileBytes[FILE_LIMIT];

bool isSafeName(const char* name, std::size_t length) {
    return length != 0 && length <= MAX_NAME && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
           std::strchr(name, '/') == nullptr && std::strchr(name, ':') == nullptr;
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

// FOLDER/N/NAME, where N is the name's first letter; nothing where that
// path would be longer than ncurses allows.
bool readFrom(const char* folder, int folderLength, const char* name, Entry& entry) {
    static char path[PATH_LIMIT];
    const int length = std::snprintf(path, sizeof path, "%.*s/%c/%s", folderLength, folder, name[0], name);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return false;
    // Not blocking: a pipe in the folder's place is no description, and no wait.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool found = readDescription(fd, entry);
    close(fd);
    return found;
}

// Each folder of a list separated by colons, in order, until one holds it.
bool readFromList(const char* list, const char* name, Entry& entry) {
    if (list == nullptr || list[0] == '\0') return false;
    for (;;) {
        const char* end = std::strchr(list, ':');
        const int length = static_cast<int>(end != nullptr ? end - list : std::strlen(list));
        if (length == 0 ? readFrom(DEFAULT_FOLDER, sizeof DEFAULT_FOLDER - 1, name, entry)
                        : readFrom(list, length, name, entry))
            return true;
        if (end == nullptr) return false;
        list = end + 1;
    }
}

// $HOME/.terminfo, as a list too: ncurses splits it at colons like the rest.
bool readFromHome(const char* name, Entry& entry) {
    static char folders[PATH_LIMIT];
    const char* home = std::getenv("HOME");
    if (home == nullptr) return false;
    const int length = std::snprintf(folders, sizeof folders, "%s/.terminfo", home);
    return length > 0 && static_cast<std::size_t>(length) < sizeof folders && readFromList(folders, name, entry);
}

}  // namespace

bool findEntry(const char* name, Entry& entry) {
    if (!isSafeName(name, std::strlen(name))) return false;
    if (getauxval(AT_SECURE) == 0 &&
        (readFromList(std::getenv("TERMINFO"), name, entry) || readFromHome(name, entry) ||
         readFromList(std::getenv("TERMINFO_DIRS"), name, entry)))
        return true;
    return readFromList(SYSTEM_FOLDERS, name, entry);
}

}  // namespace terminfo
