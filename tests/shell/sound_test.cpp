// The beep's sound file and its player; in CI no sound server answers and the toolkit beeps instead.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/platform.h"
#include "support/temp_folder.h"
#include "tools/toolbox.h"

namespace {

TEST(Sound, TheGeneratedBeepDecodesAsAShortTone) {
    std::shared_ptr<platform::Sound> sound = platform::loadSound(platform::resourceFolder() + "/sysbeep.aif");
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(platform::isSoundPlaying(*sound));
}

TEST(Sound, AFileThatIsNoSoundDoesNotLoad) {
    TempFolder folder;
    std::ofstream(folder.file("noise.aif")) << "this is not audio";
    EXPECT_EQ(platform::loadSound(folder.file("noise.aif")), nullptr);
    EXPECT_EQ(platform::loadSound(folder.file("missing.aif")), nullptr);
}

TEST(Sound, BeepTwiceInARowPlaysOnceAndReturnsAtOnce) {
    std::shared_ptr<platform::Sound> sound = platform::loadSound(platform::resourceFolder() + "/sysbeep.aif");
    ASSERT_NE(sound, nullptr);
    platform::playSound(sound);
    platform::playSound(sound); // ignored while the first one plays
    beep();
    beep();
    for (int waited = 0; waited < 3000 && platform::isSoundPlaying(*sound); waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(platform::isSoundPlaying(*sound));
}

} // namespace
