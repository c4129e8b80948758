// The regional settings page's care of least-cost routing: a changed national or
// international prefix or numbering structure changes how every destination code and
// dial string is written, so before the configuration goes to the telephone system
// they are rebuilt, and unusable prefixes stop the write.
#pragma once
#include <vector>
#include "ScreenCells.h"

class CRegionalPrefixRebuild {
public:
    enum EControl { ControlStructure, ControlNational, ControlInternational };
    enum : CTI_CFG_ID { ItemNationalPrefix = 87, ItemInternationalPrefix = 88, ItemStructure = 189 };
    enum : UINT {
        TextStructureNotice = 63166, TextNationalNotice = 63169, TextInternationalNotice = 63170,
        TextNationalEmpty = 63167, TextInternationalEmpty = 63168, TextPrefixesEqual = 63171,
    };

    CRegionalPrefixRebuild(IScreenCells& cells, IScreenNotices* notices) : m_cells(cells), m_notices(notices) {}

    // Each activation of the page starts without changes.
    void ClearFlags() { m_structureChanged = m_nationalChanged = m_internationalChanged = false; }
    // Before a control's value is saved: remembers the value from before the first
    // change and answers the notice to show once (0 for none).
    UINT OnBeforeSave(EControl control);
    // Asked before the configuration is written: rebuilds the LCR codes; false vetoes
    // the write. restored lists the prefix items put back after a refusal (their
    // edits are to be reloaded).
    bool CanWrite(std::vector<CTI_CFG_ID>& restored);
    bool RebuildLcrCodes(bool useOldPrefixes);
    // The code less its prefixes: with useOld, those from before the change.
    CString StripPrefixes(const CString& code, const CString& national, const CString& international,
                          bool useOldPrefixes) const;

private:
    void ForgetOldPrefixes()
    {
        m_oldNational.Empty();
        m_oldInternational.Empty();
    }
    IScreenCells& m_cells;
    IScreenNotices* m_notices;
    bool m_structureChanged = false, m_nationalChanged = false, m_internationalChanged = false;
    long m_oldStructure = -1;
    CString m_oldNational, m_oldInternational;
};
