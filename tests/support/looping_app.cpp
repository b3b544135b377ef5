// An application whose program never returns: it shows that quitting ends the process anyway.
#include <thread>

#include "shell/application.h"
#include "tools/log.h"

int main(int argc, char** argv) {
    shell::runApplication(argc, argv, [] {
        logLine("LoopingProgram", "Looping.");
        for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}
