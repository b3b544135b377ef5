#include "shell/application.h"

#include <malloc.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <QFileInfo>

#include "platform/threads.h"
#include "shell/app_delegate.h"
#include "shell/app_icon.h"
#include "shell/display_scale.h"
#include "shell/launch_arguments.h"
#include "shell/shell_state.h"
#include "shell/single_instance.h"

namespace {

// A library that ends the process with exit() while the program thread runs would have the static
// objects destroyed under it: Xlib and Qt's X11 connection do so when the X server goes away. The
// process ends at once instead, as quitting does. Registered last, so it runs before the destructors.
void endAtOnceOnExit() {
    shell::quitting.store(true);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}

int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(terminationPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop like a quit from the menu, so the terminate hook runs.
void quitOnTerminationSignals(QApplication& application) {
    if (pipe(terminationPipe) != 0) return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        QCoreApplication::exit(0);
    }); // exit, not quit: quit asks every window to close first
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void chooseWindowSystem() {
    // Windows cannot place themselves on Wayland; X11 through XWayland keeps positions right.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace

namespace shell {

void runApplication(int argc, char** argv, ProgramRoutine program, bool singleInstance) {
    // Window images of a few MiB each come and go for the whole session: a fixed threshold keeps them
    // mapped on their own and returned when freed, where the adaptive one let freed ones pile up.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    chooseWindowSystem();
    platform::markUserInterfaceThread();
    static QApplication application(argc, argv);
    setDisplayScale(chooseDisplayScale(argc, argv));
    QApplication::setApplicationName(QString::fromStdString(platform::interfaceDescription().name));
    QGuiApplication::setDesktopFileName(QString::fromStdString(platform::interfaceDescription().desktopId));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(applicationIcon());

    static QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QStringList paths;
    for (const QString& argument : QApplication::arguments().mid(1))
        if (!argument.startsWith('-')) paths << QFileInfo(argument).absoluteFilePath();
    if (singleInstance && shell::handOverToRunningInstance(paths)) {
        std::fflush(stdout);
        std::_Exit(0);
    }

    static AppDelegate delegate(std::move(program));
    for (const QString& path : paths) delegate.openedAtLaunch.push_back(path.toStdString());
    delegate.loadInterface();
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            delegate.applicationDidBecomeActive();
        else
            delegate.applicationWillResignActive();
    });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] {
        quitting.store(true);
        delegate.applicationWillTerminate();
    });
    quitOnTerminationSignals(application);

    delegate.applicationWillFinishLaunching();
    QTimer::singleShot(0, &delegate, [] { delegate.applicationDidFinishLaunching(); });
    std::atexit(endAtOnceOnExit);
    const int loopResult = application.exec();

    // Nothing is destroyed under the live program thread: the process ends here.
    quitting.store(true);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode.load() != 0 ? exitCode.load() : loopResult);
}

} // namespace shell

namespace platform {

void runProgram(int argc, char** argv, InterfaceDescription description, ProgramRoutine program) {
    setInterfaceDescription(std::move(description));
    shell::LaunchArguments launch = shell::readLaunchArguments(argc, argv);
    if (launch.ExitStatus) {
        std::fflush(stdout);
        std::_Exit(*launch.ExitStatus);
    }
    static std::vector<std::string> kept = std::move(launch.Arguments);
    static std::vector<char*> arguments;
    for (std::string& argument : kept) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    shell::runApplication(static_cast<int>(kept.size()), arguments.data(), std::move(program));
}

} // namespace platform
