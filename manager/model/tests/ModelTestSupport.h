// Fakes for the neighbours of the model: language texts and firmware families.
#pragma once
#include "PbxTextSource.h"
#include <map>
#include <string>

// Answers "#<id>" for every id, or the text registered for it; ids listed as
// unknown answer nothing.
class CFakeTextSource : public IPbxTextSource {
public:
    BOOL GetString(CString& text, UINT id) override
    {
        if (m_unknown.count(id))
            return FALSE;
        auto known = m_texts.find(id);
        if (known != m_texts.end())
            text = known->second.c_str();
        else
            text.Format("#%u", id);
        return TRUE;
    }
    std::map<UINT, std::string> m_texts;
    std::map<UINT, bool> m_unknown;
};

class CFakeFamilies : public IPbxFirmwareFamilies {
public:
    explicit CFakeFamilies(int current) : m_current(current) {}
    int GetVersionIndex() override { return m_current; }
    int GetPreviousVersionIndex(int index) override { return index >= 1 && index <= 2 ? index - 1 : -1; }
    int m_current;
};

// Installs a fake text source for the lifetime of a test.
class CTextSourceScope {
public:
    CTextSourceScope() { PbxSetTextSource(&m_source); }
    ~CTextSourceScope() { PbxSetTextSource(nullptr); }
    CFakeTextSource m_source;
};

inline CString Text(UINT id)
{
    CString text;
    text.Format("#%u", id);
    return text;
}
