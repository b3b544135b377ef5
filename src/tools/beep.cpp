#include <memory>
#include <mutex>

#include "platform/platform.h"
#include "tools/toolbox.h"

void beep() {
    // Loaded once, on first use, and kept for the rest of the run.
    static std::once_flag loadOnce;
    static std::shared_ptr<platform::Sound> sound;
    std::call_once(loadOnce,
                   [] { sound = platform::loadSound(platform::resourceFolder() + "/sysbeep.aif"); });
    if (!sound) {
        platform::alertBeep();
        return;
    }
    if (platform::isSoundPlaying(*sound)) return;
    platform::playSound(sound);
}
