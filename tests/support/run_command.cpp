/*
 * Runs a program to its end with fork and execve. Its standard output and error go to files in a
 * temporary folder, which are read back after the child ends or is killed at the deadline. The
 * argument and environment arrays are built before the fork, so the child only opens, duplicates
 * and executes.
 */
#include "support/run_command.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "support/temp_folder.h"

CommandResult runCommand(const std::string& program, const std::vector<std::string>& arguments,
                         int timeoutMs) {
    const TempFolder folder;
    const std::string outputPath = folder.file("stdout");
    const std::string errorPath = folder.file("stderr");
    std::vector<std::string> words;
#ifdef KORVI_CHILD_EMULATOR
    // A cross-built program runs under the emulator that runs the test itself; the system's are the host's.
    if (!program.starts_with("/bin/") && !program.starts_with("/usr/bin/")) {
        // The emulator's command line is split at whitespace and put in front of the program, so
        // execve starts the emulator with the program as its argument.
        std::istringstream emulator(KORVI_CHILD_EMULATOR);
        for (std::string word; emulator >> word;) words.push_back(word);
    }
#endif
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The copied environment drops the display variables so the child never reaches a display;
    // envp points into these strings, which must outlive execve.
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
            entry.starts_with("QT_QPA_PLATFORM="))
            continue;
        variables.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : variables) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit code 126 means the output files could not be set up and 127 that execve failed; the
        // parent reports both like any other exit status.
        if (output < 0 || error < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(error, STDERR_FILENO) < 0)
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    CommandResult result;
    if (child < 0) return result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) break;
        // Past the deadline the child is killed and reaped, and status -1 marks that no exit
        // status is reported.
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal also leaves result.status at -1.
    if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.output = fileText(outputPath);
    result.errorOutput = fileText(errorPath);
    return result;
}
