// Which hardware decoder libmpv is allowed for the graphics drivers a machine has.
#include <gtest/gtest.h>

#include "playback/hardware_decoding.h"

namespace lumeq {
namespace {

struct DriversCase {
    std::vector<std::string> drivers;
    const char* decoder;
};

class HardwareDecoderTest : public testing::TestWithParam<DriversCase> {};

TEST_P(HardwareDecoderTest, AsksOnlyForADecoderTheDriversOffer) {
    EXPECT_EQ(hardwareDecoder(GetParam().drivers), GetParam().decoder);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, HardwareDecoderTest,
    testing::Values(DriversCase{{}, "no"},
                    DriversCase{{"virtio_gpu"}, "no"},
                    DriversCase{{"vgem", "nouveau"}, "no"},
                    DriversCase{{"i915"}, "vaapi-copy"},
                    DriversCase{{"amdgpu"}, "vaapi-copy"},
                    DriversCase{{"nvidia"}, "nvdec-copy"},
                    // A laptop with both: the integrated GPU decodes.
                    DriversCase{{"nvidia", "i915"}, "vaapi-copy"}));

}  // namespace
}  // namespace lumeq
