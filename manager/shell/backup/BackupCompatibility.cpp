#include "BackupCompatibility.h"
#include "PbxParams.h"

namespace {
const char kOldestSystemType[] = "OrtaviK470";
const char kOldestFirmware[] = "QS73T5.00.000";
const int kBuildCodeIndex = 4;  // the character that tells the firmware families apart
const int kReleaseIndex = 7;    // two digits after the first dot

// The items that changed form in releases 1 and 2: a file of an older release
// names them so that the system converts them as they arrive.
const BYTE kRelease1Items[] = {183, 184, 188, 189};
const BYTE kRelease2Items[] = {190, 191, 192, 193, 194, 195, 196, 197, 198};

int ReleaseOf(const CString& firmware) {
    return (firmware[kReleaseIndex] - '0') * 10 + (firmware[kReleaseIndex + 1] - '0');
}

void Append(CByteArray& list, const BYTE* items, size_t count) {
    for (size_t i = 0; i < count; ++i)
        list.Add(items[i]);
}
}  // namespace

bool GetComparableFirmware(const CPbxParams& params, CString& firmware) {
    firmware = params.GetFirmwareVersion();
    if (firmware.IsEmpty()) {
        if (params.GetPbxType() != kOldestSystemType)
            return false;
        firmware = kOldestFirmware;
    }
    // A text too short for its release, or with no digits there, says nothing we
    // could compare: such a file is not taken.
    return firmware.GetLength() > kReleaseIndex + 1 && isdigit((unsigned char)firmware[kReleaseIndex]) &&
           isdigit((unsigned char)firmware[kReleaseIndex + 1]);
}

bool CheckReleaseCompatibility(const CPbxParams& file, const CPbxParams& system, CByteArray& conversion) {
    conversion.RemoveAll();
    CString fileFirmware, systemFirmware;
    if (!GetComparableFirmware(file, fileFirmware) || !GetComparableFirmware(system, systemFirmware))
        return false;
    if (fileFirmware[kBuildCodeIndex] != systemFirmware[kBuildCodeIndex])
        return false;
    const int fileRelease = ReleaseOf(fileFirmware);
    const int systemRelease = ReleaseOf(systemFirmware);
    if (fileRelease >= systemRelease)
        return true;
    switch (fileRelease) {
    case 0:
        Append(conversion, kRelease1Items, sizeof kRelease1Items);
        if (systemRelease != 1)
            Append(conversion, kRelease2Items, sizeof kRelease2Items);
        return true;
    case 1:
        Append(conversion, kRelease2Items, sizeof kRelease2Items);
        return true;
    case 2:
        return true;
    default:
        return false;
    }
}
