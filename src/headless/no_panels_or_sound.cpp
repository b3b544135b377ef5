// The headless backend asks nobody and plays nothing: every panel is cancelled, no sound decodes.
#include "platform/platform.h"

namespace platform {

std::string runFilePanel(const FilePanelRequest&) {
    return "";
}

struct Sound {};
std::shared_ptr<Sound> loadSound(const std::string&) {
    return nullptr;
}
bool isSoundPlaying(const Sound&) {
    return false;
}
void playSound(const std::shared_ptr<Sound>&) {}
void alertBeep() {}

} // namespace platform
