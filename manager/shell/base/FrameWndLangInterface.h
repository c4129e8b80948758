// Status-bar prompts and tool tips of commands from the language database, before the
// program's string table. A command's text is "prompt\ntip"; the main frame answers
// the framework's GetMessageString and the tool-tip notices with it.
#pragma once
#include <afx.h>

class CLdbh;

class CFrameWndLangInterface {
public:
    CFrameWndLangInterface() : m_ldbh(nullptr) {}
    virtual ~CFrameWndLangInterface() {}

    // The language object the texts come from; without one only the string table.
    void SetLdbh(CLdbh* ldbh) { m_ldbh = ldbh; }

    // The prompt of command id: its text up to the first line break; empty when the
    // command has no text.
    virtual void GetMessageString(UINT id, CString& message) const;
    // TTN_NEEDTEXTA/W for any control id: the part of the text between the first and
    // second line break, at most 80 characters. False when the tool has no text.
    bool OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

    static const int kMaxPrompt = 512;
    static const int kMaxTableText = 256;
    static const int kMaxTip = 80;

private:
    bool LookupDatabaseText(UINT id, CString& text) const;
    static bool LoadTableText(UINT id, CString& text);

    CLdbh* m_ldbh;
};
