#include "documentfile/image_rules.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace documentfile {

std::size_t expandedLength(const std::uint8_t* content, std::size_t length) {
    std::size_t expanded = length;
    for (std::size_t i = 0; i < length; ++i) expanded += content[i] == 0x09 ? TAB_WIDTH - 1 : 0;
    return expanded;
}

namespace {

constexpr std::size_t smaller(std::size_t a, std::size_t b) { return a < b ? a : b; }

ImageVerdict checkHeader(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset) {
    if (recordsOffset < layout::NATIVE_RECORDS_OFFSET) return {ImageFault::recordsInHeader, {recordsOffset}};
    if (size < recordsOffset) return {ImageFault::endsBeforeRecords, {size, recordsOffset}};
    for (std::size_t i = 0; i < layout::COPY_NAME_SIZE; ++i)
        if (image[layout::COPY_NAME_OFFSET + i] == 0) return {};
    return {ImageFault::copyNameUnended, {}};
}

// A record of at most this many bytes cannot pass the limit, tabs or not.
constexpr std::size_t ALWAYS_FITS = EXPANSION_LIMIT / TAB_WIDTH;
// The length byte and at most 255 bytes.
constexpr std::ptrdiff_t MOST_RECORD_BYTES = 256;
// Records passed on their length alone before the loop looks up again.
constexpr std::size_t FAST_RUN = 64;

#if !defined(__SSE2__)
// Without SSE2, sixteen bytes at once through GCC's and Clang's generic
// vectors: the machine's vector instructions where it has any, plain bytes elsewhere.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// Each lane 1 where the 16 bytes at `from` hold a tab.
[[gnu::always_inline]] inline Bytes16 tabLanes(const std::uint8_t* from) {
    Bytes16 bytes;
    __builtin_memcpy(&bytes, from, sizeof bytes);
    return reinterpret_cast<Bytes16>(bytes == 0x09) & 1;
}

// The lanes added up; each may hold at most 255.
[[gnu::always_inline]] inline std::size_t laneSum(Bytes16 lanes) {
    using Words2 = std::uint64_t __attribute__((vector_size(16)));
    const Words2 words = reinterpret_cast<Words2>(lanes);
    constexpr std::uint64_t EVEN_BYTES = 0x00FF00FF00FF00FFu;
    // Four 16-bit sums of byte pairs, then one multiply adds the four.
    const std::uint64_t pairs =
        (words[0] & EVEN_BYTES) + (words[0] >> 8 & EVEN_BYTES) + (words[1] & EVEN_BYTES) + (words[1] >> 8 & EVEN_BYTES);
    return static_cast<std::size_t>((pairs * 0x0001000100010001u) >> 48);
}
#endif

// The tabs in the 64 bytes at `from`. With SSE2 (every x86-64) the lanes'
// counts are added by one psadbw; elsewhere through the generic vectors.
[[gnu::always_inline]] inline std::size_t blockTabs(const std::uint8_t* from) {
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8(0x09);
    const auto* bytes = reinterpret_cast<const __m128i*>(from);
    // Each lane is -1 where it holds a tab: the four added and negated count 0 to 4.
    const __m128i a = _mm_add_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(bytes), tab),
                                   _mm_cmpeq_epi8(_mm_loadu_si128(bytes + 1), tab));
    const __m128i b = _mm_add_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(bytes + 2), tab),
                                   _mm_cmpeq_epi8(_mm_loadu_si128(bytes + 3), tab));
    const __m128i counts = _mm_sub_epi8(_mm_setzero_si128(), _mm_add_epi8(a, b));
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
#else
    return laneSum(tabLanes(from) + tabLanes(from + 16) + tabLanes(from + 32) + tabLanes(from + 48));
#endif
}

// The tabs of a stretch of the image, 64 bytes a block. Tabs are few, so the
// tabs of the blocks a record touches nearly always show that it fits, and
// only the rare record that could pass the limit is counted exactly. One
// branch-free sweep over the bytes costs far less than finding each tab.
constexpr std::size_t TAB_BLOCK = 64;
constexpr std::size_t TAB_WINDOW_BLOCKS = 256;
constexpr std::uintptr_t PREFETCH_AHEAD = 2048;  // the best of 512 to 4096 bytes, measured
struct TabBlocks {
    const std::uint8_t* start;  // block k starts at start + k * TAB_BLOCK
    const std::uint8_t* end;
    std::uint16_t before[TAB_WINDOW_BLOCKS + 1];  // tabs in the blocks before block k

