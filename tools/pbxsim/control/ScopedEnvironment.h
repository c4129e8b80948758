// Variables for a child process: set in this process while the child is created
// (CreateProcess hands the environment on, also to native programs under Wine), and
// the previous values put back when the scope ends.
#pragma once
#include <winsock2.h>  // before windows.h, for the files that also use sockets
#include <windows.h>
#include <string>
#include <utility>
#include <vector>

class ScopedEnvironment {
public:
  typedef std::vector<std::pair<std::string, std::string>> Variables;
  explicit ScopedEnvironment(const Variables& variables);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  struct Saved {
    std::string name, value;
    bool existed;
  };
  std::vector<Saved> saved_;
};
