// The texts of the system information page, from the system-parameter record
// received at log-in: one value per label, and the list of boards by position.
#pragma once
#include <afx.h>
#include <vector>

class CPbxParams;
class CPbxDataTypeSet;

namespace SystemInformation {

// The maker's series of part numbers, shown before the older boards' part numbers.
constexpr const char* kPartNumberPrefix = "ORT";

struct Label {
    UINT controlId;  // also the language text put in front of the value
    CString value;
};

// The labels in the order they are set; with no record every value is empty.
std::vector<Label> GetLabels(const CPbxParams* params, const CPbxDataTypeSet* types, int versionIndex);
// The board list: one line per board, starting with a line feed.
CString GetModuleListText(const CPbxParams& params, int versionIndex);

}  // namespace SystemInformation
