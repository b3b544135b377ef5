// An application whose program never returns: it shows that quitting ends the process anyway, and
// which thread the program runs on.
#include <thread>

#include "platform/platform.h"
#include "shell/application.h"
#include "tools/log.h"
#include "window/window_table.h"

int main(int argc, char** argv) {
    shell::runApplication(argc, argv, [] {
        t_InitMemory(); // names the program thread
        logLine("LoopingProgram", "Thread " + platform::currentThreadDescription() + ".");
        logLine("LoopingProgram", "Looping.");
        for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}
