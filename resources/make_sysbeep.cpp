// Writes the beep: a short, soft two-partial tone with a smooth envelope, as 16-bit mono AIFF.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sysbeep OUT.aif\n");
        return 2;
    }
    constexpr int sampleRate = 44100;
    constexpr double seconds = 0.16;
    constexpr double pi = 3.14159265358979323846;
    const int frames = static_cast<int>(sampleRate * seconds);
    std::vector<short> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double attack = std::fmin(1.0, t / 0.005);
        const double decay = std::exp(-t * 22.0);
        const double tone = 0.8 * std::sin(2 * pi * 880.0 * t) + 0.2 * std::sin(2 * pi * 1760.0 * t);
        samples[static_cast<std::size_t>(i)] = static_cast<short>(0.3 * 32767.0 * attack * decay * tone);
    }
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_AIFF | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "make_sysbeep: %s\n", sf_strerror(nullptr));
        return 1;
    }
    const sf_count_t written = sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    return written == frames ? 0 : 1;
}
