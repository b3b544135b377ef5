#include "program/program.h"
#include "shell/application.h"

int main(int argc, char** argv) {
    shell::runProgram(argc, argv, KorvitaneInterface(), ProgramMain);
}
