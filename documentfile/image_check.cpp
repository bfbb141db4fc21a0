/*
 * Gives the verdicts of checkImageRules as a Status: each overload passes its arguments on and
 * hands the result to statusOf, the vector one through the pointer one and without a record table.
 */
#include "documentfile/image_check.hpp"

namespace documentfile {

namespace {

Status statusOf(const ImageVerdict& verdict) {
    if (verdict.sound()) return {};
    // describeFault takes a reference to an array of exactly this size.
    char line[FAULT_LINE_ROOM];
    describeFault(verdict, line);
    return refused(line);
}

}  // namespace

Status checkImage(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    return checkImage(image.data(), image.size(), recordsOffset);
}

Status checkImage(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset, core::RecordTable* table) {
    return statusOf(checkImageRules(image, size, recordsOffset, table));
}

Status checkImage(const ImageSource& source, std::size_t size, std::size_t recordsOffset, core::RecordTable* table) {
    return statusOf(checkImageRules(source, size, recordsOffset, table));
}

}  // namespace documentfile
