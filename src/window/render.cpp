#include "window/render.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/clock.h"
#include "platform/process.h"
#include "tools/log.h"
#include "window/window_table.h"

namespace {

std::uint32_t opaque(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xFF000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

std::uint32_t paletteRgb(int index) {
    const t_RGBColor colour = t_PaletteColor(index);
    return opaque(colour.Red, colour.Green, colour.Blue);
}

// Per-byte tables: eight 1-bit pixels, two 4-bit pixels, one grey level.
struct PixelTables {
    std::array<std::array<std::uint32_t, 8>, 256> bits{};
    std::array<std::array<std::uint32_t, 2>, 256> nibbles{};
    std::array<std::uint32_t, 256> grey{};
    PixelTables() {
        for (int byte = 0; byte < 256; ++byte) {
            for (int bit = 0; bit < 8; ++bit) bits[byte][bit] = paletteRgb((byte >> (7 - bit)) & 1 ? 15 : 0);
            nibbles[byte] = {paletteRgb(byte >> 4), paletteRgb(byte & 15)};
            grey[byte] = opaque(byte, byte, byte);
        }
    }
};
const PixelTables& tables() {
    static const PixelTables instance;
    return instance;
}

// Four bytes from any address, the first one in the most significant place.
std::uint32_t bigEndianWord(const std::uint8_t* bytes) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, 4);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
    return word;
}

} // namespace

bool convertPixels(const std::uint8_t* block, std::int64_t width, std::int64_t height, std::int64_t bitDepth,
                   std::uint32_t* out) {
    const PixelTables& table = tables();
    const std::size_t count = static_cast<std::size_t>(width * height);
    switch (bitDepth) {
    case 1:
        // Rows hold a multiple of 8 pixels, so the block is one run of whole bytes.
        for (std::size_t i = 0; i < count / 8; ++i) std::memcpy(out + 8 * i, table.bits[block[i]].data(), 32);
        return true;
    case 4:
        for (std::size_t i = 0; i < count / 2; ++i)
            std::memcpy(out + 2 * i, table.nibbles[block[i]].data(), 8);
        return true;
    case 8:
        for (std::size_t i = 0; i < count; ++i) out[i] = table.grey[block[i]];
        return true;
    case 16:
        for (std::size_t i = 0; i < count; ++i) out[i] = table.grey[block[2 * i + 1]];
        return true;
    case 24:
        // One word per pixel: red, green, blue and the next pixel's red, which the shift drops. The
        // last pixel is read bytewise, so that nothing beyond the block is read.
        for (std::size_t i = 0; i + 1 < count; ++i) out[i] = 0xFF000000u | bigEndianWord(block + 3 * i) >> 8;
        if (count > 0)
            out[count - 1] = opaque(block[3 * count - 3], block[3 * count - 2], block[3 * count - 1]);
        return true;
    case 32:
        for (std::size_t i = 0; i < count; ++i) out[i] = 0xFF000000u | bigEndianWord(block + 4 * i);
        return true;
    default:
        return false;
    }
}

#ifdef KORVI_TSAN
// ThreadSanitizer's own annotations: what the thread reads and writes between them is not recorded.
extern "C" void AnnotateIgnoreReadsBegin(const char* file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char* file, int line);
#endif

namespace {

// The last image of each window and what it was built from. An image is rebuilt only when the
// window's geometry or the bytes of its graphic block differ from those of its last image. The bytes
// are compared only when video memory was written since they last were.
struct ImageCache {
    t_ImageGeometry geometry;
    std::vector<std::uint8_t> source;
    std::shared_ptr<const WindowImage> image;
    std::uint64_t comparedAtWrites = 0; // VideoMemoryWrites when source last matched the block

    bool unwrittenSince(const t_ImageGeometry& current, std::uint64_t writes) const {
        return image && geometry == current && comparedAtWrites == writes;
    }
};
std::mutex imageCacheLock; // t_WindowImage runs on the user-interface thread, tests call it from others
std::array<ImageCache, 8> imageCaches;

// Under ThreadSanitizer the accesses of the read below are not recorded: a suppression by name
// fails whenever the sanitizer can no longer restore that function's stack for the report of a
// later write.
struct UnrecordedByThreadSanitizer {
#ifdef KORVI_TSAN
    UnrecordedByThreadSanitizer() {
        AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
    }
    ~UnrecordedByThreadSanitizer() {
        AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
    }
#endif
};

// The one place where video memory is read by another thread than the program's: no lock, on
// purpose. The program may be drawing while the block is read, and the image may show it half done.
// True when the block differs from source; with copy, source then takes the block's bytes.
bool readGraphicBlock(std::int64_t start, std::int64_t bytes, std::vector<std::uint8_t>& source, bool copy) {
    const std::uint8_t* block = VideoMemory.data() + start;
    const auto size = static_cast<std::size_t>(bytes);
    if (source.size() == size) {
        [[maybe_unused]] const UnrecordedByThreadSanitizer unrecorded;
        if (std::memcmp(source.data(), block, size) == 0) return false;
    }
    if (copy) {
        source.resize(size); // allocated outside, so that the sanitizer knows the new memory
        [[maybe_unused]] const UnrecordedByThreadSanitizer unrecorded;
        std::memcpy(source.data(), block, size);
    }
    return true;
}

std::int64_t blockBytesOf(const t_ImageGeometry& geometry) {
    return geometry.Width * geometry.Height * geometry.BitDepth / 8;
}

// The window's geometry when its graphic block lies inside video memory.
std::optional<t_ImageGeometry> blockGeometry(const t_Window& w) {
    const t_ImageGeometry geometry = w.imageGeometry();
    if (geometry.Width <= 0 || geometry.Height <= 0 || geometry.MemoryStart < 0 ||
        geometry.MemoryStart + blockBytesOf(geometry) > static_cast<std::int64_t>(VideoMemory.size()))
        return std::nullopt;
    return geometry;
}

} // namespace

