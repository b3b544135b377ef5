// Packing pixels into bits and nibbles, and the readers that unpack them.
#include <gtest/gtest.h>

#include "codec_test_data.h"
#include "support/log_capture.h"
#include "tools/bit_packing.h"

namespace {

TEST(BitPacking, KnownAnswers) {
    const struct {
        const char* name;
        Bytes data;
        std::int64_t width;
        Bytes packed;
        std::vector<std::string> lines;
    } cases[] = {
        {"one row of ten", {15, 0, 0, 0, 0, 0, 0, 0, 15, 0}, 10, {0x80, 0x80}, {}},
        {"rows of eight, two pixels left over",
         {15, 0, 0, 0, 0, 0, 0, 0, 15, 0},
         8,
         {0x80, 0x80},
         {"binarybooltopackedbool: Appending one Byte = 128"}},
        {"empty", {}, 8, {}, {}},
        {"any non-zero byte is a set bit", {1, 2, 0, 255, 0, 0, 0, 9}, 8, {0xD1}, {}},
        {"rows of three start on fresh bytes", {1, 0, 1, 0, 1, 1}, 3, {0xA0, 0x60}, {}},
        {"width 0 packs plain groups of eight",
         {1, 1, 1, 1, 1, 1, 1, 1, 0, 1},
         0,
         {0xFF, 0x40},
         {"binarybooltopackedbool: Appending one Byte = 64"}},
        {"negative width likewise",
         {0, 0, 0},
         -5,
         {0x00},
         {"binarybooltopackedbool: Appending one Byte = 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(binarybooltopackedbool(c.data, c.width), c.packed);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

TEST(NibblePacking, KnownAnswers) {
    const struct {
        const char* name;
        Bytes data;
        std::int64_t width;
        Bytes packed;
    } cases[] = {
        {"odd row ends in a high nibble", {1, 2, 3}, 3, {0x12, 0x30}},
        {"two rows of two", {1, 2, 3, 4}, 2, {0x12, 0x34}},
        {"two odd rows", {1, 2, 3, 4, 5, 6}, 3, {0x12, 0x30, 0x45, 0x60}},
        {"only the low four bits count", {0xF1, 0x2A}, 2, {0x1A}},
        {"empty", {}, 4, {}},
        {"a lone pixel at the end without a row end is dropped", {1, 2, 3}, 4, {0x12}},
        {"an incomplete row after whole rows", {1, 2, 3}, 2, {0x12}},
        {"width 0 packs pairs", {7, 8, 9, 10}, 0, {0x78, 0x9A}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(binarynibbletopackednibble(c.data, c.width), c.packed);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(BitPacking, UnpackRebuildsPicturesOfEveryWidth) {
    for (std::int64_t width = 1; width <= 19; ++width) {
        for (std::int64_t height = 1; height <= 3; ++height) {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            Bytes bits = randomBytes(static_cast<std::size_t>(width * height), 7u * width + height, 2);
            for (std::uint8_t& pixel : bits) pixel *= 15;
            const Bytes nibbles =
                randomBytes(static_cast<std::size_t>(width * height), 11u * width + height, 16);

            const Bytes packedBits = binarybooltopackedbool(bits, width);
            ASSERT_EQ(packedBits.size(), static_cast<std::size_t>((width + 7) / 8 * height));
            EXPECT_EQ(unpackBits(packedBits, width, height), bits);

            const Bytes packedNibbles = binarynibbletopackednibble(nibbles, width);
            ASSERT_EQ(packedNibbles.size(), static_cast<std::size_t>((width + 1) / 2 * height));
            EXPECT_EQ(unpackNibbles(packedNibbles, width, height), nibbles);
        }
    }
}

TEST(BitPacking, UnpackRefusesShortInputAndBadSizes) {
    const Bytes threeRows = {0xAB, 0xCD, 0xEF};
    EXPECT_FALSE(unpackBits(threeRows, 8, 4).has_value());
    EXPECT_FALSE(unpackBits(threeRows, 9, 2).has_value()); // two bytes per row
    EXPECT_FALSE(unpackBits(threeRows, -1, 1).has_value());
    EXPECT_FALSE(unpackBits(threeRows, 8, INT64_MAX).has_value());
    EXPECT_FALSE(unpackBits(threeRows, INT64_MAX, 2).has_value());
    EXPECT_FALSE(unpackNibbles(threeRows, 3, 2).has_value()); // four bytes needed
    EXPECT_FALSE(unpackNibbles(threeRows, 2, -1).has_value());
    EXPECT_FALSE(unpackNibbles(Bytes{}, 1, 1).has_value());
    EXPECT_EQ(unpackBits(threeRows, 0, INT64_MAX), Bytes{});
    EXPECT_EQ(unpackNibbles(threeRows, 5, 0), Bytes{});
    EXPECT_EQ(unpackNibbles(threeRows, 2, 3), (Bytes{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(unpackBits(threeRows, 3, 1), (Bytes{15, 0, 15})); // extra bytes are ignored
}

} // namespace
