// Rendering: the pixel conversion of every depth against the memory layout, images of real windows,
// redraw requests and the auto-update routine.
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "graphics/drawing.h"
#include "platform/process.h"
#include "shell/app_delegate.h"
#include "shell/graphic_view.h"
#include "text/text.h"
#include "window/window_create.h"
#include "window/window_test_support.h"

namespace {

using namespace window_test;

// Packs a palette entry into the 0xAARRGGBB form the converter writes. Alpha is always 0xFF, and
// the entry's Red, Green and Blue fill the lower three bytes.
std::uint32_t paletteArgb(std::int64_t index) {
    const t_RGBColor c = t_PaletteColor(index);
    return 0xFF000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
}

// Puts the same byte into red, green and blue with full alpha. For example, grey(0x42) is
// 0xFF424242.
std::uint32_t grey(std::uint8_t g) {
    return 0xFF000000u | (std::uint32_t{g} << 16) | (std::uint32_t{g} << 8) | g;
}

// Pixel (x, y) read the way the memory layout defines it, one pixel at a time.
std::uint32_t layoutPixel(const std::vector<std::uint8_t>& block, std::int64_t width, std::int64_t depth,
                          std::int64_t x, std::int64_t y) {
    // Rows are packed with no padding: each row takes width*depth/8 bytes. For example, width 24
    // at depth 4 gives 12 bytes per row, so row 2 starts at byte 24.
    const std::size_t row = static_cast<std::size_t>(y * (width * depth / 8));
    const std::size_t ux = static_cast<std::size_t>(x);
    switch (depth) {
    case 1:
        // At depth 1 the most significant bit is the leftmost pixel. A set bit gives palette entry
        // 15 and a clear bit gives entry 0, so byte 0x80 makes pixel 0 white and pixels 1 to 7
        // black.
        return paletteArgb(((block[row + ux / 8] >> (7 - ux % 8)) & 1) ? 15 : 0);
    case 4: {
        const std::uint8_t byte = block[row + ux / 2];
        // The high nibble is the even (left) pixel and the low nibble is the odd one. Byte 0xC5
        // gives palette entry 12 and then entry 5.
        return paletteArgb(ux % 2 == 0 ? byte >> 4 : byte & 15);
    }
    case 8:
        return grey(block[row + ux]);
    case 16:
        // At depth 16 only the second byte of each pair is read, and it is shown as grey. Bytes
        // 0x00, 0x80 therefore give 0xFF808080 whatever the first byte holds.
        return grey(block[row + 2 * ux + 1]);
    case 24:
        // At depth 24 the three bytes of each pixel are taken in red, green, blue order.
        return 0xFF000000u | (std::uint32_t{block[row + 3 * ux]} << 16) |
               (std::uint32_t{block[row + 3 * ux + 1]} << 8) | block[row + 3 * ux + 2];
    default:
        // Every depth not listed above ends up here; callers pass only 32. The first byte of each
        // group of four is skipped and alpha is forced to 0xFF, so bytes 7F FF FE FD give
        // 0xFFFFFEFD.
        return 0xFF000000u | (std::uint32_t{block[row + 4 * ux + 1]} << 16) |
               (std::uint32_t{block[row + 4 * ux + 2]} << 8) | block[row + 4 * ux + 3];
    }
}

// Runs t_WindowImage on the user-interface thread. onUserInterface hands the lambda's result back,
// so the caller receives the finished image, or nullptr.
std::shared_ptr<const WindowImage> imageOf(std::uint8_t window) {
    return onUserInterface([&] { return t_WindowImage(window); });
}

// Counts the paint events of one view.
class PaintCounter : public QObject {
  public:
    // The count is atomic because the filter runs on the user-interface thread while the test
    // thread reads the count.
    std::atomic<int> paints{0};
    // Returning false lets the paint event still reach the view, so counting never stops drawing.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Installs the counter on the user-interface thread. Callers do this before t_WindowVisible so
// that the first paint is counted as well.
PaintCounter* countPaintsOf(std::uint8_t window) {
    return onUserInterface([&] {
        auto* counter = new PaintCounter;
        appDelegate()->t_View[window]->installEventFilter(counter);
        return counter;
    });
}

// Lists the process's threads from /proc, one comm name per line. Every name ends in a newline, so
// a search for "name\n" matches a whole name only.
std::string threadNamesOfProcess() {
    std::string names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names += name + "\n";
    }
    return names;
}

// Checks every supported depth against layoutPixel on random bytes, then checks that unsupported
// depths are refused.
TEST(ConvertPixels, EveryDepthFollowsTheMemoryLayout) {
    // A fixed seed makes every run convert the same bytes.
    std::mt19937 random(12345);
    // Every width is a multiple of 8, so a row is a whole number of bytes even at depth 1. The
    // 1312 width exercises long rows.
    const struct { std::int64_t width, height; } sizes[] = {{8, 1}, {24, 5}, {1312, 3}, {40, 7}};
    for (std::int64_t depth : {1, 4, 8, 16, 24, 32}) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::to_string(depth) + " bit, " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            // The input holds exactly width*height*depth/8 bytes. For example, 24 x 5 at depth 1
            // is 15 bytes, so any read past the picture would leave the vector.
            std::vector<std::uint8_t> block(static_cast<std::size_t>(size.width * size.height * depth / 8));
            for (std::uint8_t& byte : block) byte = static_cast<std::uint8_t>(random());
            // Guard words around the output show writes beyond the picture.
            std::vector<std::uint32_t> out(static_cast<std::size_t>(size.width * size.height) + 2,
                                           0x12345678u);
            // Output starts at out[1], so out[0] and the last word are the guard words. They must
            // still hold 0x12345678 afterwards.
            ASSERT_TRUE(convertPixels(block.data(), size.width, size.height, depth, out.data() + 1));
            EXPECT_EQ(out.front(), 0x12345678u);
            EXPECT_EQ(out.back(), 0x12345678u);
            for (std::int64_t y = 0; y < size.height; ++y)
                for (std::int64_t x = 0; x < size.width; ++x)
                    ASSERT_EQ(out[static_cast<std::size_t>(1 + y * size.width + x)],
                              layoutPixel(block, size.width, depth, x, y))
                        << "pixel " << x << ", " << y;
        }
    }
    // Depths 0, 2, 12 and 64 must be rejected. One input byte and one output pixel are enough for
    // a 1 x 1 picture.
    std::uint8_t byte = 0;
    std::uint32_t pixel = 0;
    for (std::int64_t depth : {0, 2, 12, 64})
        EXPECT_FALSE(convertPixels(&byte, 1, 1, depth, &pixel)) << depth;
}

