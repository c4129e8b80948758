// Copy, paste and the reset to factory values of a list view's selection. Copy keeps the
// cells with their values (the copied rows) and gives the texts of text cells for the
// clipboard; paste writes the copied rows into the selected rows through the cache, one
// undo step per cell; text from other programs is bound to the selected text cells
// first, and goes only into cells an in-cell edit may change, as a valid text.
#pragma once
#include "ListClipboardText.h"
#include "StdListCtrlInterface.h"
#include "UdbhFactoryStandardRequest.h"
#include <functional>

class CUdbh;
class CStdViewUpdateHint;

class CListViewClipboard {
public:
    CListViewClipboard(CStdListCtrlInterface& list, CUdbh& udbh) : m_list(list), m_udbh(udbh) {}

    // Fills rows from the selection; text gets the clipboard text. False when the
    // selection gives no row (the rows then stay as they were in row selection).
    bool Copy(CListRowDataSet& rows, CString& text);
    // Rows of outside text, each field bound to the next selected text cell of its row.
    void BindOutsideText(const char* text, CListRowDataSet& rows);
    // Writes rows into the selected rows; every written cell goes into the hint. With
    // outside text a cell is written only when an edit edits it and its type takes the
    // text; answers the number of such cells left out.
    int Paste(const CListRowDataSet& rows, bool outside, CStdViewUpdateHint& hint);
    // The cells of the selection to return to their factory values. A reset of item 64
    // blocks undo until the document allows it again.
    void BuildReset(CUdbhFactoryStandardRequest& request, bool& blockUndo);

    static const CTI_CFG_ID kItemOfAllRows = 64;

    // The edit's own check of a pasted text (true: it may stand as it is); none: any text.
    std::function<bool(CStdFormInterfaceControl*, CString&)> m_checkPastedText;

private:
    void CopyRow(int row, const CStdSelection* selected, CListRowData& copied, ListClipboardText::CRowTexts& texts);
    bool MayTakeOutsideText(CTI_CFG_ID item, int row, int column, const VARIANT& value);
    std::vector<int> SelectedRows(bool sortInCellSelection);

    CStdListCtrlInterface& m_list;
    CUdbh& m_udbh;
};
