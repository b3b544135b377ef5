// The beep's sound file and its player; in CI no sound server answers and the toolkit beeps instead.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "support/temp_folder.h"
#include "tools/toolbox.h"

namespace {

TEST(Sound, TheGeneratedBeepDecodesAsAShortTone) {
    const std::string path = platform::resourceFolder() + "/sysbeep.aif";
    std::shared_ptr<platform::Sound> sound = platform::loadSound(path);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(platform::isSoundPlaying(*sound));
    // Read back on its own: under a second long, and loud enough to be heard.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    EXPECT_EQ(read, info.frames);
    EXPECT_GT(info.frames, 0);
    EXPECT_LT(info.frames, info.samplerate);
    const auto loudest = std::max_element(samples.begin(), samples.end(),
                                          [](short a, short b) { return std::abs(a) < std::abs(b); });
    ASSERT_NE(loudest, samples.end());
    EXPECT_GT(std::abs(*loudest), 1000);
}

TEST(Sound, AFileThatIsNoSoundDoesNotLoad) {
    TempFolder folder;
    std::ofstream(folder.file("noise.aif")) << "this is not audio";
    EXPECT_EQ(platform::loadSound(folder.file("noise.aif")), nullptr);
    EXPECT_EQ(platform::loadSound(folder.file("missing.aif")), nullptr);
}

TEST(Sound, PlayingAndBeepingTwiceInARowEndWithTheSoundStopped) {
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