TEST(WindowImage, GoldenPixelsOfEveryDepth) {
    struct Write {
        std::int64_t offset;
        std::vector<std::uint8_t> bytes;
    };
    struct Pixel {
        std::int64_t x, y;
        std::uint32_t argb;
    };
    // Each case writes a few bytes into a cleared 32 x 32 window and lists the ARGB values
    // expected at chosen pixels. At depth 1 a row is 4 bytes, so byte 0x01 at offset 4 lights
    // pixel (7, 1), and offset 127 is the last byte. At depth 4 offset 16 starts row 1, and 0x7E
    // gives palette entries 7 and 14. The last offset of each case (127, 511, 1023, 2046, 3069,
    // 4092) reaches the final pixel.
    const struct {
        std::int64_t depth;
        std::vector<Write> writes;
        std::vector<Pixel> pixels;
    } cases[] = {
        {1,
         {{0, {0x80}}, {4, {0x01}}, {127, {0x01}}},
         {{0, 0, 0xFFFFFFFF},
          {1, 0, 0xFF000000},
          {7, 0, 0xFF000000},
          {0, 1, 0xFF000000},
          {7, 1, 0xFFFFFFFF},
          {31, 31, 0xFFFFFFFF},
          {30, 31, 0xFF000000}}},
        {4,
         {{0, {0xC5}}, {16, {0x7E}}, {511, {0x0F}}},
         {{0, 0, 0xFF00FF00},
          {1, 0, 0xFF545454},
          {2, 0, 0xFF000000},
          {0, 1, 0xFF0080FF},
          {1, 1, 0xFF00FFFF},
          {30, 31, 0xFF000000},
          {31, 31, 0xFFFFFFFF}}},
        {8,
         {{0, {0x00, 0x7F}}, {32, {0xFE}}, {1023, {0xFF}}},
         {{0, 0, 0xFF000000}, {1, 0, 0xFF7F7F7F}, {0, 1, 0xFFFEFEFE}, {31, 31, 0xFFFFFFFF}}},
        {16,
         {{0, {0x00, 0x80, 0xFF, 0x10}}, {64, {0x37, 0x01}}, {2046, {0x00, 0xEE}}},
         {{0, 0, 0xFF808080}, {1, 0, 0xFF101010}, {0, 1, 0xFF010101}, {31, 31, 0xFFEEEEEE}}},
        {24,
         {{0, {0x10, 0x20, 0x30, 0xFF, 0x00, 0x80}}, {96, {0x01, 0x02, 0x03}}, {3069, {0xAA, 0xBB, 0xCC}}},
         {{0, 0, 0xFF102030}, {1, 0, 0xFFFF0080}, {0, 1, 0xFF010203}, {31, 31, 0xFFAABBCC}}},
        {32,
         {{0, {0x00, 0x10, 0x20, 0x30, 0x7F, 0xFF, 0xFE, 0xFD}},
          {128, {0x00, 0x01, 0x02, 0x03}},
          {4092, {0x00, 0xAA, 0xBB, 0xCC}}},
         {{0, 0, 0xFF102030},
          {1, 0, 0xFFFFFEFD},
          {2, 0, 0xFF000000},
          {0, 1, 0xFF010203},
          {31, 31, 0xFFAABBCC}}},
    };
    // The window number advances with each case, so every depth gets its own freshly created
    // window.
    std::uint8_t window = 0;
    for (const auto& item : cases) {
        SCOPED_TRACE(std::to_string(item.depth) + " bit");
        // Creation clears the pixels to black and sets no auto-update. Pixels that no write
        // reaches, such as (2, 0) at depth 4, therefore stay opaque black.
        t_InitWindow(window, item.depth, false, 32, 32, 0, 0, emptyFont(), true);
        const t_Window& w = WindowTable[window];
        for (const Write& write : item.writes)
            for (std::size_t i = 0; i < write.bytes.size(); ++i)
                VideoMemory[static_cast<std::size_t>(w.MemoryStart + write.offset) + i] = write.bytes[i];
        noteVideoMemoryWritten(); // as every writer does
        // The window must be shown first, because a hidden window yields no image.
        t_WindowVisible(window, true);
        const auto image = imageOf(window);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
        ASSERT_EQ(image->pixels.size(), 32u * 32u);
        for (const Pixel& pixel : item.pixels)
            EXPECT_EQ(image->pixels[static_cast<std::size_t>(pixel.y * 32 + pixel.x)], pixel.argb)
                << "pixel " << pixel.x << ", " << pixel.y;
        // UpdateFinished is in milliseconds on the platform's absolute clock. Building the image
        // must have set it within the last five seconds and not in the future.
        const std::int64_t nowMs = static_cast<std::int64_t>(platform::absoluteTimeSeconds() * 1000);
        EXPECT_LE(w.UpdateFinished, nowMs);
        EXPECT_GT(w.UpdateFinished, nowMs - 5000);
        EXPECT_GE(w.UpdateDuration, 0);
        ++window;
    }
}

