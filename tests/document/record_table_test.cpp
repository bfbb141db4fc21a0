// core::seekRecord through the record table lands on the record a walk from the
// first one reaches, whatever order the records are asked for in.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/document/record_table.hpp"
#include "core/document/records.hpp"
#include "tests/pc/test_host.hpp"
#include "tests/support/documents.hpp"

namespace {

// Lines of every length a record may have, empty ones included.
std::vector<std::uint8_t> mixedLengths(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back(std::string(static_cast<std::size_t>(i * 37 % 256), 'a'));
    return testdoc::image(lines);
}

// Every record's offset in the image, by a walk from the first.
std::vector<std::size_t> walkedOffsets(const std::vector<std::uint8_t>& image, int n) {
    std::vector<std::size_t> offsets;
    std::size_t at = layout::NATIVE_RECORDS_OFFSET;
    for (int i = 0; i < n; ++i) {
        offsets.push_back(at);
        at += 1 + image[at];
    }
    return offsets;
}

// The core on an emulated PC, with a document image to be loaded into it.
struct OnThePc {
    pc::Machine machine;
    pctest::TestHost host;
    pc::Attach attach{machine, host};

    // The image in place and its header read, as at the viewer's start.
    void load(const std::vector<std::uint8_t>& image) {
        machine.setImage(image.data(), image.size(), layout::NATIVE_RECORDS_OFFSET);
        core::loadDocumentHeader();
    }
};

enum class Order { fromLast, fromFirst, shuffled };

struct TableCase {
    int lineCount;
    Order order;
};

std::string caseName(const testing::TestParamInfo<TableCase>& info) {
    static const char* const orders[] = {"FromLast", "FromFirst", "Shuffled"};
    return "Lines" + std::to_string(info.param.lineCount) + orders[static_cast<int>(info.param.order)];
}

class RecordTableSeek : public testing::TestWithParam<TableCase> {};

TEST_P(RecordTableSeek, FindsTheRecordTheWalkFinds) {
    const TableCase c = GetParam();
    const std::vector<std::uint8_t> image = mixedLengths(c.lineCount);
    const std::vector<std::size_t> offsets = walkedOffsets(image, c.lineCount);
    OnThePc pc;
    pc.load(image);
    core::resetRecordTable();

    std::vector<int> order(static_cast<std::size_t>(c.lineCount));
    for (int i = 0; i < c.lineCount; ++i) order[static_cast<std::size_t>(i)] = i + 1;
    if (c.order == Order::fromLast) std::reverse(order.begin(), order.end());
    if (c.order == Order::shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(15));
    for (const int n : order)
        ASSERT_EQ(static_cast<std::size_t>(core::seekRecord(n) - image.data()), offsets[static_cast<std::size_t>(n - 1)])
            << "record " << n;
    EXPECT_EQ(core::seekRecord(0), image.data() + offsets[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RecordTableSeek,
    testing::Values(TableCase{1, Order::fromFirst}, TableCase{1023, Order::shuffled},
                    TableCase{1024, Order::fromLast}, TableCase{1025, Order::shuffled},
                    TableCase{5000, Order::fromLast}, TableCase{65535, Order::fromFirst},
                    TableCase{65535, Order::shuffled}),
    caseName);

// A table begun for one image is not used for another.
TEST(RecordTable, StartsOverForAnotherImage) {
    const std::vector<std::uint8_t> first = mixedLengths(3000);
    const std::vector<std::uint8_t> second = testdoc::numbered(3000);
    OnThePc pc;
    pc.load(first);
    core::resetRecordTable();
    (void)core::seekRecord(3000);
    pc.load(second);
    EXPECT_EQ(static_cast<std::size_t>(core::seekRecord(2000) - second.data()), walkedOffsets(second, 3000)[1999]);
}

}  // namespace
