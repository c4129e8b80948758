/*
 * Turns the process arguments into a serial port and a baud rate in a single pass, where the last
 * argument of each kind wins.
 */
#include "ServerCommandLine.h"
#include <cstdlib>

CServerCommandLine ParseServerCommandLine(const std::vector<std::string>& arguments)
{
    CServerCommandLine result;
    for (const std::string& argument : arguments) {
        if (argument.empty() || (argument[0] != '-' && argument[0] != '/'))
            continue;
        bool isBaud = argument.size() > 1 && (argument[1] == 'b' || argument[1] == 'B');
        // "-b57600" skips two characters and gives 57600, "-3" skips one and gives 3. A later "/x"
        // reads as 0 and so clears a port set before it.
        int number = atoi(argument.c_str() + (isBaud ? 2 : 1));
        if (number < 0)
            number = 0;
        if (isBaud)
            result.baud = number;
        else
            result.port = number;
    }
    return result;
}

std::vector<std::string> GetProcessArguments()
{
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i)
        if (__argv && __argv[i])
            arguments.push_back(__argv[i]);
    return arguments;
}
