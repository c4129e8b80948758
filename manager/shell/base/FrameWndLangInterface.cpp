/*
 * Answers prompt and tool-tip requests from texts of the form prompt, line break, tip. Both public
 * methods ask the language database first and fall back to the string table when it has no text or
 * an empty one. They differ in the part they cut out: the prompt before the first break, the tip
 * after it.
 */
#include "FrameWndLangInterface.h"
#include <Ldbh.h>

namespace {

// The text before the first line break, unless the break opens the text.
CString CutAtLineBreak(const CString& text, bool keepLeadingBreak)
{
    const int breakAt = text.Find('\n');
    // With keepLeadingBreak, a text that starts with a break comes back whole, where cutting at
    // position 0 would leave nothing.
    if (breakAt < 0 || (keepLeadingBreak && breakAt == 0))
        return text;
    return text.Left(breakAt);
}

// The part between the first and the second line break; empty without a break.
CString TipPart(const CString& text)
{
    const int first = text.Find('\n');
    if (first < 0)
        return CString();
    // For "Opens\nOpen\nmore" this leaves "Open\nmore", and the next search cuts it to "Open".
    CString tip = text.Mid(first + 1);
    const int second = tip.Find('\n');
    return second < 0 ? tip : tip.Left(second);
}

}  // namespace

bool CFrameWndLangInterface::LookupDatabaseText(UINT id, CString& text) const
{
    return m_ldbh && m_ldbh->LookupString(text, id) && !text.IsEmpty();
}

bool CFrameWndLangInterface::LoadTableText(UINT id, CString& text)
{
    char buffer[kMaxTableText + 1] = {0};
    // String resources are stored in blocks of 16, numbered from 1: id 100 lies in block 100 / 16
    // + 1 = 7. The module must be found by block, not by string id.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE((id >> 4) + 1), RT_STRING);
    if (!::LoadStringA(module, id, buffer, kMaxTableText))
        return false;
    text = buffer;
    return true;
}

void CFrameWndLangInterface::GetMessageString(UINT id, CString& message) const
{
    CString text;
    if (LookupDatabaseText(id, text)) {
        // The length limit applies before the cut, so a break beyond 512 characters plays no part.
        message = CutAtLineBreak(text.Left(kMaxPrompt), true);
        return;
    }
    message.Empty();
    if (LoadTableText(id, text))
        message = CutAtLineBreak(text, false);
}

bool CFrameWndLangInterface::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    UINT_PTR toolId = header->idFrom;
    const bool ansi = header->code == TTN_NEEDTEXTA;
    const bool wide = header->code == TTN_NEEDTEXTW;
    const UINT flags = ansi ? reinterpret_cast<TOOLTIPTEXTA*>(header)->uFlags
                     : wide ? reinterpret_cast<TOOLTIPTEXTW*>(header)->uFlags : 0;
    // With TTF_IDISHWND, idFrom holds the tool's window handle instead of an id, so the control id
    // has to be fetched from the window.
    if ((ansi || wide) && (flags & TTF_IDISHWND))
        toolId = LOWORD(::GetDlgCtrlID(reinterpret_cast<HWND>(toolId)));
    if (toolId == 0)
        return false;

    CString text;
    if (!LookupDatabaseText(static_cast<UINT>(toolId), text) && !LoadTableText(static_cast<UINT>(toolId), text))
        return false;
    // One place of the 80 in szText is kept for the terminating null. A text without a break gives
    // an empty tip, but the notice still counts as answered.
    const CString tip = TipPart(text).Left(kMaxTip - 1);
    if (ansi)
        lstrcpynA(reinterpret_cast<TOOLTIPTEXTA*>(header)->szText, tip, kMaxTip);
    else if (wide)
        ::MultiByteToWideChar(CP_ACP, 0, tip, -1, reinterpret_cast<TOOLTIPTEXTW*>(header)->szText, kMaxTip);
    *result = 0;
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return true;
}
