// Sounds decoded with libsndfile and played through the PulseAudio simple API; the toolkit's beep
// where no sound server answers.
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sndfile.h>

#include <QApplication>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/interface_description.h"
#include "platform/platform.h"

namespace platform {

// Shared through shared_ptr, so a playing thread keeps its Sound alive after the caller drops it.
struct Sound {
    std::vector<std::int16_t> samples; // interleaved frames
    int channels = 1;
    int sampleRate = 44100;
    std::atomic<bool> playing{false}; // set by the caller of playSound, cleared by its player thread
};

// Returns null for a file libsndfile cannot open or one that yields no samples.
std::shared_ptr<Sound> loadSound(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    auto sound = std::make_shared<Sound>();
    sound->channels = info.channels;
    sound->sampleRate = info.samplerate;
    // A file of 115,200,000 frames or more loads no samples and so comes back null.
    if (info.frames > 0 && info.channels > 0 && info.frames < 10 * 60 * 192000) {
        sound->samples.resize(static_cast<std::size_t>(info.frames) *
                              static_cast<std::size_t>(info.channels));
        const sf_count_t read = sf_readf_short(file, sound->samples.data(), info.frames);
        // Shrinks to the frames actually read when the file gives fewer than it announced.
        sound->samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    }
    sf_close(file);
    if (sound->samples.empty()) return nullptr;
    return sound;
}

bool isSoundPlaying(const Sound& sound) {
    return sound.playing.load();
}

void alertBeep() {
    postToMainThread([] { QApplication::beep(); });
}

void playSound(const std::shared_ptr<Sound>& sound) {
    // The exchange lets only one playback of a Sound run at a time. A call while it plays does
    // nothing.
    if (!sound || sound->playing.exchange(true)) return;
    // The thread holds its own copy of the pointer and is detached, so playSound returns at once.
    std::thread([sound] {
        pa_sample_spec spec{};
        spec.format = PA_SAMPLE_S16NE;
        spec.channels = static_cast<std::uint8_t>(sound->channels);
        spec.rate = static_cast<std::uint32_t>(sound->sampleRate);
        int error = 0;
        pa_simple* stream =
            pa_simple_new(nullptr, platform::interfaceDescription().name.c_str(), PA_STREAM_PLAYBACK, nullptr,
                          "beep", &spec, nullptr, nullptr, &error);
        if (!stream) {
            // Without a sound server the toolkit's beep plays instead, posted to the
            // user-interface thread.
            alertBeep();
        } else {
            pa_simple_write(stream, sound->samples.data(), sound->samples.size() * sizeof(std::int16_t),
                            &error);
            // Drain waits until the audio has played, so playing is cleared only when the sound
            // ends.
            pa_simple_drain(stream, &error);
            pa_simple_free(stream);
        }
        sound->playing.store(false);
    }).detach();
}

} // namespace platform
