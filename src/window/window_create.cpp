/*
 * Sets up graphic windows 0 to 7 in the shared window table and video memory. t_InitWindow makes
 * sure memory is initialized, names the default window, starts the auto-update process once, and
 * releases any blocks the window already holds. It then sizes the graphic and text blocks, checks
 * that they fit below HighMemory and reserves them. The platform view is bound last: only with a
 * view does the entry become initialized, after which it is cleared, titled, sized and given its
 * border colour. t_WindowClear blanks the graphic block and, when present, the text block.
 */
#include "window/window_create.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/process.h"
#include "tools/files.h"
#include "tools/log.h"
#include "tools/numbers.h"
#include "window/render.h"
#include "window/window_ops.h"
#include "window/window_table.h"

namespace {

std::string kibibytes(std::int64_t bytes) {
    return formatreal(' ', 1, 2, true, static_cast<double>(bytes) / 1024.0);
}

// Returns the graphic block's byte count and may widen width in place: at 1 bit, width 100 becomes
// 104, which is 13 bytes a row. An unsupported depth clears supported and returns 0.
std::int64_t graphicSize(std::int64_t& width, std::int64_t height, std::int64_t bitDepth,
                         const std::string& prefix, bool& supported) {
    supported = true;
    switch (bitDepth) {
    case 8:
    case 16:
    case 24:
    case 32:
        // Example: 640 x 480 at 24 bit gives 480 x 24 x 640 / 8 = 921600 bytes.
        return height * bitDepth * width / 8;
    case 1:
        if (width % 8 != 0) {
            logLine("t_InitWindow", prefix + " width with 1 bit depth must be a multiple of 8.");
            width = (width + 7) / 8 * 8;
        }
        return height * width / 8;
    case 4:
        if (width % 4 != 0) {
            logLine("t_InitWindow", prefix + " width with 4 bit depth must be a multiple of 4.");
            width = (width + 1) / 4 * 4;
        }
        return height * width / 2;
    default:
        logLine("t_InitWindow", prefix + " unsupported " + std::to_string(bitDepth) + " bit depth.");
        supported = false;
        return 0;
    }
}

void refuseText(const std::string& prefix, std::int64_t available, std::int64_t columns, std::int64_t lines,
                std::int64_t textSize) {
    logLine("t_InitWindow", prefix + " has not enough text-video-memory (" +
                                std::to_string(available / 1024) + "K available).");
    logLine("t_InitWindow", "Displaying " + std::to_string(columns) + " x " + std::to_string(lines) +
                                " characters needs " + kibibytes(textSize) + "K text-video-memory.");
}

} // namespace

// Uses the bundle file name. When it ends in .app in any ASCII case, that ending is cut, and a
// window without a text block gets -Grafik appended: Demo.APP gives Demo or Demo-Grafik, while a
// name such as Demo comes back unchanged.
std::string windowTitleFor(std::uint8_t window) {
    const std::string name = filenamefrompath(platform::bundleName());
    const std::string ending = name.size() >= 5 ? name.substr(name.size() - 4) : name;
    std::string lowered = ending;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (lowered != ".app") return name;
    std::string title = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    if (WindowTable[window].TextMemoryStart < 0) title += "-Grafik";
    return title;
}

