// The line that tells a person which rule an image breaks: one text for the
// tool, the Linux viewer, the Windows viewer and the page.
#include "documentfile/image_rules.hpp"

namespace documentfile {

namespace {

// Writes into a line of FAULT_LINE_ROOM bytes, always leaving room for its 00h.
struct LineWriter {
    char* line;
    std::size_t length = 0;

    void text(const char* words) {
        // Text that does not fit is cut silently. No 00h is written here; describeFault adds it
        // once after the last piece.
        for (; *words != '\0' && length + 1 < FAULT_LINE_ROOM; ++words) line[length++] = *words;
    }
    void number(std::size_t n) {
        // Room enough for a 64-bit number, which has at most 20 decimal digits.
        char digits[24];
        int count = 0;
        // Digits come lowest first, so 128 is held as 8, 2, 1 and then written out backwards.
        // Testing after the division lets 0 still give one digit.
        do digits[count++] = static_cast<char>('0' + n % 10);
        while ((n /= 10) != 0);
        while (count > 0 && length + 1 < FAULT_LINE_ROOM) line[length++] = digits[--count];
    }
    // As an assembler writes it: a leading 0 before a letter ("image offset 0FD3h").
    void imageOffset(std::size_t offset) {
        char digits[24];
        int count = 0;
        do digits[count++] = "0123456789ABCDEF"[offset % 16];
        while ((offset /= 16) != 0);
        text("image offset ");
        // The highest digit was stored last, and in ASCII the letters A to F lie above '9': A0h is
        // written 0A0h, while 2Ah stays as it is.
        if (digits[count - 1] > '9') text("0");
        while (count > 0 && length + 1 < FAULT_LINE_ROOM) line[length++] = digits[--count];
        text("h");
    }
    void counted(std::size_t n, const char* one, const char* many) {
        number(n);
        text(" ");
        // Only 1 takes the singular, so none left reads "0 bytes".
        text(n == 1 ? one : many);
    }
};

}  // namespace

// Each case reads the figures in the order listed beside its ImageFault value, so the check that
// fills them and the text here must change together.
std::size_t describeFault(const ImageVerdict& verdict, char (&line)[FAULT_LINE_ROOM]) {
    LineWriter out{line};
    const std::size_t* figure = verdict.figures;
    // There is no default: a fault without a case would give an empty line, the same as a sound
    // image.
    switch (verdict.fault) {
    case ImageFault::none:
        break;
    case ImageFault::recordsInHeader:
        out.text("the records start at ");
        out.imageOffset(figure[0]);
        out.text(", inside the header");
        break;
    case ImageFault::endsBeforeRecords:
        out.text("the image is ");
        out.counted(figure[0], "byte", "bytes");
        out.text(" long and ends before its records start at ");
        out.imageOffset(figure[1]);
        break;
    case ImageFault::copyNameUnended:
        out.text("the copy file name is not ended by 00h within its 11 bytes");
        break;
    case ImageFault::noLines:
        out.text("the line count is 0; a document has at least one line");
        break;
    case ImageFault::tooFewRecords:
        out.text("the line count is ");
        out.number(figure[0]);
        out.text(" but the image ends after ");
        // The second figure is the number of whole records found before the end, which may be 0.
        out.counted(figure[1], "record", "records");
        break;
    case ImageFault::recordCutShort:
        out.text("record ");
        out.number(figure[0]);
        out.text(" holds ");
        out.counted(figure[1], "byte", "bytes");
        out.text(" but the image ends after ");
        out.number(figure[2]);
        break;
    case ImageFault::recordTooWide:
        out.text("record ");
        // The first figure counts records from 1, the second is the expanded length: 66 bytes of
        // which 10 are tabs give 56 + 10 * 8 = 136.
        out.number(figure[0]);
        out.text(" expands to ");
        out.number(figure[1]);
        out.text(" bytes; the limit is ");
        out.number(EXPANSION_LIMIT);
        break;
    case ImageFault::bytesAfterRecords:
        // The verb is part of both wordings so that it agrees with the number: "1 byte follows",
        // "2 bytes follow".
        out.counted(figure[0], "byte follows", "bytes follow");
        out.text(" the last of the ");
        out.number(figure[1]);
        out.text(" records the line count gives");
        break;
    case ImageFault::unreadable:
        out.text("the image cannot be read at ");
        out.imageOffset(figure[0]);
        break;
    }
    // The writers stop at FAULT_LINE_ROOM - 1 characters, so this index is always inside the
    // array. The returned length leaves the 00h out.
    line[out.length] = '\0';
    return out.length;
}

}  // namespace documentfile