    // The blocks from `from`, as far as they reach before `imageEnd`.
    void sweep(const std::uint8_t* from, const std::uint8_t* imageEnd) {
        start = from;
        end = imageEnd - from > static_cast<std::ptrdiff_t>(TAB_BLOCK * TAB_WINDOW_BLOCKS)
                  ? from + TAB_BLOCK * TAB_WINDOW_BLOCKS
                  : imageEnd;
        std::size_t tabs = 0;
        std::uint16_t* next = before;
        *next++ = 0;
        const std::uint8_t* at = from;
        for (; end - at >= static_cast<std::ptrdiff_t>(TAB_BLOCK); at += TAB_BLOCK) {
            // A long image comes from memory, not the caches, and the
            // processor's own fetching ahead stops at each 4 KB page.
            __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(at) + PREFETCH_AHEAD));
            tabs += blockTabs(at);
            *next++ = static_cast<std::uint16_t>(tabs);
        }
        if (at != end) {
            for (; at != end; ++at) tabs += *at == 0x09;
            *next = static_cast<std::uint16_t>(tabs);
        }
    }

    // At least as many tabs as [from, to) holds, which lies in the blocks.
    [[gnu::always_inline]] std::size_t mostTabs(const std::uint8_t* from, const std::uint8_t* to) const {
        return before[(static_cast<std::size_t>(to - start) + TAB_BLOCK - 1) / TAB_BLOCK] -
               before[static_cast<std::size_t>(from - start) / TAB_BLOCK];
    }

    // Whether the `length` bytes at `content`, which lie in the blocks, may
    // expand past the limit by the tabs their blocks hold.
    [[gnu::always_inline]] bool mayPassLimit(const std::uint8_t* content, std::size_t length) const {
        return length + mostTabs(content, content + length) * (TAB_WIDTH - 1) > EXPANSION_LIMIT;
    }
};

// The record table's entries as the check passes their records: every
// (1 << shift)-th record from the first.
struct TableFiller {
    core::RecordTable* table;
    std::size_t nextRecord = 1;  // the next record with an entry; 0: none

    void pass(std::size_t record, std::size_t offset) {
        if (record != nextRecord) return;
        table->offsets[table->known] = static_cast<std::uint32_t>(offset);
        ++table->known;
        nextRecord = table->known < core::RECORD_TABLE_ENTRIES ? record + (std::size_t{1} << table->shift) : 0;
    }
};

// The bytes of the image at hand: all of it for an image in memory, or a
// window of it that a reader refills as the check moves on.
struct Window {
    const std::uint8_t* bytes;  // the image's byte at `offset`
    std::size_t offset;
    const std::uint8_t* end;  // of the bytes at hand
    bool last;                // they run to the image's end

    std::size_t offsetOf(const std::uint8_t* at) const { return offset + static_cast<std::size_t>(at - bytes); }
};

// The window over an image that a source reads: the check's own buffer, which
// always holds at least the whole record at the check's position.
struct WindowReader {
    const ImageSource& source;
    std::size_t size;
    std::uint8_t buffer[READ_PIECE + MOST_RECORD_BYTES];  // left unset: it is only ever read after a read

    WindowReader(const ImageSource& from, std::size_t imageSize) : source(from), size(imageSize) {}

    // The bytes from image offset `from`, after the `kept` already at the
    // buffer's start; false when the source cannot read them.
    bool read(Window& window, std::size_t from, std::size_t kept) {
        const std::size_t wanted = smaller(sizeof buffer - kept, size - from - kept);
        if (!source.read(buffer + kept, wanted, from + kept, source.context)) return false;
        window = Window{buffer, from, buffer + kept + wanted, from + kept + wanted == size};
        return true;
    }

    // Moves what is left from `at`, less than a record, to the buffer's start
    // and reads on after it.
    bool readOn(Window& window, const std::uint8_t*& at) {
        const std::size_t from = window.offsetOf(at);
        const auto kept = static_cast<std::size_t>(window.end - at);
        for (std::size_t i = 0; i < kept; ++i) buffer[i] = at[i];  // less than a record
        at = buffer;
        return read(window, from, kept);
    }
};

