#pragma once
// Runs a program of ours as a child process on the offscreen platform and reads its log lines. The
// child never outlives the test: the destructor kills and reaps it, and it is killed when the test
// process dies.
#include <QProcess>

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
    void terminate();                // SIGTERM
    bool waitForExit(int timeoutMs); // true if it ended within the time
    int exitCode() const { return process_.exitCode(); }
    qint64 processId() const { return process_.processId(); } // 0 when it does not run

  private:
    void readAvailable();
    TempFolder runtime_;
    QProcess process_;
    std::string pending_;
    std::vector<std::string> lines_;
};
