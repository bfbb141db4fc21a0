// The part of the C++ runtime this program needs, without exceptions: it is
// built with -fno-exceptions, and the library's own versions of these would
// bring in the unwinder, the exception objects and the demangler of the
// terminate handler, more than the rest of the viewer together. What would
// throw ends the process with a line on stderr instead: the viewer's few
// allocations are small and made at start-up.
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "selfdoc viewer: %s\n", what);
    std::abort();
}

}  // namespace

// The hooks the standard library's inline code calls where it would throw.
namespace std {
void __throw_length_error(const char* what) { fail(what); }
void __throw_logic_error(const char* what) { fail(what); }
void __throw_out_of_range(const char* what) { fail(what); }
void __throw_out_of_range_fmt(const char* what, ...) { fail(what); }
void __throw_invalid_argument(const char* what) { fail(what); }
void __throw_bad_alloc() { fail("out of memory"); }
void __throw_bad_array_new_length() { fail("out of memory"); }
void __throw_bad_function_call() { fail("an empty function was called"); }
void __throw_system_error(int) { fail("a system call of the runtime failed"); }
}  // namespace std

void* operator new(std::size_t size) {
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr) fail("out of memory");
    return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

extern "C" void __cxa_pure_virtual() { fail("a pure virtual function was called"); }
