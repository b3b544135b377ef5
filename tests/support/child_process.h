#pragma once
// Runs a program of ours as a child process on the offscreen platform and reads its log lines. The
// child never outlives the test: the destructor kills and reaps it, and it is killed when the test
// process dies.
//
// A plain fork and exec, not the toolkit's process class: that one starts children with a shared
// address space (vfork), which ThreadSanitizer cannot follow, and it then sees the starting thread's
// later hand-offs unordered.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

class ChildProcess {
  public:
    // The environment is this process's with QT_QPA_PLATFORM=offscreen, a private XDG_RUNTIME_DIR (so
    // that children of tests running side by side never take each other for a running instance) and
    // the given variables; an empty value removes the variable.
    explicit ChildProcess(const std::string& program, const std::vector<std::string>& arguments = {},
                          const std::vector<std::pair<std::string, std::string>>& environment = {});
    ~ChildProcess(); // kills the child if it still runs and waits until it is gone
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool waitForLine(const std::string& line, int timeoutMs); // true once the line was written
    std::vector<std::string> lines() const { return lines_; }
    void terminate();                          // SIGTERM
    bool waitForExit(int timeoutMs);           // true if it ended within the time
    int exitCode() const { return exitCode_; } // its exit status once it ended; -1 before or after a signal
    pid_t processId() const { return running() ? pid_ : 0; } // 0 when it does not run

  private:
    bool running() const { return pid_ > 0 && !ended_; }
    void readAvailable(int timeoutMs); // waits at most this long for output
    void reapIfEnded();

    TempFolder runtime_;
    pid_t pid_ = -1;
    int output_ = -1; // the read end of the child's standard output
    bool ended_ = false;
    int exitCode_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
};
