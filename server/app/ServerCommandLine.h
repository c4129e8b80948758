// The server's own command-line arguments: "-3" selects serial port 3, "/b57600"
// (or "-B57600") the baud rate; later arguments override earlier ones, arguments
// that begin with neither "-" nor "/" are ignored. Numbers are read as atoi reads
// them; what is not a positive number leaves the value unset (0), so that the
// serial transport takes its own choice.
#pragma once
#include <afx.h>
#include <string>
#include <vector>

struct CServerCommandLine {
    int port = 0;
    int baud = 0;
};

// The arguments after the program name.
CServerCommandLine ParseServerCommandLine(const std::vector<std::string>& arguments);
// The arguments of this process.
std::vector<std::string> GetProcessArguments();
