// The run-length encoders against known streams and log lines, and round trips through the reader.
#include <gtest/gtest.h>

#include <functional>

#include "codec_test_data.h"
#include "support/log_capture.h"
#include "tools/run_length.h"
#include "tools/run_length_internal.h"

namespace {

using Encoder = std::function<Bytes(const Bytes&)>;

// Pairs an encoder with its unit size in bytes; kCodecs lists all four so the round-trip tests
// cover each one.
struct Codec {
    const char* name;
    Encoder encode;
    int unitBytes;
};

const Codec kCodecs[] = {
    {"binary8torle", binary8torle, 1},
    {"binary16torle", binary16torle, 2},
    {"binary24torle", binary24torle, 3},
    {"binary32torle", binary32torle, 4},
};

Bytes concat(std::initializer_list<Bytes> pieces) {
    Bytes all;
    for (const Bytes& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

Bytes repeated(std::size_t count, std::uint8_t value) {
    return Bytes(count, value);
}

// Every byte value once, then 0 twice more, so 0 is the most frequent value and 1 to 255 tie; the
// expected output shows the lowest tied value, 1, chosen as the marker.
Bytes allByteValuesThenTwoZeros() {
    Bytes data;
    for (int value = 0; value < 256; ++value) data.push_back(static_cast<std::uint8_t>(value));
    data.push_back(0);
    data.push_back(0);
    return data;
}

// Inputs of fewer than four units, or not a whole number of units, come back unchanged. Otherwise
// the stream starts with the marker unit. A run is the marker, a count byte up to 239 and the
// value. Count byte F0 is followed by a two-byte count and F1 by a four-byte count. binary24torle
// always logs its size. The marker and its occurrences are logged in decimal for 16-bit units and
// as $hex for 24- and 32-bit units.
TEST(RunLength, KnownStreamsAndLogLines) {
    // Marker 01, literal 00, then "01 01" (marker with count 1) for the single 1, then 02 to FF
    // and the two zeros, written literally because a run of two is short.
    Bytes allValuesEncoded = {0x01, 0x00, 0x01, 0x01};
    for (int value = 2; value < 256; ++value) allValuesEncoded.push_back(static_cast<std::uint8_t>(value));
    allValuesEncoded.push_back(0);
    allValuesEncoded.push_back(0);

    const struct {
        const char* name;
        Encoder encode;
        Bytes input;
        Bytes output;
        std::vector<std::string> lines;
    } cases[] = {
        {"8: three bytes stay", binary8torle, hexBytes("01 01 01"), hexBytes("01 01 01"), {}},
        {"8: four equal bytes", binary8torle, hexBytes("07 07 07 07"), hexBytes("00 00 04 07"), {}},
        {"8: least frequent byte is the marker",
         binary8torle,
         allByteValuesThenTwoZeros(),
         allValuesEncoded,
         {}},
        {"8: run of 239", binary8torle, repeated(239, 9), hexBytes("00 00 EF 09"), {}},
        {"8: run of 240", binary8torle, repeated(240, 9), hexBytes("00 00 F0 00 F0 09"), {}},
        {"8: run of 65535", binary8torle, repeated(65535, 9), hexBytes("00 00 F0 FF FF 09"), {}},
        {"8: run of 65536", binary8torle, repeated(65536, 9), hexBytes("00 00 F1 00 01 00 00 09"), {}},
        {"8: short runs are literal",
         binary8torle,
         hexBytes("05 05 05 06 07 07"),
         hexBytes("00 05 05 05 06 07 07"),
         {}},
        {"16: six bytes stay",
         binary16torle,
         hexBytes("01 02 03 04 05 06"),
         hexBytes("01 02 03 04 05 06"),
         {}},
        {"16: nine bytes stay", binary16torle, repeated(9, 1), repeated(9, 1), {}},
        {"16: four zero units",
         binary16torle,
         repeated(8, 0),
         hexBytes("00 01 00 01 04 00 00"),
         {"binary16torle: 0 elements found: 1."}},
        {"24: fifteen bytes, five units",
         binary24torle,
         hexBytes("00 00 01 00 00 02 00 00 03 00 00 04 00 00 05"),
         hexBytes("00 01 55 00 00 01 00 00 02 00 00 03 00 00 04 00 00 05"),
         {"binary24torle: Size 15 bytes.", "binary24torle: 0 elements found: $0001."}},
        {"24: sixteen bytes stay",
         binary24torle,
         repeated(16, 3),
         repeated(16, 3),
         {"binary24torle: Size 16 bytes."}},
        {"24: nine bytes stay",
         binary24torle,
         repeated(9, 3),
         repeated(9, 3),
         {"binary24torle: Size 9 bytes."}},
        {"24: marker pair in hex",
         binary24torle,
         concat({hexBytes("00 00 00"), repeated(12, 0x11)}),
         hexBytes("00 01 55 00 00 00 00 01 55 04 11 11 11"),
         {"binary24torle: Size 15 bytes.", "binary24torle: 0 elements found: $0001."}},
        {"32: sixteen bytes of FF",
         binary32torle,
         repeated(16, 0xFF),
         hexBytes("55 00 00 55 55 00 00 55 04 FF FF FF FF"),
         {"binary32torle: 0 elements found: $0000."}},
        {"32: twelve bytes stay", binary32torle, repeated(12, 1), repeated(12, 1), {}},
        {"32: eighteen bytes stay", binary32torle, repeated(18, 1), repeated(18, 1), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps log lines from different cases apart.
        LogCapture log;
        EXPECT_EQ(c.encode(c.input), c.output);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

// For four-byte units the marker pair is taken from bytes two and three. With pairs 00 01 and 00
// 00 in use, 00 02 is the lowest unused, and the marker unit is written as 55 00 02 55.
TEST(RunLength, MarkerPairCountedAtTheSecondAndThirdByteOfFourByteUnits) {
    // Every unit's middle pair is 00 00 except one 00 01, so 00 02 is the first unused pair.
    const Bytes data = concat({hexBytes("AA 00 01 BB"), repeated(16, 0)});
    LogCapture log;
    const Bytes encoded = binary32torle(data);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"binary32torle: 0 elements found: $0002."});
    EXPECT_EQ(encoded, hexBytes("55 00 02 55 AA 00 01 BB 55 00 02 55 04 00 00 00 00"));
}

// 0000 occurs twice and every other value once, so 0001 is the lowest least-frequent value and
// becomes the marker. Its single occurrence is written as "00 01 01", marker plus count 1, which
// logs one appended element.
TEST(RunLength, ShortRunsOfTheMarkerItselfAreEscapedAndLogged) {
    // All 65,536 two-byte values once, then 0 again: 1 is the least frequent value and occurs once.
    Bytes data;
    for (int value = 0; value < 65536; ++value)
        appendRepeated(data, 1, {std::uint8_t(value >> 8), std::uint8_t(value)});
    appendRepeated(data, 1, {0, 0});
    LogCapture log;
    const Bytes encoded = binary16torle(data);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"binary16torle: 1 elements found: 1.",
                                                     "binary16torle: 1 elements appended."}));
    ASSERT_GE(encoded.size(), 7u);
    EXPECT_EQ(Bytes(encoded.begin(), encoded.begin() + 7), hexBytes("00 01 00 00 00 01 01"));
    // The decoder must rebuild the exact input, escaped marker included.
    EXPECT_EQ(decodeRunLength(encoded, 2, data.size()), data);
}

// Every value of the codec's candidates occurs at least seven times, apart from the marker's, whose
// units appear in separate runs of 1, 2 and 3.
Bytes dataWithMarkerRuns(int unitBytes, std::uint8_t markerHigh, std::uint8_t markerLow) {
    const auto unitFor = [&](int high, int low) {
        switch (unitBytes) {
        case 1:
            return Bytes{std::uint8_t(low)};
        case 2:
            return Bytes{std::uint8_t(high), std::uint8_t(low)};
        case 3:
            return Bytes{std::uint8_t(high), std::uint8_t(low), 0x55};
        default:
            return Bytes{0x55, std::uint8_t(high), std::uint8_t(low), 0x55};
        }
    };
    const int highValues = unitBytes == 1 ? 1 : 256;
    const int highMarker = unitBytes == 1 ? 0 : markerHigh;
    Bytes data;
    for (int round = 0; round < 7; ++round) {
        for (int high = 0; high < highValues; ++high) {
            for (int low = 0; low < 256; ++low) {
                if (high == highMarker && low == markerLow) continue;
                const Bytes unit = unitFor(high, low);
                data.insert(data.end(), unit.begin(), unit.end());
            }
            // In rounds 0 to 2 the marker is appended round + 1 times after its high block; the
            // next unit differs, so the three runs stay separate.
            if (round < 3 && high == highMarker) {
                const Bytes marker = unitFor(highMarker, markerLow);
                for (int copy = 0; copy <= round; ++copy)
                    data.insert(data.end(), marker.begin(), marker.end());
            }
        }
    }
    return data;
}

TEST(RunLength, RoundTripsWhereTheMarkerOccursInRunsOfOneToThree) {
    for (const Codec& codec : kCodecs) {
        SCOPED_TRACE(codec.name);
        const Bytes data = dataWithMarkerRuns(codec.unitBytes, 0x12, 0x34);
        LogCapture log;
        const Bytes encoded = codec.encode(data);
        std::vector<std::string> expectedLines;
        const std::string name = codec.name;
        if (codec.unitBytes == 3)
            expectedLines.push_back(name + ": Size " + std::to_string(data.size()) + " bytes.");
        // 4660 is 0x1234 written in decimal, which is how the 16-bit encoder logs the marker.
        if (codec.unitBytes == 2) expectedLines.push_back(name + ": 6 elements found: 4660.");
        if (codec.unitBytes >= 3) expectedLines.push_back(name + ": 6 elements found: $1234.");
        // Each of the three short marker runs is escaped and logs its length; the one-byte encoder
        // logs nothing.
        if (codec.unitBytes >= 2) {
            for (int run = 1; run <= 3; ++run)
                expectedLines.push_back(name + ": " + std::to_string(run) + " elements appended.");
        }
        EXPECT_EQ(log.lines(), expectedLines);
        EXPECT_EQ(decodeRunLength(encoded, codec.unitBytes, data.size()), data);
    }
}

// Runs of every count class, each of a value different from its neighbours.
Bytes dataWithEveryCountClass(int unitBytes) {
    // The counts straddle every class boundary: up to 3 literal, 4 to 239 one count byte, 240 to
    // 65535 two bytes, above that four bytes. Stepping value by 3 keeps neighbouring runs
    // different, and adding 17 * k varies the bytes within a unit.
    const std::size_t counts[] = {1,    2,     3,     4,     5,     238,    239, 240, 241,
                                  1000, 65534, 65535, 65536, 65537, 100000, 1,   3};
    Bytes data;
    std::uint8_t value = 1;
    for (const std::size_t count : counts) {
        for (std::size_t unit = 0; unit < count; ++unit) {
            for (int k = 0; k < unitBytes; ++k) data.push_back(static_cast<std::uint8_t>(value + 17 * k));
        }
        value = static_cast<std::uint8_t>(value + 3);
    }
    return data;
}

TEST(RunLength, RoundTripsOnEveryCountClassAndOnRandomData) {
    for (const Codec& codec : kCodecs) {
        SCOPED_TRACE(codec.name);
        const std::size_t unit = static_cast<std::size_t>(codec.unitBytes);
        const struct {
            const char* name;
            Bytes data;
        } inputs[] = {
            {"count classes", dataWithEveryCountClass(codec.unitBytes)},
            {"random", randomBytes(300000 * unit, 42)},
            {"random with short runs", randomBytes(300000 * unit, 43, 2)},
            {"four units", randomBytes(4 * unit, 44)},
        };
        for (const auto& input : inputs) {
            SCOPED_TRACE(input.name);
            const Bytes encoded = codec.encode(input.data);
            EXPECT_EQ(decodeRunLength(encoded, codec.unitBytes, input.data.size()), input.data);
            // Decoding without an expected length uses the reader's default limit. The largest
            // input here, 1.2 million bytes, stays below that limit.
            EXPECT_EQ(decodeRunLength(encoded, codec.unitBytes), input.data);
        }
    }
}

// The encoding rules written out plainly, one unit at a time, with a given marker.
Bytes plainEncoding(const Bytes& data, int unitBytes, std::uint32_t marker) {
    const auto unitAt = [&](std::size_t index) {
        std::uint32_t value = 0;
        // Builds the unit's value big-endian, so a unit compares and is written back in its byte
        // order.
        for (int k = 0; k < unitBytes; ++k) value = value << 8 | data[index * unitBytes + k];
        return value;
    };
    Bytes out;
    const auto put = [&](std::uint64_t value, int bytes) {
        for (int k = bytes - 1; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
    };
    put(marker, unitBytes);
    const std::size_t units = data.size() / unitBytes;
    for (std::size_t start = 0, end = 0; start < units; start = end) {
        const std::uint32_t value = unitAt(start);
        for (end = start; end < units && unitAt(end) == value;) ++end;
        const std::uint64_t n = end - start;
        if (n <= 3 && value != marker) {
            for (std::uint64_t k = 0; k < n; ++k) put(value, unitBytes);
        } else if (n <= 3) {
            put(marker, unitBytes), put(n, 1);
        } else if (n <= 239) {
            put(marker, unitBytes), put(n, 1), put(value, unitBytes);
        } else if (n <= 65535) {
            put(marker, unitBytes), put(240, 1), put(n, 2), put(value, unitBytes);
        } else {
            put(marker, unitBytes), put(241, 1), put(n, 4), put(value, unitBytes);
        }
    }
    return out;
}

// Reads the marker the encoder put in front of its output, so the reference encodes with the same
// marker.
std::uint32_t leadingUnit(const Bytes& encoded, int unitBytes) {
    std::uint32_t value = 0;
    for (int k = 0; k < unitBytes; ++k) value = value << 8 | encoded[k];
    return value;
}

TEST(RunLength, MatchesThePlainRulesWithRunsAtEveryOffset) {
    std::uint32_t seed = 100;
    for (const Codec& codec : kCodecs) {
        SCOPED_TRACE(codec.name);
        const std::size_t unitBytes = static_cast<std::size_t>(codec.unitBytes);
        for (std::size_t offset = 0; offset < 24; ++offset) {
            for (std::size_t runLength = 1; runLength <= 6; ++runLength) {
                // Few distinct values make many short runs.
                Bytes data = randomBytes(40 * unitBytes, ++seed, 3);
                const Bytes unit = randomBytes(unitBytes, ++seed, 3);
                for (std::size_t k = 0; k < runLength; ++k)
                    std::copy(unit.begin(), unit.end(), data.begin() + (offset + k) * unitBytes);
                const Bytes encoded = codec.encode(data);
                EXPECT_EQ(encoded,
                          plainEncoding(data, codec.unitBytes, leadingUnit(encoded, codec.unitBytes)))
                    << offset << " " << runLength;
            }
        }
    }
}

TEST(RunLength, MatchesThePlainRulesWithTheMarkerAtEveryOffset) {
    // Every byte value but 0x37 four times, so 0x37, placed 1 to 3 times below, becomes the marker.
    Bytes prefix;
    for (int round = 0; round < 4; ++round) {
        for (int value = 0; value < 256; ++value) {
            if (value != 0x37) prefix.push_back(static_cast<std::uint8_t>(value));
        }
    }
    std::uint32_t seed = 500;
    for (std::size_t offset = 0; offset < 24; ++offset) {
        for (std::size_t runLength = 1; runLength <= 3; ++runLength) {
            Bytes data = prefix;
            Bytes tail = randomBytes(40, ++seed, 3);
            std::fill_n(tail.begin() + static_cast<std::ptrdiff_t>(offset), runLength, 0x37);
            data.insert(data.end(), tail.begin(), tail.end());
            const Bytes encoded = binary8torle(data);
            // Confirms 0x37 really became the marker before comparing against the reference.
            ASSERT_EQ(encoded[0], 0x37);
            EXPECT_EQ(encoded, plainEncoding(data, 1, 0x37)) << offset << " " << runLength;
        }
    }
}

TEST(RunLength, CountClassesAreWrittenWithTheirEscapes) {
    const Bytes encoded = binary8torle(dataWithEveryCountClass(1));
    // marker 00; runs of value 1, 4, 7 ... ; 238 -> EE, 239 -> EF, 240 -> F0 00 F0, 65536 -> F1 00 01 00 00
    const Bytes expectedStart =
        hexBytes("00 01 04 04 07 07 07 00 04 0A 00 05 0D 00 EE 10 00 EF 13 00 F0 00 F0 16");
    ASSERT_GE(encoded.size(), expectedStart.size());
    EXPECT_EQ(Bytes(encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(expectedStart.size())),
              expectedStart);
    // The run of 65536 is the thirteenth run, so its value is 1 + 3 * 12 = 37, or 0x25.
    const Bytes run65536 = hexBytes("00 F1 00 01 00 00 25");
    EXPECT_NE(std::search(encoded.begin(), encoded.end(), run65536.begin(), run65536.end()), encoded.end());
}

TEST(RunLength, RunsBeyondFourByteCountsAreSplit) {
    Bytes out;
    // 2^32 + 5 splits into one chunk of 0xFFFFFFFF and a remainder of 6, which is encoded as a
    // normal short run.
    const std::uint64_t count = (std::uint64_t{1} << 32) + 5; // 0xFFFFFFFF, then 6 more
    LogCapture log;
    run_length_internal::appendRun(out, 2, 0x0001, 0xABCD, count, "binary16torle");
    EXPECT_EQ(out, hexBytes("00 01 F1 FF FF FF FF AB CD 00 01 06 AB CD"));
    out.clear();
    // 2^33 - 1 is two chunks of 0xFFFFFFFF plus 1. The remaining single marker unit is escaped as
    // marker plus count 01, and it alone logs.
    run_length_internal::appendRun(out, 2, 0x0001, 0x0001, (std::uint64_t{1} << 33) - 1, "binary16torle");
    // 2 x 0xFFFFFFFF, then one marker that is itself the marker value
    EXPECT_EQ(out, hexBytes("00 01 F1 FF FF FF FF 00 01 00 01 F1 FF FF FF FF 00 01 00 01 01"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"binary16torle: 1 elements appended."});
}

// The reader returns nullopt for a broken stream: unit sizes other than 1 to 4, an empty stream, a
// partial unit or count, and count bytes 0 or 242 and up. An expected length must match exactly.
// Without one, a 16 MiB default limit applies; F1 01 00 00 01 is 16,777,217, one unit over. A bare
// marker decodes to nothing, and long-form runs of zero units are allowed.
TEST(RunLengthReader, RefusesBrokenStreams) {
    const struct {
        const char* name;
        Bytes stream;
        int unitBytes;
        std::optional<std::uint64_t> expected;
        std::optional<Bytes> result;
    } cases[] = {
        {"plain run", hexBytes("00 00 04 07"), 1, std::nullopt, hexBytes("07 07 07 07")},
        {"marker alone decodes to nothing", hexBytes("00"), 1, std::nullopt, Bytes{}},
        {"marker copies", hexBytes("AB CD AB CD 03 11 22"), 2, 8, hexBytes("AB CD AB CD AB CD 11 22")},
        {"unit size 0", hexBytes("00 00 04 07"), 0, std::nullopt, std::nullopt},
        {"unit size 5", hexBytes("00 00 04 07"), 5, std::nullopt, std::nullopt},
        {"empty stream", {}, 1, std::nullopt, std::nullopt},
        {"half a marker", hexBytes("00"), 2, std::nullopt, std::nullopt},
        {"half a literal", hexBytes("00 01 22"), 2, std::nullopt, std::nullopt},
        {"no count byte", hexBytes("00 00"), 1, std::nullopt, std::nullopt},
        {"no run value", hexBytes("00 00 04"), 1, std::nullopt, std::nullopt},
        {"half a two-byte count", hexBytes("00 00 F0 01"), 1, std::nullopt, std::nullopt},
        {"half a four-byte count", hexBytes("00 00 F1 00 01 00"), 1, std::nullopt, std::nullopt},
        {"count byte 0", hexBytes("00 00 00 07"), 1, std::nullopt, std::nullopt},
        {"count byte 242", hexBytes("00 00 F2 07"), 1, std::nullopt, std::nullopt},
        {"count byte 255", hexBytes("00 00 FF 07"), 1, std::nullopt, std::nullopt},
        {"shorter than expected", hexBytes("00 00 04 07"), 1, 5, std::nullopt},
        {"longer than expected", hexBytes("00 00 04 07"), 1, 3, std::nullopt},
        {"2^32 - 1 units over the expected length",
         hexBytes("55 00 00 55 55 00 00 55 F1 FF FF FF FF 01 02 03 04"), 4, 100, std::nullopt},
        {"2^32 - 1 units over the default limit",
         hexBytes("55 00 00 55 55 00 00 55 F1 FF FF FF FF 01 02 03 04"), 4, std::nullopt, std::nullopt},
        {"one unit over the 16 MiB default limit", hexBytes("00 00 F1 01 00 00 01 07"), 1, std::nullopt,
         std::nullopt},
        {"a long run of 0 units into an empty result", hexBytes("00 00 F0 00 00 41"), 1, 0, Bytes{}},
        {"a longer run of 0 units", hexBytes("00 00 F1 00 00 00 00 41 42"), 1, std::nullopt, hexBytes("42")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeRunLength(c.stream, c.unitBytes, c.expected), c.result);
    }
}

TEST(RunLengthReader, SurvivesEveryFlippedAndTruncatedByte) {
    for (const Codec& codec : kCodecs) {
        SCOPED_TRACE(codec.name);
        const std::size_t unit = static_cast<std::size_t>(codec.unitBytes);
        Bytes data = randomBytes(200 * unit, 5, 3);
        appendRepeated(data, 300, {1, 2, 3, 4});
        // Trims to whole units so every codec encodes the data rather than passing it through.
        data.resize(data.size() / unit * unit);
        const Bytes encoded = codec.encode(data);
        ASSERT_EQ(decodeRunLength(encoded, codec.unitBytes, data.size()), data);
        for (std::size_t position = 0; position < encoded.size(); ++position) {
            // A flipped byte may still decode, but a bounded result must then have exactly the
            // expected size.
            for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
                Bytes corrupt = encoded;
                corrupt[position] ^= flip;
                const std::optional<Bytes> bounded = decodeRunLength(corrupt, codec.unitBytes, data.size());
                if (bounded) {
                    EXPECT_EQ(bounded->size(), data.size());
                }
            }
        }
        // Every prefix shorter than the full stream must fail to decode.
        for (std::size_t length = 0; length < encoded.size(); ++length) {
            const Bytes truncated(encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(decodeRunLength(truncated, codec.unitBytes, data.size()).has_value()) << length;
        }
    }
}

} // namespace
