#include <string>
#include <vector>

#include "program/program.h"
#include "shell/application.h"
#include "shell/launch_arguments.h"

int main(int argc, char** argv) {
    shell::LaunchArguments launch = shell::readLaunchArguments(argc, argv);
    if (launch.ExitStatus) return *launch.ExitStatus;
    std::vector<char*> arguments;
    for (std::string& argument : launch.Arguments) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    shell::runApplication(static_cast<int>(launch.Arguments.size()), arguments.data(), ProgramMain);
}
