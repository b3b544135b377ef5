#pragma once
// Runs a program of ours as a child process on the offscreen platform and reads its log lines.
#include <QProcess>

#include <string>
#include <utility>
#include <vector>

class ChildProcess {
  public:
    // The environment is this process's with QT_QPA_PLATFORM=offscreen and the given variables; an
    // empty value removes the variable.
    explicit ChildProcess(const std::string& program, const std::vector<std::string>& arguments = {},
                          const std::vector<std::pair<std::string, std::string>>& environment = {});
    ~ChildProcess();

    bool waitForLine(const std::string& line, int timeoutMs); // true once the line was written
    std::vector<std::string> lines() const { return lines_; }
    void terminate();                // SIGTERM
    bool waitForExit(int timeoutMs); // true if it ended within the time
    int exitCode() const { return process_.exitCode(); }
    qint64 processId() const { return process_.processId(); }

  private:
    void readAvailable();
    QProcess process_;
    std::string pending_;
    std::vector<std::string> lines_;
};
