// pbxsim: the far side of the serial line, as the telephone system runs it.
#include "Simulator.h"
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  pbxsim::Options options;
  std::string error;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help") {
      fputs(pbxsim::Usage().c_str(), stdout);
      return 0;
    }
  }
  if (!pbxsim::ParseOptions(argc, argv, options, error)) {
    fprintf(stderr, "pbxsim: %s\n%s", error.c_str(), pbxsim::Usage().c_str());
    return 2;
  }
  pbxsim::Simulator simulator(options);
  return simulator.Run();
}
