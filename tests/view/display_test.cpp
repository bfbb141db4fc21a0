// Which video memory the viewer chooses: the EGA information call when an EGA
// BIOS answers, the equipment list otherwise.
#include <gtest/gtest.h>

#include "core/state/options.hpp"
#include "platform/pc/machine.hpp"
#include "platform/pc/viewer_run.hpp"
#include "tests/support/documents.hpp"

namespace {

class NoInput : public pc::Host {
public:
    bool waitForInput(pc::Machine&) override { return false; }
};

struct DisplayCase {
    const char* name;
    pc::Display display;
    std::uint16_t segment;
    std::uint8_t clearAttr;  // of the start-up clear: normalAttr on colour, 07h on mono
};

class Display : public testing::TestWithParam<DisplayCase> {};

TEST_P(Display, ChoosesTheSegmentAndPreparesTheScreen) {
    const DisplayCase& c = GetParam();
    std::vector<std::uint8_t> image = testdoc::image({"first line"});
    pc::Machine machine(c.display);
    machine.setImage(image.data(), image.size(), layout::NATIVE_RECORDS_OFFSET);
    NoInput host;
    pc::RunOutcome outcome = pc::runViewerOn(machine, host).outcome;
    ASSERT_FALSE(outcome.ended);
    EXPECT_EQ(core::videoSegment, c.segment);
    EXPECT_EQ(machine.charAt(0, 0), 'f');
    EXPECT_EQ(machine.attrAt(0, 0), c.clearAttr == 0x07 ? 0x07 : 0x1B);
    EXPECT_EQ(machine.attrAt(24, 79), c.clearAttr);
    // Blinking goes off through the mode port, which only a CGA has.
    EXPECT_EQ(machine.blink(), c.display != pc::Display::CgaColour);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Display,
    testing::Values(DisplayCase{"EgaColour", pc::Display::EgaColour, 0xB800, 0x1B},
                    DisplayCase{"EgaMono", pc::Display::EgaMono, 0xB000, 0x07},
                    DisplayCase{"CgaColour", pc::Display::CgaColour, 0xB800, 0x1B},
                    DisplayCase{"Mda", pc::Display::Mda, 0xB000, 0x07}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
