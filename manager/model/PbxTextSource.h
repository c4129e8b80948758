// How the model reaches the language texts and the firmware family of the connected
// system without depending on the application shell or the view registry: both
// register an implementation at start-up, tests register their own.
#pragma once
#include "PbxTypes.h"

// Texts by numeric id (the language database, then the string table).
class IPbxTextSource {
public:
    virtual ~IPbxTextSource() {}
    // Fills text with the text of id; non-zero on success. An unknown id leaves it empty.
    virtual BOOL GetString(CString& text, UINT id) = 0;
};

// The firmware families of the view registry.
class IPbxFirmwareFamilies {
public:
    virtual ~IPbxFirmwareFamilies() {}
    // Family of the connected system (0, 1, 2), -1 while no system is known.
    virtual int GetVersionIndex() = 0;
    // The next older family, -1 for the oldest or an unknown index.
    virtual int GetPreviousVersionIndex(int index) = 0;
};

// The process-wide text source; null until the application (or a test) sets one.
void PbxSetTextSource(IPbxTextSource* source);
IPbxTextSource* PbxGetTextSource();
// The text of id, empty when there is no source or the source does not hold it.
CString PbxGetText(UINT id);

// Language text ids the model itself uses.
const UINT PBX_TEXT_OFF = 62793;   // shown for an empty value
const UINT PBX_TEXT_NONE = 62693;  // module kind without a text
