// What the backup thread needs of the application around it: the connected
// system's identity (for the compatibility check of a restore), texts, and message
// boxes. The application implements it with the document's catalogue and the
// language database; tests implement it with a recorder.
#pragma once
#include <afx.h>

class CPbxParams;

class IBackupHost {
public:
    virtual ~IBackupHost() {}
    // The identity record of the connected system; null while none was received.
    virtual const CPbxParams* GetConnectedParams() = 0;
    // The text of a language id (the database's, else the string table's).
    virtual CString GetText(UINT id) = 0;
    // A message box with the text of a language id, or with a text of its own.
    virtual void ShowMessage(UINT id, UINT type) = 0;
    virtual void ShowText(const CString& text, UINT type) = 0;
};
