// The thumbnailer's bounds and its output file: deep and hostile files end with a thumbnail, a
// stopped computation keeps what it finished, the PNG lands in the very file the caller holds open,
// and oversized or broken files are refused unread or undecoded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/reference_picture.h"
#include "render/thumbnail.h"
#include "support/png_reading.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "tools/numbers.h"

namespace {

// Builds a parameter file's text from a Section. It writes a fixed format line, a timestamp line
// and the four corners through shortestRealText, then CalcDepth from section.depth and a fixed
// DrawDepth of 1000. The same text goes to thumbnailPng as bytes and is written to disk for the
// thumbnailer program.
std::string parameterText(const Section& section) {
    return "Korvitane v1\n01.02.2024 10:11:12\nMinimumRe = " + shortestRealText(section.minimumRe) +
           "\nMaximumRe = " + shortestRealText(section.maximumRe) +
           "\nMinimumIm = " + shortestRealText(section.minimumIm) +
           "\nMaximumIm = " + shortestRealText(section.maximumIm) +
           "\nCalcDepth = " + std::to_string(section.depth) + "\nDrawDepth = 1000\n";
}

// Copies the characters one for one with no terminator, so the length equals text.size().
Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Takes the section by value, so constants such as Seahorse stay untouched and only the returned
// copy gets the new depth.
Section deeper(Section section, std::int64_t depth) {
    section.depth = depth;
    return section;
}
// Orbits on the real axis just right of -2 wander without settling; every pixel lies on the axis.
const Section RealAxis{-1.99999, -1.99998, 0, 0, 2'000'000'000};
// Orbits near the cusp of the main cardioid creep towards their fixed point.
const Section Cusp{0.2499, 0.2501, -0.0001, 0.0001, 2'000'000'000};

// The cases expect the smaller of the file's depth and bounds.largestDepth: 2e9 under a bound of
// 300 is computed to 300, 250 under 300 stays 250, and 2e9 under 700 becomes 700. Each thumbnail
// is compared pixel for pixel with referencePicture of the same section at that depth.
TEST(ThumbnailBounds, DeepFilesAreComputedToTheLargestDepthShallowerOnesToTheirOwn) {
    struct Case {
        const char* name;
        Section file;
        std::int64_t largestDepth;
        std::int64_t computedDepth;
    };
    for (const Case& c : {Case{"overview at depth 2e9", deeper(Section{}, 2'000'000'000), 300, 300},
                          Case{"seahorse valley at depth 250", deeper(Seahorse, 250), 300, 250},
                          Case{"seahorse valley at depth 2e9", deeper(Seahorse, 2'000'000'000), 700, 700}}) {
        SCOPED_TRACE(c.name);
        ThumbnailBounds bounds;
        bounds.largestDepth = c.largestDepth;
        // The asked size becomes the width. Every call in this file expects a height of five
        // eighths of it: 64 gives 40, 128 gives 80 and 512 gives 320.
        const ThumbnailResult thumbnail = thumbnailPng(bytesOf(parameterText(c.file)), 64, bounds);
        // An empty Error means success. The assertion ends the case before an empty Png is
        // decoded.
        ASSERT_EQ(thumbnail.Error, "");
        const DecodedPng decoded = decodePng(thumbnail.Png);
        ASSERT_EQ(decoded.width, 64);
        ASSERT_EQ(decoded.height, 40);
        Section computed = c.file;
        computed.depth = c.computedDepth;
        // Both sides are compared as palette numbers, one byte per pixel, so the check does not
        // depend on the colours the numbers map to.
        EXPECT_TRUE(paletteNumbers(decoded) == referencePicture(computed, 64, 40));
    }
}

// Both the size argument and the input's length are checked. Every refusal names its reason in
// Error and leaves Png empty.
TEST(ThumbnailBounds, BytesRefuseSizesOutsideTheRangeAndInputsOverTheCaps) {
    const std::string overview = parameterText(Section{});
    // 9 << 20 is 9 × 1,048,576 = 9,437,184 bytes, just over the 8,388,608-byte cap named in the
    // expected reason.
    Bytes longGraphic(9 << 20, 0);
    // The explicit length of 16 keeps the embedded zero bytes, which the C-string constructor
    // would cut at the first \x00. The graphic's header sits in front of the zeros so that the
    // input is refused by its length.
    const std::string header("\x10qxgr\x01\x00\x00\x00\x02\x00\x02\x00\x01\x11\x00", 16);
    std::copy(header.begin(), header.end(), longGraphic.begin());
    struct Case {
        const char* name;
        Bytes input;
        std::int64_t size;
        const char* reason;
    };
    for (const Case& c :
         {Case{"size 0", bytesOf(overview), 0, "size"}, Case{"size 4097", bytesOf(overview), 4097, "size"},
          Case{"a parameter file with 64 KiB of newlines after it",
               bytesOf(overview + std::string(65536, '\n')), 128, "not a Korvitane parameter file"},
          Case{"a graphic file of 9 MiB", longGraphic, 128, "larger than 8388608 bytes"}}) {
        SCOPED_TRACE(c.name);
        const ThumbnailResult thumbnail = thumbnailPng(c.input, c.size);
        // The reason is matched as a substring, so Error may carry more text around it. Streaming
        // Error prints the whole message when the match fails.
        EXPECT_NE(thumbnail.Error.find(c.reason), std::string::npos) << thumbnail.Error;
        EXPECT_TRUE(thumbnail.Png.empty());
    }
}

// A long computation is first done with generous bounds to give the whole picture, then once with
// no CPU time and once with no wall time. The stopped picture must still be 512 × 320. Left of the
// first column that differs it matches the whole picture, and from that column on every pixel must
// be palette number 0.
TEST(ThumbnailBounds, AStoppedComputationKeepsItsFinishedColumnsAndIsBlackFromTheFirstUnfinishedOne) {
    // Deep in the seahorse valley: colourful, and long enough to compute that a stop at once cuts it.
    const Bytes file =
        bytesOf(parameterText(Section{-0.74364389, -0.74364388, 0.1318259, 0.13182591, 100'000}));
    ThumbnailBounds unbounded;
    // The chained assignment sets both bounds to 600,000 ms, ten minutes.
    unbounded.cpuMs = unbounded.wallMs = 600'000; // slow builds and a busy machine must not cut it
    const DecodedPng whole = decodePng(thumbnailPng(file, 512, unbounded).Png);
    ASSERT_EQ(whole.width, 512);
    struct Case {
        const char* name;
        std::int64_t cpuMs;
        std::int64_t wallMs;
    };
    // Each case leaves one bound at zero and the other at 60 s, so the zero bound alone has to
    // stop the work.
    for (const Case& c : {Case{"no CPU time", 0, 60'000}, Case{"no time on the clock", 60'000, 0}}) {
        SCOPED_TRACE(c.name);
        ThumbnailBounds bounds;
        bounds.cpuMs = c.cpuMs;
        bounds.wallMs = c.wallMs;
        const DecodedPng stopped = decodePng(thumbnailPng(file, 512, bounds).Png);
        ASSERT_EQ(stopped.width, 512);
        ASSERT_EQ(stopped.height, 320);
        const std::vector<std::uint8_t> done = paletteNumbers(stopped);
        const std::vector<std::uint8_t> all = paletteNumbers(whole);
        // paletteNumbers is read as rows of 512 bytes: (x, y) is at y × 512 + x.
        const auto at = [](std::int64_t x, std::int64_t y) { return static_cast<std::size_t>(y * 512 + x); };
        // The value 512 means no difference was found. The outer loop stops after the first column
        // holding any differing pixel.
        std::int64_t firstDifferent = 512;
        for (std::int64_t x = 0; x < 512 && firstDifferent == 512; ++x)
            for (std::int64_t y = 0; y < 320; ++y)
                if (done[at(x, y)] != all[at(x, y)]) firstDifferent = x;
        // If no column differs, the bound stopped nothing and the check below would prove nothing.
        ASSERT_LT(firstDifferent, 512) << "the bound stopped nothing";
        for (std::int64_t x = firstDifferent; x < 512; ++x)
            for (std::int64_t y = 0; y < 320; ++y)
                ASSERT_EQ(done[at(x, y)], 0) << "column " << x << ", row " << y;
    }
}

TEST(Thumbnailer, HostileParameterFilesEndWithAThumbnail) {
    const TempFolder folder;
    for (const auto& [name, section] :
         {std::pair{"real axis right of -2", RealAxis}, std::pair{"cusp", Cusp}}) {
        SCOPED_TRACE(name);
        // The temporary stream is flushed and closed at the end of the statement, before the
        // program reads the file.
        std::ofstream(folder.file("f.korviparam")) << parameterText(section);
        // A guard against a hang only; the bound itself is measured, not asserted.
        const CommandResult run = runCommand(
            KORVI_THUMBNAILER, {"-s", "128", folder.file("f.korviparam"), folder.file("f.png")}, 60'000);
        ASSERT_EQ(run.status, 0) << run.errorOutput;
        const DecodedPng decoded = decodePng(fileBytes(folder.file("f.png")));
        EXPECT_EQ(decoded.width, 128);
        EXPECT_EQ(decoded.height, 80);
        // Only RealAxis has both imaginary bounds at 0. For Cusp only the size is checked.
        if (section.minimumIm == 0 && section.maximumIm == 0) {
            EXPECT_TRUE(paletteNumbers(decoded) == std::vector<std::uint8_t>(128 * 80, 0))
                << "every pixel lies in the set";
        }
    }
}

// The output already holds 100,000 bytes and is held open before the run. The pread through the
// old descriptor must equal the whole file now at the path, and the inode must stay the same. So
// the PNG is written into the existing file and the old bytes past its end are gone, rather than a
// new file being renamed over it.
TEST(Thumbnailer, WritesIntoTheFileItIsGivenSoAnOpenDescriptorReadsThePng) {
    const TempFolder folder;
    std::ofstream(folder.file("p.korviparam")) << parameterText(Section{});
    const std::string output = folder.file("out.png");
    std::ofstream(output) << std::string(100'000, 'x');
    // O_CLOEXEC keeps the held descriptor out of the spawned thumbnailer.
    const int held = ::open(output.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    struct stat before {};
    ASSERT_EQ(::fstat(held, &before), 0);
    const CommandResult run =
        runCommand(KORVI_THUMBNAILER, {"-s", "128", folder.file("p.korviparam"), output});
    ASSERT_EQ(run.status, 0) << run.errorOutput;
    // 200,000 bytes exceeds both the old content and the PNG. pread reads from offset 0 whatever
    // the descriptor's position.
    Bytes read(200'000);
    const ssize_t count = ::pread(held, read.data(), read.size(), 0);
    ::close(held);
    ASSERT_GT(count, 0);
    read.resize(static_cast<std::size_t>(count));
    EXPECT_TRUE(read == fileBytes(output)) << "the file was replaced, not written";
    EXPECT_TRUE(paletteNumbers(decodePng(read)) == referencePicture(Section{}, 128, 80));
    struct stat after {};
    ASSERT_EQ(::stat(output.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// In the first run the output exceeds a 1-block file-size limit: the program must exit with 1,
// report the system's "File too large" message and leave an existing empty file. In the second run
// a two-line parameter file is refused, and an output that was empty before stays empty.
TEST(Thumbnailer, AFailedWriteLeavesAnEmptyFileAndARefusedInputLeavesTheOutputAlone) {
    const TempFolder folder;
    std::ofstream(folder.file("p.korviparam")) << parameterText(Section{});
    std::ofstream(folder.file("kaputt.korviparam")) << "Korvitane v1\nnur zwei Zeilen\n";
    // Writes past the first KiB fail with EFBIG: the PNG of 256 pixels is longer.
#ifdef KORVI_CHILD_EMULATOR
    const std::string emulator = KORVI_CHILD_EMULATOR " "; // the shell is the host's, the thumbnailer not
#else
    // With no emulator the prefix is empty and the shell execs the thumbnailer itself.
    const std::string emulator;
#endif
    // trap '' XFSZ ignores SIGXFSZ, so a write past the limit fails with EFBIG instead of killing
    // the process. ulimit -f 1 limits files to one block. exec makes the exit status the
    // thumbnailer's own. $0 is the first argument after the script, KORVI_THUMBNAILER, and "$@" is
    // the rest.
    const std::string limited = "trap '' XFSZ; ulimit -f 1; exec " + emulator + "\"$0\" \"$@\"";
    const CommandResult cut = runCommand("/bin/bash", {"-c", limited, KORVI_THUMBNAILER, "-s", "256",
                                                       folder.file("p.korviparam"), folder.file("cut.png")});
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.errorOutput.find("File too large"), std::string::npos) << cut.errorOutput;
    ASSERT_TRUE(std::filesystem::exists(folder.file("cut.png")));
    EXPECT_EQ(std::filesystem::file_size(folder.file("cut.png")), 0U);

    // The file is created with zero bytes, so the refused run finds an existing output. A size of
    // 0 afterwards means nothing was written to it.
    std::ofstream(folder.file("empty.png")).flush();
    const CommandResult refused = runCommand(
        KORVI_THUMBNAILER, {"-s", "128", folder.file("kaputt.korviparam"), folder.file("empty.png")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(std::filesystem::file_size(folder.file("empty.png")), 0U);
}

// Each refused input must give exit status 1 and exactly one line on the error output, starting
// with the program's name and containing the reason. No out.png may appear. The reasons cover a
// size cap per kind of file (65536 bytes for parameters, 8388608 for graphics), a picture too
// large, a cut header, foreign text, an empty file and a missing one.
TEST(Thumbnailer, RefusesOversizedAndBrokenFilesWithOneLine) {
    const TempFolder folder;
    // 134 million newlines, as far as the reader can tell: a sparse file behind one newline.
    {
        std::ofstream(folder.file("newlines.korviparam")) << "\n";
        // resize_file grows the file without writing its contents, so the test spends no time
        // writing 134 MB, and the program has to refuse the file by its size.
        std::filesystem::resize_file(folder.file("newlines.korviparam"), 134'000'000);
    }
    // A graphic file's header in front of 9 MiB.
    {
        std::ofstream(folder.file("long.gr"), std::ios::binary) << std::string("\x10qxgr\x01", 6);
        std::filesystem::resize_file(folder.file("long.gr"), 9 << 20);
    }
    // The header of an 8192 x 8192 picture of 4 bytes a pixel, LZW and run-length compressed.
    std::ofstream(folder.file("huge.gr"), std::ios::binary)
        << std::string("\x10qxgr\x7d\x04\x00\x00\x00\x20\x00\x20\x00\x11\x00\x09\x00\x00\x00", 20);
    std::ofstream(folder.file("cut.gr"), std::ios::binary) << std::string("\x10qxgr\x01\x00\x00\x00", 9);
    std::ofstream(folder.file("text.korviparam")) << "Hallo\n";
    // An empty file that opens gives "cannot read". none.korviparam is never created, which gives
    // "cannot open".
    std::ofstream(folder.file("empty.korviparam")).flush();
    struct Case {
        const char* input;
        const char* reason;
    };
    for (const Case& c :
         {Case{"newlines.korviparam", "larger than 65536 bytes"},
          Case{"long.gr", "larger than 8388608 bytes"}, Case{"huge.gr", "too large for a thumbnail"},
          Case{"cut.gr", "header"}, Case{"text.korviparam", "not a Korvitane parameter file"},
          Case{"empty.korviparam", "cannot read"}, Case{"none.korviparam", "cannot open"}}) {
        SCOPED_TRACE(c.input);
        const CommandResult run =
            runCommand(KORVI_THUMBNAILER, {"-s", "128", folder.file(c.input), folder.file("out.png")});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.errorOutput.starts_with("korvitane-thumbnailer: ")) << run.errorOutput;
        EXPECT_NE(run.errorOutput.find(c.reason), std::string::npos) << run.errorOutput;
        // Exactly one newline means exactly one line, ending in its newline.
        EXPECT_EQ(std::count(run.errorOutput.begin(), run.errorOutput.end(), '\n'), 1) << run.errorOutput;
        // Every case reuses out.png, so if one refusal left the file behind, this check would fail
        // for every later case as well.
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.png")));
    }
}

} // namespace
