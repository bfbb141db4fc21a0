// The viewer says what glibc says of an error, as the selfdoc tool and the
// system's own programs do, where musl words it otherwise: for the errors
// its own file, the print spool and the text copy can meet. The link routes
// strerror here (--wrap); musl's text serves the rest.
#include <cerrno>
#include <cstring>

extern "C" char* __real_strerror(int error);

extern "C" char* __wrap_strerror(int error) {
    const char* text = nullptr;
    switch (error) {
    case EIO: text = "Input/output error"; break;
    case ECHILD: text = "No child processes"; break;
    case ENOMEM: text = "Cannot allocate memory"; break;
    case EBUSY: text = "Device or resource busy"; break;
    case EMFILE: text = "Too many open files"; break;
    case ENAMETOOLONG: text = "File name too long"; break;
    case ELOOP: text = "Too many levels of symbolic links"; break;
    case EOVERFLOW: text = "Value too large for defined data type"; break;
    case EDQUOT: text = "Disk quota exceeded"; break;
    default: return __real_strerror(error);
    }
    return const_cast<char*>(text);
}
