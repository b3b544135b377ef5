#include "platform/application.h"
#include "program/program.h"

int main(int argc, char** argv) {
    platform::runProgram(argc, argv, KorvitaneInterface(), ProgramMain);
}
