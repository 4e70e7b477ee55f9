// Stands in for the game where the launcher or Larkmoor starts it under Wine: writes down its arguments, and
// the password that came through a channel of its own, in the folder that it runs in.

#include "os/files.h"
#include "os/launch_key.h"
#include "os/process.h"

#include <string>
#include <string_view>

int main(int argc, char** argv) {
    using namespace vantorel;
    std::string arguments, password;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        arguments.append(argument).append("|");
        if (argument.starts_with(handedPasswordPrefix))
            password = os::takeHandedSecret(argument.substr(std::string_view(handedPasswordPrefix).size()))
                           .value_or("");
    }
    os::writeFile("password", asBytes(password));
    return os::writeFile("started", asBytes(arguments)) ? 0 : 1;
}
