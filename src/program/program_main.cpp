#include "program/program.h"

#include "tools/log.h"

void ProgramMain() {
    // Until the program is built this routine only reports itself; its thread then ends and the
    // application stays responsive.
    logLine("ProgramMain", "No program to run yet.");
}
