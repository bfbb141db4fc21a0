#include "viewer_program/libc/messages.hpp"

namespace libc {

namespace {

// The texts in one string, without a pointer to each, which the program would
// have to relocate at start. Each item follows a byte of 0x80 plus its error
// number (all below 128); text bytes are ASCII, from ' ' to '~'. Items of
// number 0 are pieces the others share: a byte from 1 to 31 in a text stands
// for the text of that item of number 0, counted from 0, which is the start
// of the text for a number without one. The pieces were chosen by greed, the
// one saving most bytes first; each line's comment is its text in full.
const char texts[] =
    "\200Unknown\015 "  // the start for any other number: "Unknown error "
    "\200To\032many "  // 1: "Too many "
    "\200 fi\013"  // 2: " file"
    "\200irect\007y"  // 3: "irectory"
    "\200devi\030"  // 4: "device"
    "\200N\032such"  // 5: "No such"
    "\200ti\020 n\022"  // 6: "tion not "
    "\200or"  // 7: "or"
    "\200 to\032l"  // 8: " too l"
    "\200Inv\034id "  // 9: "Invalid "
    "\200te"  // 10: "te"
    "\200le"  // 11: "le"
    "\200 sys\012m"  // 12: " system"
    "\200 err\007"  // 13: " error"
    "\200 pro\030ss"  // 14: " process"
    "\200 address"  // 15: " address"
    "\200on"  // 16: "on"
    "\200esour\030 "  // 17: "esource "
    "\200ot "  // 18: "ot "
    "\200 d"  // 19: " d"
    "\200pe"  // 20: "pe"
    "\200link"  // 21: "link"
    "\200rgu\033nt"  // 22: "rgument"
    "\200\001o\024n\002s"  // 23: "Too many open files"
    "\200ce"  // 24: "ce"
    "\200Fi\013"  // 25: "File"
    "\200o "  // 26: "o "
    "\200me"  // 27: "me"
    "\200al"  // 28: "al"
    "\200 f\007"  // 29: " for"
    "\200O\024ra\006"  // 30: "Operation not "
    "\200\010arge"  // 31: " too large"
    "\201\036\024rmit\012d"  // EPERM: Operation not permitted
    "\202\005\002 \007\023\003"  // ENOENT: No such file or directory
    "\203\005\016"  // ESRCH: No such process
    "\204In\012rrup\012d\014 c\034l"  // EINTR: Interrupted system call
    "\205Input/output\015"  // EIO: Input/output error
    "\206\005 \004 \007\017"  // ENXIO: No such device or address
    "\207A\026 list\010\020g"  // E2BIG: Argument list too long
    "\210Exec\035mat\015"  // ENOEXEC: Exec format error
    "\211Bad\002\023escript\007"  // EBADF: Bad file descriptor
    "\212N\032child\016es"  // ECHILD: No child processes
    "\213R\021\012mp\007arily unavailab\013"  // EAGAIN: Resource temporarily unavailable
    "\214Cann\022\034loca\012 \033m\007y"  // ENOMEM: Cannot allocate memory
    "\215Permissi\020\023enied"  // EACCES: Permission denied
    "\216Bad\017"  // EFAULT: Bad address
    "\220Devi\030 \007 r\021busy"  // EBUSY: Device or resource busy
    "\221\031 exists"  // EEXIST: File exists
    "\222\011cross-\004 \025"  // EXDEV: Invalid cross-device link
    "\223\005 \004"  // ENODEV: No such device
    "\224N\022a\023\003"  // ENOTDIR: Not a directory
    "\225Is a\023\003"  // EISDIR: Is a directory
    "\226\011a\026"  // EINVAL: Invalid argument
    "\227\027 in\014"  // ENFILE: Too many open files in system
    "\230\027"  // EMFILE: Too many open files
    "\231Inappropria\012 ioctl\035 \004"  // ENOTTY: Inappropriate ioctl for device
    "\232Text\002 busy"  // ETXTBSY: Text file busy
    "\233\031\037"  // EFBIG: File too large
    "\234N\032spa\030 \013ft \020 \004"  // ENOSPC: No space left on device
    "\235Il\013g\034 seek"  // ESPIPE: Illegal seek
    "\236Read-\020ly\002\014"  // EROFS: Read-only file system
    "\237\001\025s"  // EMLINK: Too many links
    "\240Broken pi\024"  // EPIPE: Broken pipe
    "\244\031 na\033\010\020g"  // ENAMETOOLONG: File name too long
    "\246Func\006imp\013\033n\012d"  // ENOSYS: Function not implemented
    "\247D\003 n\022empty"  // ENOTEMPTY: Directory not empty
    "\250\001\013vels of symbolic \025s"  // ELOOP: Too many levels of symbolic links
    "\313V\034ue\037\035\023efined\023ata ty\024"  // EOVERFLOW: Value too large for defined data type
    "\324\011\007 incomp\013\012 multiby\012 \007 wide charac\012r"  // EILSEQ: Invalid or incomplete multibyte or wide character
    "\337\036supp\007\012d"  // EOPNOTSUPP: Operation not supported
    "\356C\020necti\020 ti\033d out"  // ETIMEDOUT: Connection timed out
    "\364Sta\013\002 hand\013"  // ESTALE: Stale file handle
    "\372Disk quota ex\030eded"  // EDQUOT: Disk quota exceeded
    ;

// The text is made backwards from the end of this buffer, which is as long as
// the longest text and its NUL: the last byte, never written, is that NUL.
char text[50];

// Writes the text of the item at `item` (its number's byte) before `out`,
// giving where it starts.
char* emitBefore(const char* item, char* out) {
    const char* end = item;
    while (*++end > 0) {
    }
    while (--end != item) {
        char byte = *end;
        if (byte >= ' ') {
            *--out = byte;
            continue;
        }
        const char* piece = texts;
        for (int skip = byte; *piece != '\x80' || skip-- != 0;) ++piece;
        out = emitBefore(piece, out);
    }
    return out;
}

}  // namespace

char* errorText(int number) {
    const char* item = texts;
    if (number > 0 && number < 0x80) {
        for (const char* p = texts; *p != 0; ++p)
            if (*p == static_cast<char>(number | 0x80)) item = p;
    }
    char* out = text + sizeof text - 1;
    if (item == texts) {
        unsigned magnitude = number < 0 ? 0u - number : number;
        do *--out = static_cast<char>('0' + magnitude % 10);
        while ((magnitude /= 10) != 0);
        if (number < 0) *--out = '-';
    }
    return emitBefore(item, out);
}

}  // namespace libc
