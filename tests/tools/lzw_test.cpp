// The LZW codec: known codes and streams, round trips, and decoders fed corrupt input.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "codec_test_data.h"
#include "support/log_capture.h"
#include "tools/lzw.h"

namespace {

Bytes ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(Lzw, KnownCodesAndStreams) {
    const struct {
        const char* name;
        Bytes data;
        LzwCodes codes;
        std::int64_t width;
        Bytes stream;
    } cases[] = {
        {"ABABABA ends with the code being entered",
         ascii("ABABABA"),
         {65, 66, 256, 258},
         9,
         hexBytes("09 20 90 A0 10 20")},
        {"AAA needs nine bits for 256", ascii("AAA"), {65, 256}, 9, hexBytes("09 20 C0 00")},
        {"A", ascii("A"), {65}, 8, hexBytes("08 41")},
        {"all 255 fits eight bits", hexBytes("FF FE"), {255, 254}, 8, hexBytes("08 FF FE")},
        {"alpha-packed picture",
         hexBytes("FF 0A 14 1E 0A 14 1E"),
         {255, 10, 20, 30, 257, 30},
         9,
         hexBytes("09 7F 82 82 81 E8 08 78")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LzwUnpacked unpacked = texttolzwunpacked(c.data);
        EXPECT_EQ(unpacked.Codes, c.codes);
        EXPECT_EQ(unpacked.CodeWidth, c.width);
        EXPECT_EQ(compressLzw(c.data), c.stream);
        const Bytes packed(c.stream.begin() + 1, c.stream.end());
        EXPECT_EQ(lzwpackedtounpacked(packed, c.width), c.codes);
        EXPECT_EQ(lzwunpackedtotext(c.codes), c.data);
        EXPECT_EQ(decompressLzw(c.stream), c.data);
    }
}

// The encoder as the rules state it, with a map from byte strings to codes.
LzwCodes plainCodes(const Bytes& data) {
    std::map<std::string, std::uint32_t> dictionary;
    for (std::uint32_t byte = 0; byte < 256; ++byte)
        dictionary[std::string(1, static_cast<char>(byte))] = byte;
    std::uint32_t next = 256;
    LzwCodes codes;
    std::string phrase;
    for (const std::uint8_t byte : data) {
        const std::string extended = phrase + static_cast<char>(byte);
        if (dictionary.count(extended) != 0) {
            phrase = extended;
            continue;
        }
        codes.push_back(dictionary[phrase]);
        dictionary[extended] = next++;
        phrase = std::string(1, static_cast<char>(byte));
    }
    if (!phrase.empty()) codes.push_back(dictionary[phrase]);
    return codes;
}

TEST(Lzw, CodesMatchThePlainRulesWhileTheTableGrows) {
    const Bytes inputs[] = {randomBytes(60000, 21), randomBytes(60000, 22, 4), randomBytes(20000, 23, 2),
                            Bytes(30000, 9)};
    for (const Bytes& data : inputs) {
        EXPECT_EQ(texttolzwunpacked(data).Codes, plainCodes(data));
    }
}

TEST(Lzw, CodeWidthGrowsWithTheLargestCode) {
    // n equal bytes emit codes up to 255 + about sqrt(2n); find inputs whose largest code crosses 511.
    for (std::size_t length = 1; length < 140000; length += 997) {
        const LzwUnpacked unpacked = texttolzwunpacked(Bytes(length, 7));
        const std::uint32_t largest = *std::max_element(unpacked.Codes.begin(), unpacked.Codes.end());
        const std::int64_t expected = largest < 256 ? 8 : largest < 512 ? 9 : largest < 1024 ? 10 : 11;
        ASSERT_EQ(unpacked.CodeWidth, expected) << length;
    }
}

TEST(Lzw, EmptyInputsAndInvalidCodes) {
    const LzwUnpacked empty = texttolzwunpacked({});
    EXPECT_TRUE(empty.Codes.empty());
    EXPECT_EQ(empty.CodeWidth, 8);
    EXPECT_TRUE(compressLzw({}).empty());
    EXPECT_TRUE(lzwunpackedtopacked({}, 9).empty());
    EXPECT_TRUE(lzwunpackedtotext({}).empty());
    EXPECT_TRUE(decompressLzw({}).empty());
    EXPECT_TRUE(lzwunpackedtotext({65, 300}).empty());     // neither known nor the next code
    EXPECT_TRUE(lzwunpackedtotext({65, 66, 258}).empty()); // 257 would be next
    EXPECT_TRUE(lzwunpackedtotext({256}).empty());         // the first code must be a byte
    EXPECT_EQ(lzwunpackedtotext({65, 256, 257}), ascii("AAAAAA"));
}

TEST(Lzw, BitPackingAtEveryWidth) {
    EXPECT_EQ(lzwunpackedtopacked({0xABC, 0x123}, 12), hexBytes("AB C1 23"));
    EXPECT_EQ(lzwunpackedtopacked({0xABC, 0x123, 0xFFF}, 12), hexBytes("AB C1 23 FF F0"));
    EXPECT_EQ(lzwunpackedtopacked({0x1FF}, 8), hexBytes("FF")); // only the low W bits are written
    EXPECT_EQ(lzwunpackedtopacked({1, 0, 1}, 1), hexBytes("A0"));
    EXPECT_EQ(lzwpackedtounpacked(hexBytes("A0"), 1), (LzwCodes{1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lzwpackedtounpacked(hexBytes("AB C1 23 FF F0"), 12), (LzwCodes{0xABC, 0x123, 0xFFF}));
    EXPECT_EQ(lzwpackedtounpacked(hexBytes("12 34 56 78"), 32), (LzwCodes{0x12345678}));
    EXPECT_TRUE(lzwpackedtounpacked(hexBytes("12 34 56"), 32).empty()); // no whole code
    for (const std::int64_t width : {0, -1, 33, 64}) {
        EXPECT_TRUE(lzwunpackedtopacked({1, 2}, width).empty()) << width;
        EXPECT_TRUE(lzwpackedtounpacked(hexBytes("12 34 56 78 9A"), width).empty()) << width;
    }
    const LzwCodes codes = {0, 1, 0x7F, 0x80, 0xFFFF, 0x12345, 0xFFFFFFFF, 0x80000000, 3};
    for (std::int64_t width = 1; width <= 32; ++width) {
        SCOPED_TRACE(width);
        LzwCodes masked = codes;
        for (std::uint32_t& code : masked)
            code &= static_cast<std::uint32_t>((std::uint64_t{1} << width) - 1);
        const Bytes packed = lzwunpackedtopacked(codes, width);
        EXPECT_EQ(packed.size(), (codes.size() * width + 7) / 8);
        LzwCodes unpacked = lzwpackedtounpacked(packed, width);
        ASSERT_GE(unpacked.size(), codes.size());
        EXPECT_TRUE(
            std::all_of(unpacked.begin() + codes.size(), unpacked.end(), [](auto c) { return c == 0; }));
        unpacked.resize(codes.size());
        EXPECT_EQ(unpacked, masked);
    }
}

TEST(Lzw, RoundTrips) {
    Bytes pattern;
    for (int k = 0; k < 50000; ++k)
        appendRepeated(pattern, 1, {1, 2, 3, std::uint8_t(k % 7), std::uint8_t(k % 5)});
    const struct {
        const char* name;
        Bytes data;
    } inputs[] = {
        {"one byte", {42}},
        {"two bytes", {42, 42}},
        {"random", randomBytes(200000, 1)},
        {"random over four values", randomBytes(200000, 2, 4)},
        {"a million zeros", Bytes(1000000, 0)},
        {"a repeating pattern", pattern},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        const Bytes stream = compressLzw(input.data);
        EXPECT_EQ(decompressLzw(stream), input.data);
        const LzwUnpacked unpacked = texttolzwunpacked(input.data);
        EXPECT_EQ(lzwunpackedtotext(unpacked.Codes), input.data);
    }
}

TEST(Lzw, DecodersSurviveCorruptStreams) {
    const Bytes inputs[] = {ascii("ABABABABABABABAB to be or not to be, that is the question"),
                            randomBytes(3000, 9, 5), Bytes(4000, 0)};
    for (const Bytes& data : inputs) {
        const Bytes stream = compressLzw(data);
        for (std::size_t position = 0; position < stream.size(); ++position) {
            for (const std::uint8_t flip : {0x01, 0x10, 0x80, 0xFF}) {
                Bytes corrupt = stream;
                corrupt[position] ^= flip;
                const Bytes decoded = decompressLzw(corrupt, 1u << 20);
                EXPECT_LE(decoded.size(), 1u << 20);
            }
        }
        // A cut stream decodes to a beginning of the data: LZW decodes code by code.
        for (std::size_t length = 0; length < stream.size(); ++length) {
            const Bytes truncated(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
            const Bytes decoded = decompressLzw(truncated);
            ASSERT_LE(decoded.size(), data.size());
            EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), data.begin())) << length;
        }
    }
}

TEST(Lzw, StoredWidthsThatNoWriterProducesAreRefused) {
    for (const std::uint8_t width : {0, 1, 7, 33, 255}) {
        Bytes stream = hexBytes("20 C0 00 00 00 00 00 00");
        stream.insert(stream.begin(), width);
        EXPECT_TRUE(decompressLzw(stream).empty()) << int(width);
    }
    EXPECT_TRUE(decompressLzw(hexBytes("09")).empty()); // a width and no codes
}

TEST(Lzw, DecodedSizeIsBoundedBeforeAnythingIsAllocated) {
    // Codes 65, 256, 257, ... each one byte longer than the last: n codes decode to about n^2 / 2 bytes.
    LzwCodes codes = {65};
    for (std::uint32_t code = 256; code < 256 + 100000; ++code) codes.push_back(code);
    EXPECT_TRUE(lzwunpackedtotext(codes).empty()); // about 5 * 10^9 bytes, over the default limit
    EXPECT_TRUE(lzwunpackedtotext(codes, 1000).empty());
    codes.resize(45);
    EXPECT_EQ(lzwunpackedtotext(codes, 45 * 46 / 2), Bytes(45 * 46 / 2, 65));
    EXPECT_TRUE(lzwunpackedtotext(codes, 45 * 46 / 2 - 1).empty());
    EXPECT_TRUE(lzwunpackedtotext({65}, 0).empty()); // the first code's byte counts too
    EXPECT_EQ(lzwunpackedtotext({65}, 1), Bytes{65});

    Bytes stream = {17};
    const Bytes packed = lzwunpackedtopacked(LzwCodes(codes.begin(), codes.end()), 17);
    stream.insert(stream.end(), packed.begin(), packed.end());
    EXPECT_EQ(decompressLzw(stream).size(), 45u * 46 / 2);
    EXPECT_TRUE(decompressLzw(stream, 100).empty());
}

// The clock is read every 524,288 bytes; a line comes at a reading a second or more after the last.
// The input grows until one call lasts long enough to print a line; each line's text is exact.
TEST(Lzw, ProgressLinesGiveThePercentDoneAndTheInputSize) {
    constexpr std::size_t kStride = 0x80000;
    bool printed = false;
    for (const auto& [size, sizeText] : {std::pair<std::size_t, const char*>{8000000, "8.000.000"},
                                         {32000000, "32.000.000"},
                                         {128000000, "128.000.000"},
                                         {512000000, "512.000.000"}}) {
        SCOPED_TRACE(sizeText);
        Bytes data = randomBytes(size, 3, 16);
        LogCapture log;
        const LzwUnpacked unpacked = texttolzwunpacked(data);
        std::vector<std::string> expected;
        for (std::size_t at = kStride; at < size; at += kStride)
            expected.push_back("texttolzwunpacked: " + std::to_string(at * 100 / size) + "% of " + sizeText +
                               " Bytes.");
        for (const std::string& line : log.lines()) {
            if (!line.starts_with("texttolzwunpacked:")) continue;
            EXPECT_NE(std::find(expected.begin(), expected.end(), line), expected.end()) << line;
            printed = true;
        }
        if (size == 8000000) {
            EXPECT_EQ(lzwunpackedtotext(unpacked.Codes), data);
        }
        if (printed) break;
    }
    EXPECT_TRUE(printed) << "no call lasted long enough to print a progress line";
}

} // namespace