std::shared_ptr<const WindowImage> t_WindowImage(std::uint8_t window) {
    if (!MemoryInitialized || window > 7) return nullptr;
    t_Window& w = WindowTable[window];
    if (!w.Initialized) {
        logLine("t_WindowImage", "Graphic window #" + std::to_string(window) + " not initialized.");
        return nullptr;
    }
    if (!w.Visible) return nullptr;
    const double started = platform::absoluteTimeSeconds();
    // One record: the program thread may re-create the window meanwhile, and the image must match
    // the bounds it was checked against.
    const std::optional<t_ImageGeometry> checked = blockGeometry(w);
    if (!checked) return nullptr;
    const t_ImageGeometry& geometry = *checked;
    std::shared_ptr<const WindowImage> result;
    {
        std::lock_guard lock(imageCacheLock);
        ImageCache& cache = imageCaches[window];
        const std::uint64_t writes = VideoMemoryWrites.load(std::memory_order_acquire);
        const bool changed =
            !cache.unwrittenSince(geometry, writes) &&
            readGraphicBlock(geometry.MemoryStart, blockBytesOf(geometry), cache.source, true);
        cache.comparedAtWrites = writes;
        if (changed || !cache.image || cache.geometry != geometry) {
            auto image = std::make_shared<WindowImage>();
            image->width = geometry.Width;
            image->height = geometry.Height;
            image->pixels.resize(static_cast<std::size_t>(geometry.Width * geometry.Height));
            if (!convertPixels(cache.source.data(), geometry.Width, geometry.Height, geometry.BitDepth,
                               image->pixels.data())) {
                cache = {};
                logLine("t_WindowImage", "Illegal bit depth.");
                return nullptr;
            }
            cache.geometry = geometry;
            cache.image = std::move(image);
        }
        result = cache.image;
    }
    const double finished = platform::absoluteTimeSeconds();
    w.UpdateDuration = static_cast<std::int64_t>(finished * 1e6) - static_cast<std::int64_t>(started * 1e6);
    w.UpdateFinished = absoluteTimeMs();
    return result;
}

bool t_WindowImageIsCurrent(std::uint8_t window, const WindowImage* image) {
    if (!MemoryInitialized || window > 7 || !image) return false;
    const t_Window& w = WindowTable[window];
    if (!w.Initialized || !w.Visible) return false;
    const std::optional<t_ImageGeometry> geometry = blockGeometry(w);
    if (!geometry) return false;
    std::lock_guard lock(imageCacheLock);
    ImageCache& cache = imageCaches[window];
    if (cache.image.get() != image || cache.geometry != *geometry) return false;
    const std::uint64_t writes = VideoMemoryWrites.load(std::memory_order_acquire);
    if (cache.unwrittenSince(*geometry, writes)) return true;
    if (readGraphicBlock(geometry->MemoryStart, blockBytesOf(*geometry), cache.source, false)) return false;
    cache.comparedAtWrites = writes;
    return true;
}

std::shared_ptr<const WindowImage> t_WindowPicture(std::uint8_t window) {
    if (window > 7 || !t_WindowView(window)) return nullptr;
    return t_WindowImage(window);
}

void t_WindowUpdate(std::uint8_t window, bool deferred) {
    if (!MemoryInitialized) return;
    if (window > 7) {
        logLine("t_WindowUpdate", "Window is not a graphic window.");
        return;
    }
    platform::NativeView* view = t_WindowView(window);
    if (!view) {
        logLine("t_WindowUpdate", "Window #" + std::to_string(window) + " view is nil, resource undefined.");
        return;
    }
    platform::runOnMainThread(
        [view, deferred] { deferred ? platform::setNeedsDisplay(view) : platform::displayNow(view); });
}

void t_WindowAutoUpdateProcess() {
    logLine("t_WindowAutoUpdateProcess", "Start.");
    if (threadnumber() > 2) platform::setCurrentThreadName("t_WindowAutoUpdate");
    AutoUpdateRunning = true;
    while (MemoryInitialized && AutoUpdateRunning) {
        bool updated = false;
        // Idle, the routine sleeps until the earliest window is due rather than waking every
        // millisecond; a window being drawn (VerticalBlank false) is looked at again after 1 ms.
        std::int64_t sleepMs = IdleAutoUpdatePauseMs;
        for (std::uint8_t number = 0; number < 8; ++number) {
            t_Window& w = WindowTable[number];
            if (!w.Initialized || !w.AutoUpdate) continue;
            if (!w.VerticalBlank) {
                sleepMs = 1;
                continue;
            }
            const std::int64_t rate = w.RefreshRate;
            const std::int64_t interval = rate != 0 ? 1000 / rate : 0;
            const std::int64_t waited = absoluteTimeMs() - w.UpdateStarted;
            if (waited < interval) {
                sleepMs = std::clamp<std::int64_t>(interval - waited, 1, sleepMs);
                continue;
            }
            platform::NativeView* view = t_WindowView(number);
            if (!view) {
                logLine("t_WindowAutoUpdateProcess",
                        "Window #" + std::to_string(number) + " view is nil, resource undefined.");
                continue;
            }
            w.UpdateStarted = absoluteTimeMs();
            platform::runOnMainThread([view] { platform::refreshNeedsDisplay(view); });
            updated = true;
        }
        if (!updated) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    AutoUpdateRunning = false;
    logLine("t_WindowAutoUpdateProcess", "End.");
}
