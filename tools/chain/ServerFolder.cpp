#include "ServerFolder.h"
#include <vector>

namespace {
// Copies, not hard links: Wine removes no name of a file that a running program has
// mapped, and the build's other programs and the other chains' servers run these
// very files. The language database is opened, and locked, by each server.
const char* const kServerFiles[] = {"Brenlo.exe", "SL_DRV.dll", "brenlo.mdb"};
const DWORD kRemovePauseMs = 100;
const int kRemoveAttempts = 50;  // the ended server's files may be held a moment longer

// The names of the files in `folder`.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}
}  // namespace

bool ServerFolder::Make(const std::string& binFolder, const std::string& path, std::string& error) {
  Remove();
  if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    error = "cannot make the server's folder " + path + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  path_ = path;
  for (const char* name : kServerFiles) {
    if (!CopyFileA((binFolder + "\\" + name).c_str(), File(name).c_str(), FALSE)) {
      error = std::string("cannot copy ") + name + " to " + path + " (error " + std::to_string(GetLastError()) + ")";
      Remove();
      return false;
    }
  }
  return true;
}

void ServerFolder::Remove() {
  if (path_.empty()) return;
  for (int attempt = 0; attempt < kRemoveAttempts && !RemoveDirectoryA(path_.c_str()); ++attempt) {
    if (attempt) Sleep(kRemovePauseMs);
    for (const std::string& name : FilesIn(path_)) DeleteFileA(File(name).c_str());
  }
  path_.clear();
}
