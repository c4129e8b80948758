// A backup file read back as its cells, for the chain's tests: the system section's
// cells and items and the station section's cells, in the simulator's store notation,
// so that a file can be compared with the store it was made from.
#pragma once
#include <afx.h>
#include <set>
#include <string>
#include <vector>

struct BackupContents {
    std::vector<std::string> cells;     // "cell ITEM ROW COLUMN VALUE", system section
    std::vector<std::string> stations;  // "station ITEM ROW COLUMN VALUE"
    std::set<int> items;
    int stationContinuations = 0;       // station entries that said more follow
};

// The sections between their offsets (a section at offset 0 is absent).
BackupContents ReadBackup(const CString& path, DWORD systemStart, DWORD stationStart);
// The section offsets that the file's header names: false when the header does not read.
bool ReadBackupOffsets(const CString& path, DWORD& systemStart, DWORD& stationStart);
class ChainHarness;
// The simulator's store in its cell notation ("item", "cell", "station" lines).
std::string SimulatorStoreText(ChainHarness& chain);
// The lines of a text that start with a prefix, in order.
std::vector<std::string> StoreLines(const std::string& text, const std::string& prefix);