TEST(WindowImage, AnUnchangedWindowReusesItsImageAndAChangedOneIsRebuilt) {
    t_InitWindow(0, 8, false, 32, 32, 0, 0, emptyFont(), true);
    t_InitWindow(1, 8, false, 32, 32, 0, 0, emptyFont(), true);
    t_WindowVisible(0, true);
    t_WindowVisible(1, true);
    // Images are compared by pointer. An unchanged window hands back the very same shared image
    // each time.
    const auto first = imageOf(0);
    ASSERT_NE(first, nullptr);
    const auto other = imageOf(1);
    EXPECT_EQ(imageOf(0), first);
    EXPECT_EQ(imageOf(1), other);

    // One byte, the last of the block, is enough to rebuild; the other window keeps its image.
    const t_Window& w = WindowTable[0];
    // MemoryStart + 32*32 - 1 is the last byte of the 8-bit block, which is pixel (31, 31) and so
    // pixels.back().
    VideoMemory[static_cast<std::size_t>(w.MemoryStart + 32 * 32 - 1)] = 0x42;
    noteVideoMemoryWritten();
    const auto changed = imageOf(0);
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->pixels.back(), grey(0x42));
    // Images already handed out are snapshots. The new bytes appear only in the rebuilt image.
    EXPECT_NE(first->pixels.back(), grey(0x42)); // the earlier image stays as it was
    EXPECT_EQ(imageOf(1), other);

    // Re-created with other settings, a window gets a new image even where its bytes look the same.
    t_InitWindow(0, 1, false, 64, 128, 0, 0, emptyFont(), true);
    t_WindowVisible(0, true);
    const auto recreated = imageOf(0);
    ASSERT_NE(recreated, nullptr);
    EXPECT_NE(recreated, changed);
    EXPECT_EQ(recreated->width, 64);
    EXPECT_EQ(recreated->height, 128);
}

