// The headless backend: the first thread is the user-interface thread, hand-offs run inline on the
// caller, and windows, panels and sounds are absent, so the library refuses them with its own lines.
#include <gtest/gtest.h>

#include <thread>

#include "platform/platform.h"
#include "platform/process.h"
#include "support/log_capture.h"
#include "tools/files.h"
#include "tools/toolbox.h"
#include "window/window.h"

namespace {

TEST(HeadlessBackend, TheFirstThreadIsTheUserInterfaceThreadAndHandOffsRunOnTheCaller) {
    EXPECT_TRUE(platform::isMainThread());
    EXPECT_EQ(threadnumber(), 1);
    bool ranInline = false;
    platform::postToMainThread([&] { ranInline = true; });
    EXPECT_TRUE(ranInline);

    bool onMain = true;
    std::thread::id ranOn;
    std::thread other([&] {
        onMain = platform::isMainThread();
        platform::runOnMainThread([&] { ranOn = std::this_thread::get_id(); });
        EXPECT_EQ(ranOn, std::this_thread::get_id());
    });
    other.join();
    EXPECT_FALSE(onMain);
}

TEST(HeadlessBackend, StartedThreadsTakeTheNextNumbers) {
    std::atomic<std::int64_t> number{-1};
    ASSERT_TRUE(platform::startThread([&] { number = threadnumber(); }, 0));
    for (int waited = 0; waited < 5000 && number < 0; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(number.load(), 2);
}

TEST(HeadlessBackend, PanelsAreCancelledAndNoSoundLoads) {
    EXPECT_EQ(getsavefilename("x.gr", "Grafik sichern", "Wohin?", "gr"), "");
    EXPECT_EQ(getopenfilename("Öffnen", "Parameter", "korviparam", true, false), "");
    EXPECT_EQ(platform::loadSound(platform::resourceFolder() + "/sysbeep.aif"), nullptr);
    beep(); // the toolkit's beep instead, which is silent here
    EXPECT_EQ(platform::clipboardText(), "");
}

TEST(HeadlessBackend, AGraphicWindowFindsNoViewAndIsNotInitialized) {
    t_InitMemory();
    LogCapture log;
    t_InitWindow(1, 8, false, 64, 32, 0, 0, emptyFont(), false);
    EXPECT_FALSE(WindowTable[1].Initialized);
    EXPECT_TRUE(log.contains("t_InitWindow: GraphicWindow #1 could not be initialized, resource undefined."));
}

} // namespace