// The records' checks, from the first record in `window` (refilled by
// `reader`, when there is one) to the image's end.
ImageVerdict checkRecords(Window window, WindowReader* reader, std::size_t size, std::size_t recordsOffset,
                    core::RecordTable* table) {
    const std::size_t lineCount =
        window.bytes[layout::LINE_COUNT_OFFSET] | (window.bytes[layout::LINE_COUNT_OFFSET + 1] << 8);
    if (lineCount == 0) return {ImageFault::noLines, {}};

    TableFiller filler{table, table != nullptr ? 1u : 0u};
    if (table != nullptr) {
        table->shift = core::recordTableShift(static_cast<std::uint16_t>(lineCount));
        table->known = 0;
    }
    // Positions as pointers: the loop is the check's whole cost on a long image.
    const std::uint8_t* at = window.bytes + recordsOffset;
    TabBlocks blocks;
    blocks.sweep(at, window.end);
    for (std::size_t record = 1; record <= lineCount; ++record) {
        // Most records lie whole inside the swept blocks, well before the
        // window's end, and their blocks hold too few tabs to matter: such a
        // record needs only its length. A record is at most 256 bytes.
        const std::uint8_t* const fastEnd =
            blocks.end - blocks.start > MOST_RECORD_BYTES ? blocks.end - MOST_RECORD_BYTES : blocks.start;
        std::size_t fastUntil = smaller(lineCount + 1, record + FAST_RUN);
        if (filler.nextRecord != 0) fastUntil = smaller(fastUntil, filler.nextRecord);
        for (; record < fastUntil && at < fastEnd; ++record) {
            const std::size_t length = *at;
            // A short record is asked too: a branch on its length would be
            // mispredicted at every short line, and the full checks pass it.
            if (blocks.mayPassLimit(at + 1, length)) break;
            at += 1 + length;
        }
        if (record > lineCount) break;
        // The window holds the whole of this record, or runs to the image's end.
        if (!window.last && window.end - at < MOST_RECORD_BYTES) {
            if (!reader->readOn(window, at)) return {ImageFault::unreadable, {window.offsetOf(window.end)}};
            blocks.sweep(at, window.end);
        }
        // Every check for this one: near an end, with a table entry, or with tabs to count.
        if (at == window.end)
            return {ImageFault::tooFewRecords, {lineCount, record - 1}};
        const std::size_t length = *at;
        const std::uint8_t* content = at + 1;
        if (length > static_cast<std::size_t>(window.end - content))
            return {ImageFault::recordCutShort, {record, length, static_cast<std::size_t>(window.end - content)}};
        if (length > ALWAYS_FITS) {
            // Swept again from a record that runs past the blocks: they
            // always hold the record asked about.
            if (content + length > blocks.end) blocks.sweep(content, window.end);
            if (blocks.mayPassLimit(content, length)) {
                const std::size_t expanded = expandedLength(content, length);
                if (expanded > EXPANSION_LIMIT) return {ImageFault::recordTooWide, {record, expanded}};
            }
        }
        filler.pass(record, window.offsetOf(at) - recordsOffset);
        at = content + length;
    }
    if (window.offsetOf(at) != size) return {ImageFault::bytesAfterRecords, {size - window.offsetOf(at), lineCount}};
    return {};
}

}  // namespace

ImageVerdict checkImageRules(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset,
                             core::RecordTable* table) {
    const ImageVerdict header = checkHeader(image, size, recordsOffset);
    if (!header.sound()) return header;
    if (table != nullptr) table->firstRecord = image + recordsOffset;
    return checkRecords(Window{image, 0, image + size, true}, nullptr, size, recordsOffset, table);
}

ImageVerdict checkImageRules(const ImageSource& source, std::size_t size, std::size_t recordsOffset,
                             core::RecordTable* table) {
    WindowReader reader(source, size);
    Window window{};
    if (!reader.read(window, 0, 0)) return {ImageFault::unreadable, {0}};
    // The header lies in the first piece: the buffer holds more than it.
    const ImageVerdict header = checkHeader(window.bytes, size, recordsOffset);
    if (!header.sound()) return header;
    return checkRecords(window, &reader, size, recordsOffset, table);
}

}  // namespace documentfile