// An image is taken again without comparing bytes only while nothing was written, so every routine
// that writes video memory must say so: after each of them the next image is new and shows it.
TEST(WindowImage, EveryRoutineThatDrawsGetsItsPictureIntoTheNextImage) {
    // A real 16 x 32 font gives the 64 x 64 window text cells, 4 columns by 2 lines, so the text
    // routines have somewhere to draw.
    const t_Font font = t_LoadFontResource("MenloRegular 16x32.font");
    ASSERT_FALSE(font.Data.empty());
    t_InitWindow(0, 4, false, 64, 64, 0, 0, font, true);
    t_WindowVisible(0, true);
    const t_Window& w = WindowTable[0];
    const std::int8_t columns[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The order matters. Each step must change bytes that the earlier steps left, for example
    // scrolling after a symbol has been printed and clearing after everything else.
    const std::vector<std::pair<const char*, std::function<void()>>> writers = {
        {"g_ClearScreen", [] { g_ClearScreen(0, 5, -1); }},
        {"g_Plot", [] { g_Plot(0, 3, 3); }},
        {"g_Line", [] { g_Line(0, 0, 10, 20, 10); }},
        {"g_LineTo", [] { g_LineTo(0, 30, 30); }},
        {"g_PlotColumns", [&] { g_PlotColumns(0, 40, 0, 2, 4, columns); }},
        {"t_PrintSymbol", [] { t_PrintSymbol(0, 'A', 0x1E, 1, 1); }},
        {"t_ScrollUp", [] { t_ScrollUp(0); }},
        {"t_WindowClear", [] { t_WindowClear(0); }},
    };
    std::shared_ptr<const WindowImage> before = imageOf(0);
    ASSERT_NE(before, nullptr);
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        // Copies the window's 64*64/2 = 2048 bytes, the whole picture at 4 bits a pixel.
        const auto block = [&] {
            const auto start = VideoMemory.begin() + w.MemoryStart;
            return std::vector<std::uint8_t>(start, start + 64 * 64 / 2);
        };
        const std::vector<std::uint8_t> old = block();
        write();
        const std::vector<std::uint8_t> now = block();
        ASSERT_NE(now, old); // each step changes the picture
        const std::shared_ptr<const WindowImage> image = imageOf(0);
        ASSERT_NE(image, nullptr);
        // A new pointer shows that the write invalidated the reused image.
        EXPECT_NE(image, before);
        std::vector<std::uint32_t> expected(64 * 64);
        // The expected pixels come from converting the bytes just read. This checks only that the
        // image is fresh; the conversion itself is covered by the first test.
        ASSERT_TRUE(convertPixels(now.data(), 64, 64, 4, expected.data()));
        EXPECT_TRUE(image->pixels == expected);
        // Each step is compared with the image taken after the step before it.
        before = image;
    }
}

// Before any window exists, every call returns nothing and logs nothing. That includes an update
// of window 9, which logs an error once windows exist.
TEST(WindowImage, NothingBeforeTheFirstWindow) {
    LogCapture log;
    EXPECT_EQ(imageOf(0), nullptr);
    EXPECT_EQ(t_WindowPicture(0), nullptr);
    t_WindowUpdate(0, false);
    t_WindowUpdate(9, true);
    EXPECT_TRUE(log.lines().empty());
}

