#pragma once
// The image's rules (image_rules.hpp) as the tool's steps give their
// failures: a Status with the fault's line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "documentfile/result.hpp"
#include "documentfile/image_rules.hpp"

namespace documentfile {

// The header fits the image, lineCount is at least 1 and equals the records
// present, the records fill the image to its very end, every expansion is at
// most 128 bytes and the copy file name ends in 00h within its 11 bytes.
Status checkImage(const std::vector<std::uint8_t>& image, std::size_t recordsOffset);

// The same checks on `size` bytes at `image`, in one pass over the records;
// `table`, when given, is filled with where the records it keeps start (then
// offerRecordTable).
Status checkImage(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset,
                  core::RecordTable* table = nullptr);

// The same checks on the `size` bytes that `source` reads, a piece at a time
// into the check's own buffer (READ_PIECE bytes): a mapped image is checked
// without its pages being mapped, so the viewer maps only those it shows.
// The table's offsets are from the first record; its firstRecord, where
// those records are to be read, is the caller's to set.
Status checkImage(const ImageSource& source, std::size_t size, std::size_t recordsOffset,
                  core::RecordTable* table = nullptr);

}  // namespace documentfile
