#include "program/program.h"
#include "shell/application.h"

int main(int argc, char** argv) { shell::runApplication(argc, argv, ProgramMain); }
