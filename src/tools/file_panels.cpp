#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/platform.h"
#include "tools/byte_strings.h"
#include "tools/files.h"

std::string OpenPanelFilesButtonText = "Öffnen";
std::string OpenPanelDirectoriesButtonText = "Wählen";

namespace {

std::vector<std::string> splitTypes(const std::string& fileTypes) {
    std::vector<std::string> types;
    for (const Text& piece : splittext(Text{stringtotext(fileTypes)}, ',')) {
        std::string type = texttostring(piece);
        if (!type.empty()) types.push_back(std::move(type));
    }
    return types;
}

// Panels run on the user-interface thread; another thread hands the panel over and polls its flag.
std::string runPanel(const platform::FilePanelRequest& request) {
    if (platform::isMainThread()) return platform::runFilePanel(request);
    struct Answer {
        std::string path;
        std::atomic<bool> done{false};
    };
    auto answer = std::make_shared<Answer>();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    platform::postToMainThread([answer, request] {
        answer->path = platform::runFilePanel(request);
        answer->done.store(true, std::memory_order_release);
    });
    while (!answer->done.load(std::memory_order_acquire)) {
        if (platform::isQuitting()) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer->path;
}

} // namespace

std::string getsavefilename(const std::string& defaultName, const std::string& title,
                            const std::string& message, const std::string& fileTypes) {
    platform::FilePanelRequest request;
    request.save = true;
    request.prompt = "Sichern";
    request.title = title;
    request.message = message;
    request.defaultName = defaultName;
    request.types = splitTypes(fileTypes);
    request.otherTypesAllowed = true;
    return runPanel(request);
}

std::string getopenfilename(const std::string& title, const std::string& message,
                            const std::string& fileTypes, bool canChooseFiles, bool canChooseDirectories) {
    platform::FilePanelRequest request;
    request.prompt = canChooseDirectories ? OpenPanelDirectoriesButtonText : OpenPanelFilesButtonText;
    request.title = title;
    request.message = message;
    request.types = splitTypes(fileTypes);
    request.chooseFiles = canChooseFiles;
    request.chooseDirectories = canChooseDirectories;
    return runPanel(request);
}
