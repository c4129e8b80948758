// Whether a backup file's configuration can be restored into the connected system,
// judged by the two firmware build texts ("QS73T5.00.000": build code, release,
// build number), and which items the system must convert for an older release.
#pragma once
#include <afx.h>

class CPbxParams;

// The firmware build text by which a record is compared: its own, or for a record
// without one that comes from an "OrtaviK470" the text of the first release.
// False when neither applies, or the text is too short to carry a release.
bool GetComparableFirmware(const CPbxParams& params, CString& firmware);

// True when the file's configuration fits the system; `conversion` then receives
// the items that the system converts (empty when none).
bool CheckReleaseCompatibility(const CPbxParams& file, const CPbxParams& system, CByteArray& conversion);
