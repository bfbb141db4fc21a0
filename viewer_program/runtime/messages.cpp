#include "viewer_program/runtime/messages.hpp"

namespace vrt {

namespace {

// Each text follows a byte of 0x80 plus its number (all below 128; text bytes
// are ASCII, below 0x80), the first being the start of the text for a number
// without one. One string, without a pointer per text, which the program
// would have to relocate at start.
const char texts[] =
    "\x80" "Unknown error "
    "\x81" "Operation not permitted"  // EPERM
    "\x82" "No such file or directory"  // ENOENT
    "\x83" "No such process"  // ESRCH
    "\x84" "Interrupted system call"  // EINTR
    "\x85" "Input/output error"  // EIO
    "\x86" "No such device or address"  // ENXIO
    "\x87" "Argument list too long"  // E2BIG
    "\x88" "Exec format error"  // ENOEXEC
    "\x89" "Bad file descriptor"  // EBADF
    "\x8a" "No child processes"  // ECHILD
    "\x8b" "Resource temporarily unavailable"  // EAGAIN
    "\x8c" "Cannot allocate memory"  // ENOMEM
    "\x8d" "Permission denied"  // EACCES
    "\x8e" "Bad address"  // EFAULT
    "\x90" "Device or resource busy"  // EBUSY
    "\x91" "File exists"  // EEXIST
    "\x92" "Invalid cross-device link"  // EXDEV
    "\x93" "No such device"  // ENODEV
    "\x94" "Not a directory"  // ENOTDIR
    "\x95" "Is a directory"  // EISDIR
    "\x96" "Invalid argument"  // EINVAL
    "\x97" "Too many open files in system"  // ENFILE
    "\x98" "Too many open files"  // EMFILE
    "\x99" "Inappropriate ioctl for device"  // ENOTTY
    "\x9a" "Text file busy"  // ETXTBSY
    "\x9b" "File too large"  // EFBIG
    "\x9c" "No space left on device"  // ENOSPC
    "\x9d" "Illegal seek"  // ESPIPE
    "\x9e" "Read-only file system"  // EROFS
    "\x9f" "Too many links"  // EMLINK
    "\xa0" "Broken pipe"  // EPIPE
    "\xa4" "File name too long"  // ENAMETOOLONG
    "\xa6" "Function not implemented"  // ENOSYS
    "\xa7" "Directory not empty"  // ENOTEMPTY
    "\xa8" "Too many levels of symbolic links"  // ELOOP
    "\xcb" "Value too large for defined data type"  // EOVERFLOW
    "\xd4" "Invalid or incomplete multibyte or wide character"  // EILSEQ
    "\xdf" "Operation not supported"  // EOPNOTSUPP
    "\xee" "Connection timed out"  // ETIMEDOUT
    "\xf4" "Stale file handle"  // ESTALE
    "\xfa" "Disk quota exceeded"  // EDQUOT
    ;

// The text is made at the end of this buffer, which is as long as the longest
// text and its NUL: the last byte, never written, is that NUL.
char text[50];

}  // namespace

char* errorText(int number) {
    const char* start = texts;
    if (number > 0 && number < 0x80) {
        for (const char* p = texts; *p != 0; ++p)
            if (*p == static_cast<char>(number | 0x80)) start = p;
    }
    const char* end = start;
    while (*++end > 0) {
    }
    char* out = text + sizeof text - 1;
    if (start == texts) {
        unsigned magnitude = number < 0 ? 0u - number : number;
        do *--out = static_cast<char>('0' + magnitude % 10);
        while ((magnitude /= 10) != 0);
        if (number < 0) *--out = '-';
    }
    while (end != start + 1) *--out = *--end;
    return out;
}

}  // namespace vrt
