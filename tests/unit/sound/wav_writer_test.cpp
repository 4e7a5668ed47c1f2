// WAV files: the header fields players rely on, and failures that leave nothing behind.
#include "frontend/common/wav_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/scratch_dir.h"

namespace {

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned first, since a byte of 0x80 or more shifted left by 24
    // does not fit a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8;
}
std::string tag(const std::vector<uint8_t>& b, size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(WavWriter, HeaderDescribesMono16BitPcm) {
    const auto b = wav_bytes({1, -2, 0x1234}, 48000);
    // A 44-byte header and three samples of two bytes; asserted first because the readers used
    // below index without bounds checks.
    ASSERT_EQ(b.size(), 44u + 6u);
    EXPECT_EQ(tag(b, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: 50 - 8 = 42.
    EXPECT_EQ(le32(b, 4), b.size() - 8);
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(le16(b, 20), 1);  // PCM
    EXPECT_EQ(le16(b, 22), 1);  // channels
    EXPECT_EQ(le32(b, 24), 48000u);
    EXPECT_EQ(le32(b, 28), 96000u);  // bytes per second
    EXPECT_EQ(le16(b, 32), 2);       // block align
    EXPECT_EQ(le16(b, 34), 16);      // bits
    EXPECT_EQ(tag(b, 36), "data");
    EXPECT_EQ(le32(b, 40), 6u);
    EXPECT_EQ(le16(b, 44), 1);
    // This is -2 in two's complement, stored low byte first as FE FF.
    EXPECT_EQ(le16(b, 46), 0xFFFE);
    EXPECT_EQ(le16(b, 48), 0x1234);
}

TEST(WavWriter, WritesAndReplacesAFile) {
    ScratchDir dir;
    const auto path = dir.path() / "out.wav";
    std::string error;
    ASSERT_TRUE(wav_write(path, {5, 6, 7, 8}, 48000, error)) << error;
    // One sample replaces four, 46 bytes after 52, so a leftover tail of the longer file would
    // break the comparison.
    ASSERT_TRUE(wav_write(path, {9}, 48000, error)) << error;
    std::ifstream f(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
    EXPECT_EQ(bytes, wav_bytes({9}, 48000));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(WavWriter, UnwritablePlacesFailWithAReasonAndLeaveNothing) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "taken");
    // Two different failures: a parent directory that does not exist, and a target name already
    // held by a directory.
    for (const auto& path : {dir.path() / "missing" / "out.wav", dir.path() / "taken"}) {
        std::string error;
        EXPECT_FALSE(wav_write(path, {1, 2}, 48000, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "taken.tmp"));
}

}  // namespace
