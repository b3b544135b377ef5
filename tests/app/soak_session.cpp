#include "app/soak_session.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/app_driver.h"
#include "support/dialog_driver.h"
#include "support/log_capture.h"

namespace {

const std::string StartFile = "Start.korviparam";
constexpr int ShallowDepth = 64;

std::int64_t statusField(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with(key + ":")) continue;
        std::istringstream value(line.substr(key.size() + 1));
        std::int64_t number = 0;
        value >> number;
        return number;
    }
    return -1;
}

} // namespace

ProcessHolding processHolding() {
    ProcessHolding holding;
    holding.residentKiB = statusField("VmRSS");
    holding.threads = statusField("Threads");
    // The listing's own descriptor is among them, every time.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++holding.descriptors;
    }
    return holding;
}

SoakSession::SoakSession(std::string folder) : folder_(std::move(folder)) {}

bool SoakSession::start() {
    std::ofstream(folder_ + "/" + StartFile)
        << "Korvitane v1\n15.12.2026 12:00:00\nMinimumRe = -2.4\nMaximumRe = 1.4\nMinimumIm = -1.8\n"
           "MaximumIm = 1.8\nCalcDepth = "
        << ShallowDepth << "\nDrawDepth = " << ShallowDepth << "\n";
    return open(StartFile);
}

bool SoakSession::step(std::int64_t number) {
    // Only this step's lines are looked for: the log of a long session is dropped as it goes.
    appLog().clear();
    const std::int64_t place = number % StepsPerRound;
    switch (place) {
    case 0: // the last PNG's section every other round, so that the zooms never go too deep
        return open((number / StepsPerRound) % 2 == 1 ? "Bild.png" : StartFile);
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        return zoom(number);
    case 6:
    case 7:
    case 9:
        return move("Vorheriger Ausschnitt");
    case 8:
    case 10:
        return move("Nächster Ausschnitt");
    case 11:
        return save("Parameter sichern unter…", "Ausschnitt.korviparam",
                    "Ausschnitt.korviparam wurde erfolgreich gespeichert.");
    case 12:
        return save("Grafik sichern unter…", "Bild.gr", "Bild.gr wurde erfolgreich gespeichert.");
    case 13:
        return save("Parameter & Grafik sichern unter…", "Paar.gr",
                    "Paar.gr & .korviparam wurden erfolgreich gespeichert.");
    default:
        return save("Bild als PNG sichern…", "Bild.png", "Bild.png wurde erfolgreich gespeichert.");
    }
}

bool SoakSession::fail(const std::string& why) {
    failure_ = why + "; the status line says: " + statusText();
    return false;
}

bool SoakSession::open(const std::string& name) {
    answerFileDialogWith(folder_ + "/" + name);
    if (!chooseMenuItem("Ablage", "Parameter öffnen…") || !waitUntilIdle()) return fail("opening " + name);
    return statusShowsDuration() || fail("opening " + name);
}

// Two corners clicked, so that the section shrinks to about half its width, a little elsewhere in
// every step.
bool SoakSession::zoom(std::int64_t number) {
    const int left = 100 + static_cast<int>(number * 37 % 400);
    const int top = 60 + static_cast<int>(number * 53 % 300);
    if (!chooseMenuItem("Parameter", "Bildausschnitt mit der Maus auswählen") || !waitUntil([] {
            return statusText() == "Bitte klicken Sie die obere linke Ecke des Ausschnitts mit der Maus an.";
        }))
        return fail("zoom: no question for the first corner");
    clickPicture(left, top);
    if (!waitUntil([] {
            return statusText() ==
                   "Bitte klicken Sie die untere rechte Ecke des Ausschnitts mit der Maus an.";
        }))
        return fail("zoom: no question for the second corner");
    clickPicture(left + 640, top + 400);
    if (!waitUntil([] { return statusText() == "Ist der Ausschnitt so richtig gewählt [J/N] ?"; }))
        return fail("zoom: no question to confirm");
    typeText("J");
    return (waitUntilIdle() && statusShowsDuration()) || fail("zoom: no picture");
}

// Every step back or forward of the rounds lands on another section: its values fill the boxes.
bool SoakSession::move(const std::string& item) {
    const std::vector<std::string> before = boxValues();
    return (chooseMenuItem("Parameter", item) && waitUntilIdle() && statusShowsDuration() &&
            boxValues() != before) ||
           fail(item);
}

// Every round saves over the files of the round before.
bool SoakSession::save(const std::string& item, const std::string& name, const std::string& message) {
    const std::string path = folder_ + "/" + name;
    answerNextModal([path](QWidget* modal) { typeIntoFileDialogAndAcceptReplacing(modal, path); });
    return (chooseMenuItem("Ablage", item) && waitUntilIdle() && statusText() == message) || fail(item);
}