TEST(WindowImage, HiddenUncreatedAndUnknownWindowsGiveNone) {
    t_InitWindow(2, 8, false, 64, 32, 0, 0, emptyFont(), true);
    LogCapture log;
    // Out-of-range numbers such as 8 and 255 are silent here. Only a number in range that was
    // never created, like 3, gets a message.
    EXPECT_EQ(imageOf(2), nullptr); // created, not shown: silently none
    EXPECT_EQ(imageOf(8), nullptr);
    EXPECT_EQ(imageOf(255), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(imageOf(3), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"t_WindowImage: Graphic window #3 not initialized."});

    log.clear();
    t_WindowVisible(2, true);
    const auto image = imageOf(2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixels.size(), 64u * 32u);
    // t_WindowPicture is called from the test thread. It must carry the same pixels as the image
    // and yield nothing for an out-of-range number.
    const auto picture = t_WindowPicture(2);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixels, image->pixels);
    EXPECT_EQ(t_WindowPicture(8), nullptr);

    WindowTable[2].BitDepth = 12; // the renderer sees it once published
    // Publishing makes the changed depth visible to the renderer. The depth is set back to 8 and
    // published again so that later steps start valid.
    WindowTable[2].publishGeometry();
    EXPECT_EQ(imageOf(2), nullptr);
    EXPECT_TRUE(log.contains("t_WindowImage: Illegal bit depth."));
    WindowTable[2].BitDepth = 8;
    WindowTable[2].publishGeometry();

    // Hiding resets UpdateDuration to 0, and from then on no image is given, without any message.
    t_WindowVisible(2, false);
    EXPECT_EQ(WindowTable[2].UpdateDuration, 0);
    log.clear();
    EXPECT_EQ(imageOf(2), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST(WindowUpdate, RedrawsNowOrInTheNextPassAndRefusesOtherNumbers) {
    t_InitWindow(2, 8, false, 64, 32, 0, 0, emptyFont(), true);
    t_InitWindow(3, 8, false, 64, 32, 0, 0, emptyFont(), true);
    PaintCounter* counter = countPaintsOf(2);
    t_WindowVisible(2, true);
    // The pause lets the paints caused by showing the window settle before counting starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // Not auto-updating: nothing redraws it by itself.
    const int settled = counter->paints;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(counter->paints, settled);
    // Without auto-update the routine never marks the window, so UpdateStarted stays 0.
    EXPECT_EQ(WindowTable[2].UpdateStarted, 0);

    // With false the view is painted before the call returns. With true the paint only follows in
    // a later pass, hence the wait.
    t_WindowUpdate(2, false);
    EXPECT_GT(counter->paints, settled); // drawn before returning
    const int drawn = counter->paints;
    t_WindowUpdate(2, true);
    EXPECT_TRUE(waitUntil([&] { return counter->paints > drawn; }));

    LogCapture log;
    t_WindowUpdate(9, true);
    t_WindowUpdate(255, false);
    // Numbers 9 and 255 each log one message; the hidden window 3 logs nothing. Exactly two lines
    // are expected.
    t_WindowUpdate(3, true); // hidden: marked all the same, without a message
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"t_WindowUpdate: Window is not a graphic window.",
                                                     "t_WindowUpdate: Window is not a graphic window."}));
}

