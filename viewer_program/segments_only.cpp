// Cuts an ELF program file down to what its loader reads: the bytes of its
// segments. The section headers and the sections no segment holds (.comment,
// .shstrtab) follow the last segment and would cost the file a page of its
// own once the read-only-after-start data ends on a page boundary.
#include <elf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

int fail(const char* path, const char* why) {
    std::fprintf(stderr, "segments_only: %s: %s\n", path, why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: segments_only PROGRAM\n");
        return 2;
    }
    const char* path = argv[1];
    std::vector<char> file;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail(path, "cannot be read");
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Elf64_Ehdr header;
    if (file.size() < sizeof header) return fail(path, "too short for an ELF header");
    std::memcpy(&header, file.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_phentsize != sizeof(Elf64_Phdr))
        return fail(path, "not a 64-bit ELF file");
    std::size_t end = header.e_phoff + std::size_t{header.e_phnum} * sizeof(Elf64_Phdr);
    if (end > file.size()) return fail(path, "its program headers pass its end");
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, file.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_offset + segment.p_filesz > file.size()) return fail(path, "a segment passes its end");
        if (segment.p_offset + segment.p_filesz > end) end = segment.p_offset + segment.p_filesz;
    }
    header.e_shoff = 0;
    header.e_shnum = 0;
    header.e_shentsize = 0;
    header.e_shstrndx = SHN_UNDEF;
    std::memcpy(file.data(), &header, sizeof header);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(end));
    if (!out.flush()) return fail(path, "cannot be written");
    return 0;
}
