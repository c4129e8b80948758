// A program folder of the server's own for one chain: copies of the build's
// Brenlo.exe, of the serial driver it loads from its folder and of its language
// database. Brenlo takes its language database, its trace switch (trace.txt) and the
// folder it records for the manager from its program folder, so servers of chains
// side by side, each from a folder of its own, share none of them. The libraries the
// program shares with the build's other programs stay in the build's program folder
// (the server finds them on its PATH).
#pragma once
#include <winsock2.h>  // before windows.h, for the files that also use sockets
#include <windows.h>
#include <string>

class ServerFolder {
public:
  ServerFolder() = default;
  ~ServerFolder() { Remove(); }
  ServerFolder(const ServerFolder&) = delete;
  ServerFolder& operator=(const ServerFolder&) = delete;

  // Makes the folder `path` with the server program of `binFolder` (Windows paths).
  bool Make(const std::string& binFolder, const std::string& path, std::string& error);
  // Takes a folder made before (by a process that ended without removing it) to remove.
  void Adopt(const std::string& path) { Remove(); path_ = path; }
  // Removes the folder and everything in it; nothing when there is none.
  void Remove();
  // A file in the folder (Windows path).
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

private:
  std::string path_;
};
