#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

// This process's environment with the given changes: an empty value removes the variable.
std::vector<std::string> childEnvironment(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::string> entries;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&](const auto& change) { return change.first == name; });
        if (!changed) entries.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) entries.push_back(name + "=" + value);
    return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::pair<std::string, std::string>>& variables) {
    std::vector<std::pair<std::string, std::string>> changes{{"QT_QPA_PLATFORM", "offscreen"},
                                                             {"XDG_RUNTIME_DIR", runtime_.path().string()}};
    changes.insert(changes.end(), variables.begin(), variables.end());
    // Later changes of a variable win: keep only the last of each name.
    std::vector<std::pair<std::string, std::string>> last;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        if (std::none_of(last.begin(), last.end(), [&](const auto& kept) { return kept.first == it->first; }))
            last.push_back(*it);
    std::vector<std::string> environment = childEnvironment(last);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointersTo(words);
    std::vector<char*> envp = pointersTo(environment);
    const std::string errorPath = runtime_.file("stderr");

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return;
    const pid_t parent = ::getpid();
    pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls from here on. Should this test process die without running
        // destructors (a crash, an abort, a timeout), the kernel kills the child too; the check
        // catches a parent that died before the request was made.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        const int error = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (error < 0 || ::dup2(pipe[1], STDOUT_FILENO) < 0 || ::dup2(error, STDERR_FILENO) < 0) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        return;
    }
    pid_ = child;
    output_ = pipe[0];
}

ChildProcess::~ChildProcess() {
    // Also when the test failed before it ended the child: killed, then reaped.
    if (running()) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (output_ >= 0) ::close(output_);
}

void ChildProcess::readAvailable(int timeoutMs) {
    if (output_ < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return;
    }
    pollfd ready{output_, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) return;
    char buffer[4096];
    const ssize_t count = ::read(output_, buffer, sizeof buffer);
    if (count <= 0) {
        if (count == 0) { // the child closed it: it ended, or is about to
            ::close(output_);
            output_ = -1;
        }
        return;
    }
    pending_.append(buffer, static_cast<std::size_t>(count));
    std::size_t end = 0;
    while ((end = pending_.find('\n')) != std::string::npos) {
        lines_.push_back(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
}

void ChildProcess::reapIfEnded() {
    if (!running()) return;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return;
    ended_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::waitForLine(const std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (std::find(lines_.begin(), lines_.end(), line) != lines_.end()) return true;
        reapIfEnded();
        if (std::chrono::steady_clock::now() > deadline || (!running() && output_ < 0)) return false;
        readAvailable(50);
    }
}

void ChildProcess::terminate() {
    if (running()) ::kill(pid_, SIGTERM);
}

bool ChildProcess::waitForExit(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        readAvailable(10);
        reapIfEnded();
        if (!running()) break;
        if (std::chrono::steady_clock::now() > deadline) return false;
    }
    // The rest of what it wrote, up to the end of the pipe (a grandchild may still hold it: not long).
    const auto drained = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (output_ >= 0 && std::chrono::steady_clock::now() < drained) readAvailable(10);
    return true;
}