void t_InitWindow(std::uint8_t window, std::int64_t bitDepth, bool autoUpdate, std::int64_t width,
                  std::int64_t height, std::int64_t borderWidth, std::int64_t borderHeight,
                  const t_Font& font, bool titleVisible) {
    if (window > 7) {
        logLine("t_InitWindow", "Window is not a graphic window.");
        return;
    }
    const std::string prefix = "GraphicWindow #" + std::to_string(window);
    logLine("t_InitWindow", prefix + " Start.");
    // The first caller initializes memory; once initialization has started, any later caller polls
    // every 10 ms until MemoryInitialized is set.
    if (!MemoryInitStarted)
        t_InitMemory();
    else
        while (!MemoryInitialized) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::uint8_t noWindow = NoWindow;
    // DefaultWindow changes only while it still holds NoWindow, so the first window set up here
    // becomes the default.
    DefaultWindow.compare_exchange_strong(noWindow, window);
    bool notRunning = false;
    // The exchange lets exactly one caller start the auto-update process while AutoUpdateRunning
    // is false.
    if (AutoUpdateRunning.compare_exchange_strong(notRunning, true))
        startasyncprocess(t_WindowAutoUpdateProcess);

    t_Window& w = WindowTable[window];
    // A re-created window gives its old blocks back before available is measured, so their bytes
    // count as free.
    if (w.Initialized) releaseAndCompact(window);
    const std::int64_t available = HighMemory - ReservedLowMemory;

    // Sizes outside 32..8192 fall back to 1280 by 800.
    if (width < 32 || width > 8192) {
        logLine("t_InitWindow", prefix + " cannot display " + std::to_string(width) + " horizontal pixel.");
        width = 1280;
    }
    if (height < 32 || height > 8192) {
        logLine("t_InitWindow", prefix + " cannot display " + std::to_string(height) + " vertical pixel.");
        height = 800;
    }
    bool supported = true;
    const std::int64_t graphicBytes = graphicSize(width, height, bitDepth, prefix, supported);
    // An unsupported depth ends here, after any earlier blocks of the window were already released
    // above.
    if (!supported) return;
    if (graphicBytes > available) {
        logLine("t_InitWindow", prefix + " has not enough graphic-video-memory (" +
                                    std::to_string(available / 1024) + "K available).");
        logLine("t_InitWindow", "Displaying " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixel x " + std::to_string(bitDepth) + " bit needs " +
                                    kibibytes(graphicBytes) + "K video-memory.");
        return;
    }
    if (!titleVisible) {
        t_WindowTitleVisible(window, false);
        logLine("t_InitWindow", prefix + " title will be invisible.");
    }
    // A negative border takes the screen size minus the picture size: a 1440-wide screen and width
    // 1280 give 160.
    const std::int64_t borderW = borderWidth >= 0 ? borderWidth : t_WindowPos(window, 15) - width;
    const std::int64_t borderH = borderHeight >= 0 ? borderHeight : t_WindowPos(window, 16) - height;

    std::int64_t columns = -1;
    std::int64_t lines = -1;
    std::int64_t textBytes = 0;
    // Text needs a font with data, and each cell takes two bytes, a character and a colour: 640 x
    // 480 with an 8 x 16 font gives 80 x 30 x 2 = 4800 bytes.
    if (!font.Data.empty()) {
        columns = font.Width != 0 ? width / font.Width : 0;
        lines = font.Height != 0 ? height / font.Height : 0;
        textBytes = columns * lines * 2;
    }
    if (textBytes > available) {
        refuseText(prefix, available, columns, lines, textBytes);
        return;
    }
    // Each block fits alone, but the text block must also fit below the aligned graphic block.
    const std::int64_t graphicStart = static_cast<std::int64_t>(
        static_cast<std::uint32_t>(HighMemory - graphicBytes + 1) & BlockAlignmentMask);
    // The room left is counted from ReservedLowMemory up to the masked graphic start, not up to
    // HighMemory.
    if (textBytes > 0 && textBytes > graphicStart - ReservedLowMemory) {
        refuseText(prefix, graphicStart - ReservedLowMemory, columns, lines, textBytes);
        return;
    }

    w.UpdateStarted = 0;
    w.UpdateFinished = 0;
    w.VerticalBlank = true;
    w.IgnoreEvents = false;
    // At 30 the auto-update process waits 1000 / 30 = 33 ms between refreshes.
    w.RefreshRate = 30;
    w.AutoUpdate = autoUpdate;
    w.QuickUpdate = true;
    w.ScrollLock = false;
    w.BitDepth = bitDepth;
    w.Width = width;
    w.Height = height;
    w.BorderWidth = borderW;
    w.BorderHeight = borderH;
    w.TitleHeight = titleVisible ? TitleBarHeight.load() : 0;
    w.RGBColor = t_PaletteColor(0);
    w.RGBColorBorder = t_PaletteColor(5);
    w.DrawingMode = 0;
    w.PositionX = 0;
    w.PositionY = 0;

    // The graphic block is reserved before the text block, in the order the fit check above counts
    // them.
    const MemoryBlock graphic = reserveBlock(graphicBytes);
    w.MemoryStart = graphic.start;
    w.MemoryEnd = graphic.end;
    // Published once MemoryStart and MemoryEnd are both set.
    w.publishGeometry();
    logLine("t_InitWindow", prefix + " = " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixel x " + std::to_string(bitDepth) + " bit = " + kibibytes(graphicBytes) +
                                "K video-memory = $" + longtohex(static_cast<std::uint32_t>(w.MemoryStart)) +
                                ".");

    w.TextWidth = columns;
    w.TextHeight = lines;
    w.TextFirstColumn = 1;
    w.TextLastColumn = columns;
    w.TextFirstLine = 1;
    w.TextLastLine = lines;
    w.TextHpos = 1;
    w.TextVpos = 1;
    w.TextColor = 0xC0;
    w.LoResOffsetX = 0;
    w.LoResOffsetY = 0;
    w.LoResMode = 0;
    // -1 in both fields marks a window without text, which releaseAndCompact, windowTitleFor and
    // t_WindowClear test.
    if (textBytes == 0) {
        w.TextMemoryStart = -1;
        w.TextMemoryEnd = -1;
    } else {
        const MemoryBlock text = reserveBlock(textBytes);
        w.TextMemoryStart = text.start;
        w.TextMemoryEnd = text.end;
    }

    platform::NativeView* view = t_WindowView(window);
    // Without a view the entry stays uninitialized with an empty font, while its reserved blocks
    // and fields stay as set above.
    if (!view) {
        w.Initialized = false;
        w.Font = emptyFont();
        logLine("t_InitWindow", prefix + " could not be initialized, resource undefined.");
    } else {
        w.View = view;
        w.Window = t_WindowHandle(window);
        w.Font = font;
        // Set before the calls below, because t_WindowSize and t_ColorBorder refuse windows that
        // are not initialized.
        w.Initialized = true;
        t_WindowClear(window);
        t_WindowTitle(window, windowTitleFor(window));
        // Passing -1 for x and y keeps the window's current position.
        t_WindowSize(window, -1, -1, width, height);
        t_ColorBorder(window, 5);
    }
    logLine("t_InitWindow", prefix + " End.");
}

