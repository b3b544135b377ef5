#include "support/child_process.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::pair<std::string, std::string>>& variables) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.path().string()));
    for (const auto& [name, value] : variables) {
        if (value.empty())
            environment.remove(QString::fromStdString(name));
        else
            environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // Should this test process die without running destructors (a crash, an abort, a timeout), the
    // kernel kills the child too; the check catches a parent that died before the request was made.
    const pid_t parent = ::getpid();
    process_.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
    });
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    process_.start(QString::fromStdString(program), list);
    process_.waitForStarted(10000);
}

ChildProcess::~ChildProcess() {
    // Also when the test failed before it ended the child: killed, then reaped.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(-1);
    }
}

void ChildProcess::readAvailable() {
    pending_ += process_.readAllStandardOutput().toStdString();
    std::size_t end = 0;
    while ((end = pending_.find('\n')) != std::string::npos) {
        lines_.push_back(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
}

bool ChildProcess::waitForLine(const std::string& line, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        readAvailable();
        if (std::find(lines_.begin(), lines_.end(), line) != lines_.end()) return true;
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
        process_.waitForReadyRead(50);
    }
}

void ChildProcess::terminate() {
    process_.terminate();
}

bool ChildProcess::waitForExit(int timeoutMs) {
    const bool finished = process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
    readAvailable();
    return finished;
}