TEST(AutoUpdate, StartsOnceOnItsOwnNamedThread) {
    LogCapture log;
    // Window 2 is created twice and window 3 once, all with auto-update. Still only one Start line
    // may appear.
    t_InitWindow(2, 8, true, 64, 32, 0, 0, emptyFont(), true);
    t_InitWindow(3, 8, true, 64, 32, 0, 0, emptyFont(), true);
    t_InitWindow(2, 8, true, 64, 32, 0, 0, emptyFont(), true);
    EXPECT_TRUE(waitUntil([&] { return log.contains("t_WindowAutoUpdateProcess: Start."); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "t_WindowAutoUpdateProcess: Start."), 1);
    EXPECT_TRUE(AutoUpdateRunning);
    // Linux truncates a thread's comm name to 15 characters, so "t_WindowAutoUpdateProcess" shows
    // up as "t_WindowAutoUpd".
    EXPECT_NE(threadNamesOfProcess().find("t_WindowAutoUpd\n"), std::string::npos) << threadNamesOfProcess();
}

// The distinct values of a window's UpdateStarted seen while polling for a time.
std::vector<std::int64_t> observeMarks(std::uint8_t window, int durationMs) {
    // Samples every 200 µs. Zero values are ignored, and a value equal to the last recorded one is
    // not recorded again, so only changes are counted.
    std::vector<std::int64_t> marks;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(durationMs);
    while (std::chrono::steady_clock::now() < end) {
        const std::int64_t started = WindowTable[window].UpdateStarted;
        if (started != 0 && (marks.empty() || marks.back() != started)) marks.push_back(started);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return marks;
}

TEST(AutoUpdate, MarksAtTheRefreshRateAndOnlyAutoUpdatingWindows) {
    t_InitWindow(2, 8, true, 64, 32, 0, 0, emptyFont(), true);
    t_InitWindow(3, 8, false, 64, 32, 0, 0, emptyFont(), true);

    // 30 a second: marks at least 33 ms apart.
    std::vector<std::int64_t> marks = observeMarks(2, 700);
    // At 30 a second, 700 ms allows about 21 marks. Requiring 8 leaves room for slow start-up.
    ASSERT_GE(marks.size(), 8u);
    for (std::size_t i = 1; i < marks.size(); ++i) EXPECT_GE(marks[i] - marks[i - 1], 33) << i;
    EXPECT_EQ(WindowTable[3].UpdateStarted, 0);

    // 0: a mark on every pass.
    WindowTable[2].RefreshRate = 0;
    marks = observeMarks(2, 300);
    ASSERT_GE(marks.size(), 20u);
    std::int64_t shortest = 1000;
    for (std::size_t i = 1; i < marks.size(); ++i) shortest = std::min(shortest, marks[i] - marks[i - 1]);
    EXPECT_LT(shortest, 33);

    // While the window's image is being built it is not marked again.
    WindowTable[2].RefreshRate = 30;
    WindowTable[2].VerticalBlank = false;
    // With VerticalBlank cleared the window is skipped, so UpdateStarted keeps its last value and
    // exactly one distinct mark is seen. The 50 ms pause lets a pass already under way finish
    // first.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    marks = observeMarks(2, 300);
    EXPECT_EQ(marks.size(), 1u);
    WindowTable[2].VerticalBlank = true;
    // Once VerticalBlank is set again the marks resume, while window 3, which never auto-updates,
    // stays unmarked.
    EXPECT_GE(observeMarks(2, 300).size(), 3u);
    EXPECT_EQ(WindowTable[3].UpdateStarted, 0);
}

TEST(AutoUpdate, AShownAutoUpdatingWindowIsRedrawnByItselfWhileItsPictureChanges) {
    t_InitWindow(2, 8, true, 64, 32, 0, 0, emptyFont(), true);
    PaintCounter* counter = countPaintsOf(2);
    t_WindowVisible(2, true);
    // Waits for the paint that showing the window causes, so the later counts start from a drawn
    // view.
    ASSERT_TRUE(waitUntil([&] { return counter->paints > 0; }));

    // Drawn into, it is redrawn by the auto-update routine alone.
    int before = counter->paints;
    const std::size_t start = static_cast<std::size_t>(WindowTable[2].MemoryStart);
    // Twenty one-byte writes, 20 ms apart, each reported with noteVideoMemoryWritten. No update
    // call is made, so any paint comes from the routine.
    for (int step = 1; step <= 20; ++step) {
        VideoMemory[start + static_cast<std::size_t>(step)] = static_cast<std::uint8_t>(step);
        noteVideoMemoryWritten();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(counter->paints - before, 4);

    // Unchanged, it is still marked but not painted again.
    ASSERT_TRUE(waitUntil(
        [&] { return onUserInterface([] { return t_WindowImageIsCurrent(2, t_WindowImage(2).get()); }); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    before = counter->paints;
    const std::vector<std::int64_t> marks = observeMarks(2, 300);
    EXPECT_GE(marks.size(), 4u);
    EXPECT_EQ(counter->paints, before);
}

} // namespace