void t_WindowClear(std::uint8_t window) {
    if (window > 7) return;
    t_Window& w = WindowTable[window];
    // Bytes per row at the window's depth: at 4 bit, width 640 gives 320.
    const std::int64_t rowBytes = w.Width * w.BitDepth / 8;
    std::uint8_t* graphic = VideoMemory.data() + w.MemoryStart;
    const std::size_t graphicBytes = static_cast<std::size_t>(rowBytes * w.Height);
    switch (w.BitDepth) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
        std::memset(graphic, 0, graphicBytes);
        break;
    case 32:
        // Each 32-bit pixel becomes 255, 0, 0, 0; read as a big-endian word with forced alpha,
        // that is opaque black.
        for (std::size_t i = 0; i < graphicBytes; i += 4) {
            graphic[i] = 255;
            graphic[i + 1] = graphic[i + 2] = graphic[i + 3] = 0;
        }
        break;
    default:
        break;
    }
    noteVideoMemoryWritten();
    if (w.TextMemoryStart < 0) return;
    const std::int64_t colourOffset = textColorPlaneOffset(w);
    std::lock_guard lock(TextMemoryLock);
    // Each text line gets TextWidth spaces in the character plane and TextWidth copies of
    // TextColor in the colour plane at colourOffset.
    for (std::int64_t line = 1; line <= w.TextHeight; ++line) {
        const std::int64_t first = textCharacterAddress(w, 1, line);
        std::memset(VideoMemory.data() + first, 0x20, static_cast<std::size_t>(w.TextWidth));
        std::memset(VideoMemory.data() + first + colourOffset, w.TextColor,
                    static_cast<std::size_t>(w.TextWidth));
    }
}
