// A list view in a frame over a cache holding an item of 5,000 rows, used as a person
// uses it: keys and mouse through the system's input queue, texts read back from the
// control and the cache, the clipboard read as another program reads it, screenshots.
#include <gtest/gtest.h>
#include "Input.h"
#include "LinkMessages.h"
#include "ListTestSupport.h"
#include "Screenshot.h"
#include "StdFormInterfaceControl.h"
#include "StdFormInterfaceControlArray.h"
#include "StdEdit.h"
#include "StdFlatComboBox.h"
#include "StdListCtrlTip.h"
#include "StdListView.h"
#include "StdListViewEdit.h"
#include "TavrelDoc.h"
#include "ViewTestSupport.h"

namespace {

const CTI_CFG_ID kNames = 20, kNotes = 21, kExtra = 22, kChecks = 31, kMatrix = 30, kLevel = 24;
const int kRows = 5000;
const CRect kFrame(20, 20, 620, 420);  // the list's frame window on the screen

class CTestListView : public CStdListView {
public:
    // The cell editors: an edit for each text column, a flat combo for the level.
    enum { EditNames, ComboLevel, EditNotes, EditExtra };
    CTestListView()
    {
        GetFunctions().Add(FunctionAppendItem);
        SetAppendCaptions(500, 501);
    }
    CString GetLanguageText(UINT id) override { return PbxGetText(id); }
    void ShowListMessage(UINT id, UINT) override { m_messages.push_back(id); }
    void DrawItem(LPDRAWITEMSTRUCT draw) override
    {
        ++m_rowsDrawn;
        CStdListView::DrawItem(draw);
    }
    std::vector<UINT> m_messages;
    int m_rowsDrawn = 0;
    // A paint of 5,000 rows under Wine may itself take 50 ms: the test's second request
    // is to come within the interval.
    void PaintedJustNow() { m_lastPaint = GetTickCount(); }
    bool CreateColumns() override
    {
        AddEditor(CStdFormInterfaceControl::EKindEdit, kNames);
        AddEditor(CStdFormInterfaceControl::EKindComboBox, kLevel);
        AddEditor(CStdFormInterfaceControl::EKindEdit, kNotes);
        AddEditor(CStdFormInterfaceControl::EKindEdit, kExtra);
        Add(kNames, "Name", 110, DrawKindText, EditNames);
        Add(kNotes, "Note", 70, DrawKindText, EditNotes);
        Add(kExtra, "Extra", 70, DrawKindText, EditExtra);
        CColumn checks = Make(kChecks, "On", 44, DrawKindText, -1);
        checks.m_functions.Add(CColumn::FunctionCheckBox);
        AddColumn(checks, false);
        Add(kMatrix, "", 30, DrawKindCheckMatrix, -1);
        Add(kLevel, "Level", 80, DrawKindText, ComboLevel);
        return true;
    }

private:
    // A record edits the selected cells of its item and saves when its editor closes.
    void AddEditor(CStdFormInterfaceControl::EKind kind, CTI_CFG_ID item)
    {
        CStdFormInterfaceControl record;
        record.SetKind(kind);
        record.m_controlId = 0x7000 + GetFormControls()->GetSize();
        record.m_item = item;
        record.m_exchangeMode = 1;
        record.m_windowClass =
            kind == CStdFormInterfaceControl::EKindEdit ? RUNTIME_CLASS(CStdListViewEdit) : RUNTIME_CLASS(CStdFlatComboBox);
        // As the screens' tables bind them: an edit edits the value's text, a combo its choice.
        record.AddFunction(kind == CStdFormInterfaceControl::EKindEdit ? CStdFormInterfaceControl::EFunctionEditValue
                                                                        : CStdFormInterfaceControl::EFunctionValue);
        record.AddFunction(CStdFormInterfaceControl::EFunctionSaveOnClose);
        GetFormControls()->Add(record);
    }
    CColumn Make(CTI_CFG_ID item, const char* caption, int width, int kind, int binding)
    {
        CColumn column;
        column.m_item = item;
        column.m_captionIsText = true;
        column.m_caption = caption;
        column.m_width = width;
        column.m_drawKind = kind;
        if (binding >= 0)
            column.m_bindings.push_back(binding);
        return column;
    }
    void Add(CTI_CFG_ID item, const char* caption, int width, int kind, int binding)
    {
        CColumn column = Make(item, caption, width, kind, binding);
        AddColumn(column, false);
    }
};

std::string Name(int row)
{
    // Names that do not sort by row: the sort has work to do.
    char text[32];
    sprintf(text, "n%04d", (row * 7919) % kRows);
    return text;
}

class ListViewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer rests off the window: where the last test of the lane left it, the
        // window would appear under it, a tip armed and a hover frame drawn before the
        // test's first move.
        wintest::MoveMouseTo(CPoint(kFrame.right + 100, kFrame.bottom + 100));
        std::vector<std::string> names, notes, extras;
        std::vector<COleVariant> checks, matrix, levels;
        for (int row = 0; row < kRows; ++row) {
            names.push_back(Name(row));
            notes.push_back("a" + std::to_string(row));
            extras.push_back("b" + std::to_string(row));
            checks.push_back(COleVariant(static_cast<long>(row % 2)));
            matrix.push_back(row == 1 ? IntList({4}) : IntList({}));
            levels.push_back(COleVariant(static_cast<long>(row % 9)));
        }
        m_cache.StoreTexts(kNames, names);
        m_cache.StoreTexts(kNotes, notes);
        m_cache.StoreTexts(kExtra, extras);
        m_cache.Store(kChecks, CListTestCache::kNumberBase, checks);
        m_cache.Store(kMatrix, CListTestCache::kFiveOfNine, matrix, 0x01);
        m_cache.Store(kLevel, CListTestCache::kNumberBase, levels);
        m_texts.m_texts[500] = "<new entry>";

        m_doc = new CTavrelDoc;
        m_doc->m_bAutoDelete = FALSE;
        m_doc->UseCache(&m_cache.m_udbh, &m_cache.m_format);
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, "Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrame);
        CCreateContext context;
        context.m_pCurrentDoc = m_doc;
        m_view = new CTestListView;
        CRect client;
        m_frame->GetClientRect(&client);
        m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, client, m_frame, AFX_IDW_PANE_FIRST,
                       &context);
        m_frame->SetActiveView(m_view);
        m_frame->RecalcLayout();
        m_view->OnInitialUpdate();
        ASSERT_TRUE(m_view->Activate());
        m_view->OnItemsChanged(CPbxCfgItemInfoArray());
        m_frame->SetForegroundWindow();
        m_view->SetFocus();
        // Under emulation on a loaded machine the list may hold its rows later than any
        // fixed wait.
        ASSERT_TRUE(viewtest::PumpUntil([&] { return m_view->GetListCtrl().GetItemCount() == kRows + 1; }, 10000));
        viewtest::Pump(300);
    }
    void TearDown() override
    {
        m_frame->DestroyWindow();
        m_doc->UseCache(nullptr, nullptr);
        delete m_doc;
    }
    std::string Text(int item, int column)
    {
        CString text;
        m_view->GetItemText(text, item, column);
        return std::string(text);
    }
    CPoint CellCentre(int item, int column, int part = CStdListCtrlInterface::PartCell)
    {
        CClientDC dc(m_view);
        CRect rect;
        EXPECT_TRUE(m_view->GetCellPartRect(&dc, &rect, item, column, part));
        CPoint point = rect.CenterPoint();
        m_view->ClientToScreen(&point);
        return point;
    }
    CPoint HeaderCentre(int column)
    {
        CRect rect;
        m_view->GetListCtrl().GetHeaderCtrl()->GetItemRect(column, &rect);
        CPoint point = rect.CenterPoint();
        m_view->GetListCtrl().GetHeaderCtrl()->ClientToScreen(&point);
        return point;
    }
    // Clicks there and runs the messages until the click has had its effect: under
    // emulation a click may be handled later than any fixed wait.
    void Click(const CPoint& point, const std::function<bool()>& handled)
    {
        wintest::ClickAt(point);
        EXPECT_TRUE(viewtest::PumpUntil(handled, kHandledWithin));
    }
    static const DWORD kHandledWithin = 5000;
    long Number(CTI_CFG_ID item, int row)
    {
        COleVariant value;
        m_cache.m_udbh.GetValue(item, row, 0, value);
        return V_VT(&value) == VT_I4 ? V_I4(&value) : -1000;
    }
    void Shot(const char* name)
    {
        viewtest::Pump(150);  // a paint held back by the 50 ms throttle comes first
        EXPECT_FALSE(wintest::SaveScreenshot(m_frame->GetSafeHwnd(), name).empty());
    }

    CListTestTexts m_texts;
    CListTestCache m_cache;
    CTavrelDoc* m_doc = nullptr;
    CFrameWnd* m_frame = nullptr;
    CTestListView* m_view = nullptr;
};

TEST_F(ListViewWindow, ShowsEveryRowAndTheAppendItemAndScrollsToTheEnd)
{
    CListCtrl& list = m_view->GetListCtrl();
    EXPECT_EQ(kRows + 1, list.GetItemCount());
    EXPECT_EQ(Name(0), Text(0, 0));
    EXPECT_EQ("<new entry>", Text(kRows, 0));
    EXPECT_EQ(10, m_view->GetColumnCount());  // three texts, a check box, five matrix values, the level
    wintest::PressKey(VK_END, true);
    viewtest::Pump(300);
    EXPECT_GT(list.GetTopIndex(), kRows - 40);
    Shot("list_view_end");
}

TEST_F(ListViewWindow, AHeaderClickSortsASecondReversesTheSelectedRowKept)
{
    m_view->SelectSingleItem(3);  // row 3
    const std::string selected = Name(3);
    Click(HeaderCentre(0), [&] { return Text(0, 0) == "n0000"; });
    EXPECT_EQ("n0000", Text(0, 0));
    EXPECT_EQ("n0001", Text(1, 0));
    ASSERT_EQ(3, m_view->GetSelectedRow());
    EXPECT_EQ(selected, Text(m_view->GetSelectedItem(), 0));
    viewtest::Pump(600);  // a second click, not a double click
    Click(HeaderCentre(0), [&] { return Text(0, 0) == "n4999"; });
    EXPECT_EQ("n4999", Text(0, 0));
    EXPECT_EQ(3, m_view->GetSelectedRow());
    EXPECT_EQ("<new entry>", Text(kRows, 0));  // the append item stays last
    Shot("list_view_sorted");
}

TEST_F(ListViewWindow, ACheckImageClickTogglesACheckBoxAndMovesAMatrixValue)
{
    ASSERT_EQ(0, Number(kChecks, 0));
    Click(CellCentre(0, 3, CStdListCtrlInterface::PartCheck), [&] { return Number(kChecks, 0) == 1; });
    EXPECT_EQ(1, Number(kChecks, 0));
    // A person's second click comes later than the 100 ms within which a click tests no
    // check image again.
    viewtest::Pump(CListMouseMachine::kClickTestInterval + 50);
    // Row 1 holds 4 (the third matrix column, list column 6); a click in row 2 takes it.
    Click(CellCentre(2, 6, CStdListCtrlInterface::PartCheck), [&] { return !m_cache.Ints(kMatrix, 2).empty(); });
    EXPECT_EQ((std::vector<long>{}), m_cache.Ints(kMatrix, 1));
    EXPECT_EQ((std::vector<long>{4}), m_cache.Ints(kMatrix, 2));
    Shot("list_view_checks");
}

TEST_F(ListViewWindow, CopyOfATwoByThreeBlockAndItsPasteElsewhere)
{
    // Cells "a"/"b" of rows 0 and 1 in the Name, Note and Extra columns.
    CItemRangeArray block;
    block.AddRange(0, 1, 0, 2, 0, CListItemRange::kUnbounded);
    m_view->SetSelection(block);
    EXPECT_TRUE(m_view->IsCellMarked(1, 2));
    EXPECT_FALSE(m_view->IsCellMarked(2, 0));
    EXPECT_TRUE(m_view->GetListCtrl().GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_EQ(m_view->GetSafeHwnd(), ::GetFocus());
    m_view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE data = ::GetClipboardData(CF_TEXT);
    std::string text = data ? static_cast<const char*>(::GlobalLock(data)) : "";
    if (data)
        ::GlobalUnlock(data);
    ::CloseClipboard();
    EXPECT_EQ(Name(0) + "\ta0\tb0\r\n" + Name(1) + "\ta1\tb1", text);
    ::Sleep(60);
    m_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Shot("list_view_block");

    CItemRangeArray target;
    target.AddRange(10, 11, 0, 2, 0, CListItemRange::kUnbounded);
    m_view->SetSelection(target);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ("a0", m_cache.Text(kNotes, 10));
    EXPECT_EQ("b1", m_cache.Text(kExtra, 11));
    int steps = 0;
    CUdbh::COperationItem operation;
    while (m_cache.m_udbh.Undo(operation))
        ++steps;
    EXPECT_EQ(6, steps);
}

TEST_F(ListViewWindow, OutsideTextSkipsCellsNoEditChangesAndSaysSoOnce)
{
    // Text that another program put on the clipboard, pasted over Name and Note while
    // their in-cell editor is a combo box, not an edit: both keep their texts.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const char text[] = "zz\tyy\r\n";
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    memcpy(::GlobalLock(block), text, sizeof text);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
    for (int record : {CTestListView::EditNames, CTestListView::EditNotes})
        m_view->GetFormControls()->ElementAt(record).SetKind(CStdFormInterfaceControl::EKindComboBox);
    CItemRangeArray target;
    target.AddRange(5, 5, 0, 1, 0, CListItemRange::kUnbounded);
    m_view->SetSelection(target);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(Name(5), m_cache.Text(kNames, 5));
    EXPECT_EQ("a5", m_cache.Text(kNotes, 5));
    EXPECT_EQ((std::vector<UINT>{CStdListView::kTextOutsideCellsLeft}), m_view->m_messages);
}

TEST_F(ListViewWindow, TheTipShowsHalfASecondAfterTheMouseRestsOnAnEditedCell)
{
    m_texts.m_texts[CStdListCtrlInterface::kTextEditTip] = "Click inside the rectangle to edit";
    CStdListCtrlTip* tip = m_view->GetTip();
    ASSERT_TRUE(tip && tip->GetSafeHwnd());
    const DWORD moved = GetTickCount();
    wintest::MoveMouseTo(CellCentre(4, 1));
    viewtest::Pump(300);
    if (GetTickCount() - moved < CStdListCtrlTip::kShowDelay)
        EXPECT_FALSE(tip->IsWindowVisible());  // not yet
    ASSERT_TRUE(viewtest::PumpUntil([&] { return tip->IsWindowVisible() != FALSE; }, kHandledWithin));
    EXPECT_EQ(CString("Click inside the rectangle to edit"), tip->GetTipText());
    Shot("list_view_tip");
    // Over a cell no editor edits (the check box), the tip goes.
    wintest::MoveMouseTo(CellCentre(4, 3, CStdListCtrlInterface::PartCheck));
    EXPECT_TRUE(viewtest::PumpUntil([&] { return !tip->IsWindowVisible(); }, kHandledWithin));
}

// The frame's left edge, halfway down the cell's value area, as the screen shows it.
bool ShowsHoverFrame(CStdListView* view, int item, int column)
{
    CClientDC dc(view);
    CRect area;
    EXPECT_TRUE(view->GetCellPartRect(&dc, &area, item, column, CStdListCtrlInterface::PartValueArea));
    const COLORREF shown = wintest::ScreenPixel(view->GetSafeHwnd(), area.left, (area.top + area.bottom) / 2);
    return shown == GetSysColor(COLOR_3DLIGHT);
}

// The rows of one paint share the cursor, read once; the next paint reads it again, so
// the hover frame follows the cursor from cell to cell. The second move comes as soon
// as the first frame shows, within the 100 ms between hover redraws: the frame still
// comes to the cell the cursor rests on.
TEST_F(ListViewWindow, TheHoverFrameFollowsTheCursorFromCellToCell)
{
    auto framedOnly = [&](int item, int column, int otherItem, int otherColumn) {
        return ShowsHoverFrame(m_view, item, column) && !ShowsHoverFrame(m_view, otherItem, otherColumn);
    };
    wintest::MoveMouseTo(CellCentre(4, 1));
    EXPECT_TRUE(viewtest::PumpUntil([&] { return framedOnly(4, 1, 10, 2); }, kHandledWithin));
    wintest::MoveMouseTo(CellCentre(10, 2));
    EXPECT_TRUE(viewtest::PumpUntil([&] { return framedOnly(10, 2, 4, 1); }, kHandledWithin));
    Shot("list_view_hover");
}

// A paint draws the frame wherever the cursor is, also where no move brought it (the
// list shown under a resting cursor); the next move takes that frame away.
TEST_F(ListViewWindow, AFrameDrawnUnderARestingCursorGoesWithTheNextMove)
{
    const CPoint resting = CellCentre(10, 2), next = CellCentre(4, 1);
    m_view->ShowWindow(SW_HIDE);
    wintest::MoveMouseTo(resting);
    viewtest::Pump(100);  // the move goes to the frame window under the cursor
    m_view->ShowWindow(SW_SHOW);
    EXPECT_TRUE(viewtest::PumpUntil([&] { return ShowsHoverFrame(m_view, 10, 2); }, kHandledWithin));
    wintest::MoveMouseTo(next);
    EXPECT_TRUE(viewtest::PumpUntil(
        [&] { return ShowsHoverFrame(m_view, 4, 1) && !ShowsHoverFrame(m_view, 10, 2); }, kHandledWithin));
}

TEST_F(ListViewWindow, AMarkedBlockIsFilledInEveryColumnItCovers)
{
    CItemRangeArray block;
    block.AddRange(0, 0, 0, 2, 0, CListItemRange::kUnbounded);
    m_view->SetSelection(block);
    m_view->SetFocus();
    CRect row;
    m_view->GetListCtrl().GetItemRect(0, &row, LVIR_BOUNDS);
    CClientDC screen(m_view);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, row.right, row.bottom);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, row.right, row.bottom, RGB(255, 255, 255));
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_LISTVIEW;
    draw.itemID = 0;
    draw.hwndItem = m_view->GetSafeHwnd();
    draw.hDC = dc.GetSafeHdc();
    draw.rcItem = row;
    static_cast<CStdListCtrlInterface*>(m_view)->DrawItem(&draw);
    const int y = row.top + 2;
    int x = row.left + 2;
    for (int column = 0; column < 4; ++column) {
        const COLORREF expected = column < 3 ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255);
        EXPECT_EQ(expected, dc.GetPixel(x + 1, y)) << column;
        x += m_view->GetListCtrl().GetColumnWidth(column);
    }
    dc.SelectObject(old);
}

// Presses or releases the left button where the pointer is.
void Button(bool down)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &in, sizeof in);
}

TEST_F(ListViewWindow, APressHeldAndDraggedSelectsABlockOfCells)
{
    const auto mode = [&] { return m_view->GetMouseMode(); };
    wintest::MoveMouseTo(CellCentre(3, 0));
    viewtest::Pump(100);
    Button(true);
    // Held past the drag timer's first tick.
    ASSERT_TRUE(viewtest::PumpUntil([&] { return mode() == CListMouseMachine::ModeDragging; }, kHandledWithin));
    wintest::MoveMouseTo(CellCentre(4, 1));
    ASSERT_TRUE(viewtest::PumpUntil([&] { return m_view->IsCellMarked(4, 1); }, kHandledWithin));
    // On at once and let go there, within the interval between drag steps.
    wintest::MoveMouseTo(CellCentre(5, 2));
    Button(false);
    ASSERT_TRUE(viewtest::PumpUntil([&] { return mode() == CListMouseMachine::ModeIdle; }, kHandledWithin));
    EXPECT_FALSE(m_view->IsRowSelection());
    EXPECT_TRUE(m_view->IsCellMarked(3, 0));
    EXPECT_TRUE(m_view->IsCellMarked(5, 2));
    EXPECT_TRUE(m_view->IsCellMarked(4, 1));
    EXPECT_FALSE(m_view->IsCellMarked(5, 3));
    EXPECT_FALSE(m_view->IsCellMarked(6, 0));
    EXPECT_EQ(CListMouseMachine::ModeIdle, m_view->GetMouseMode());
    Shot("list_view_dragged");
}

TEST_F(ListViewWindow, PaintsTooCloseTogetherAreValidatedAndPaintedOnceLater)
{
    viewtest::Pump(100);
    m_view->Invalidate(FALSE);
    m_view->UpdateWindow();  // paints
    const int afterFirst = m_view->m_rowsDrawn;
    m_view->PaintedJustNow();
    m_view->Invalidate(FALSE);
    m_view->UpdateWindow();  // within 50 ms: held back
    EXPECT_FALSE(::GetUpdateRect(m_view->GetSafeHwnd(), nullptr, FALSE));  // no WM_PAINT left to spin on
    EXPECT_EQ(afterFirst, m_view->m_rowsDrawn);
    viewtest::Pump(150);
    EXPECT_GT(m_view->m_rowsDrawn, afterFirst);  // the held-back paint came
}

}  // namespace

// --- In-cell editing ------------------------------------------------------------------------

class ListViewEditing : public ListViewWindow {
protected:
    CWnd* Editor()
    {
        CWnd* editor = m_view->GetEditingWnd();
        return editor != nullptr && editor->IsWindowVisible() ? editor : nullptr;
    }
    std::string EditorText()
    {
        CString text;
        if (CWnd* editor = Editor())
            editor->GetWindowText(text);
        return std::string(text);
    }
    void SelectCell(int item, int column)
    {
        CItemRangeArray cell;
        cell.AddRange(item, item, column, column, -1, -1);
        m_view->SetSelection(cell);
    }
    void Press(WORD key)
    {
        wintest::PressKey(key);
        viewtest::Pump(150);
    }
    int UndoSteps() { return static_cast<int>(UndoneCells().size()); }
    // The cells of the undo steps, latest first, as "item/row".
    std::vector<std::string> UndoneCells()
    {
        std::vector<std::string> cells;
        CUdbh::COperationItem operation;
        while (m_cache.m_udbh.Undo(operation))
            cells.push_back(std::to_string(operation.m_item) + "/" + std::to_string(operation.m_row));
        return cells;
    }
};

TEST_F(ListViewEditing, F2OpensTheCellEditTypedKeysReachItAndTabShiftTabEnterMoveOn)
{
    SelectCell(2, 0);
    Press(VK_F2);
    ASSERT_NE(nullptr, Editor());
    EXPECT_NE(nullptr, dynamic_cast<CStdEdit*>(Editor()));
    Press('Z');
    Press('Q');
    EXPECT_EQ("zq", EditorText());
    Shot("list_view_cell_edit");
    // Tab: the note of the same row; Shift+Tab back to the name; Enter: the name below.
    const auto edited = [&]() {
        CStdFormInterfaceControl* record = m_view->GetEditingControl();
        return record != nullptr && Editor() != nullptr
                   ? std::make_pair(static_cast<long>(record->m_item), record->m_editItem)
                   : std::make_pair(-1L, -1);
    };
    Press(VK_TAB);
    EXPECT_EQ(std::make_pair(static_cast<long>(kNotes), 2), edited());
    // The name column holds the plain text type: leaving the cell writes its text.
    EXPECT_EQ("zq", m_cache.Text(kNames, 2));
    wintest::PressKeyWith(VK_SHIFT, VK_TAB);
    viewtest::Pump(150);
    EXPECT_EQ(std::make_pair(static_cast<long>(kNames), 2), edited());
    Press(VK_RETURN);
    EXPECT_EQ(std::make_pair(static_cast<long>(kNames), 3), edited());
    m_view->EndEdit();
    EXPECT_EQ(nullptr, Editor());
}

TEST_F(ListViewEditing, AClickInTheValueAreaOpensTheCellEditorOverTheCell)
{
    Click(CellCentre(4, 1, CStdListCtrlInterface::PartValueArea), [&] { return Editor() != nullptr; });
    ASSERT_NE(nullptr, Editor());
    CRect editor, cell;
    Editor()->GetWindowRect(&editor);
    {
        CClientDC dc(m_view);
        ASSERT_TRUE(m_view->GetCellPartRect(&dc, &cell, 4, 1, CStdListCtrlInterface::PartValueArea));
    }
    m_view->ClientToScreen(&cell);
    EXPECT_EQ(cell.TopLeft(), editor.TopLeft());
    EXPECT_EQ(kNotes, m_view->GetEditingControl()->m_item);
}

TEST_F(ListViewEditing, AKeyTypedIntoTheLevelComboIsWrittenAsOneUndoStep)
{
    SelectCell(6, 9);
    Press(VK_F2);
    ASSERT_NE(nullptr, Editor());
    EXPECT_NE(nullptr, dynamic_cast<CStdFlatComboBox*>(Editor()));
    Shot("list_view_cell_combo");
    Press('5');
    EXPECT_EQ(5, Number(kLevel, 6));
    EXPECT_EQ(7, Number(kLevel, 7));  // its neighbour keeps its value
    EXPECT_EQ(1, UndoSteps());
}

TEST_F(ListViewEditing, AClickOnAnotherCellSavesTheOpenEditBeforeMoving)
{
    SelectCell(2, 0);
    Press(VK_F2);
    ASSERT_NE(nullptr, Editor());
    Press('Z');
    Click(CellCentre(5, 1, CStdListCtrlInterface::PartValueArea), [&] {
        CStdFormInterfaceControl* record = m_view->GetEditingControl();
        return Editor() != nullptr && record != nullptr && record->m_editItem == 5;
    });
    EXPECT_EQ("z", m_cache.Text(kNames, 2));
    EXPECT_EQ(Name(5), m_cache.Text(kNames, 5));  // not into the clicked row
    EXPECT_EQ("a5", m_cache.Text(kNotes, 5));
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ(kNotes, m_view->GetEditingControl()->m_item);
    EXPECT_EQ(5, m_view->GetEditingControl()->m_editItem);
    EXPECT_EQ((std::vector<std::string>{"20/2"}), UndoneCells());
}

// A block chosen from code while another window has the focus shows in the light
// colour; once the list takes the focus every marked cell turns to the highlight, not
// only those of the focused item (all the list control repaints on a focus change).
TEST_F(ListViewWindow, ABlockSetFromCodeIsHighlightedInEveryColumnOnScreen)
{
    // The frame hands the focus on to its view: another window of the frame takes it.
    CEdit other;
    other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), m_frame, 0x300);
    other.SetFocus();
    viewtest::Pump(200);
    ASSERT_EQ(other.GetSafeHwnd(), ::GetFocus());
    CItemRangeArray block;
    block.AddRange(0, 1, 0, 2, 0, CListItemRange::kUnbounded);
    m_view->SetSelection(block);
    viewtest::Pump(200);
    m_view->SetFocus();
    viewtest::Pump(200);
    for (int item : {0, 1})
        for (int column = 0; column < 4; ++column) {
            CClientDC dc(m_view);
            CRect cell;
            ASSERT_TRUE(m_view->GetCellPartRect(&dc, &cell, item, column, CStdListCtrlInterface::PartCell));
            const COLORREF shown = wintest::ScreenPixel(m_view->GetSafeHwnd(), cell.left + 2, cell.top + 2);
            EXPECT_EQ(column < 3, shown == GetSysColor(COLOR_HIGHLIGHT)) << item << "," << column;
        }
    Shot("list_view_block_from_code");
}

// The end of a read builds the list's columns again: where they would come out as the
// header shows them (captions, widths, the matrix's image columns) the header keeps
// them, a marked header item stays; a caption changed (another language) replaces them.
TEST_F(ListViewWindow, AReadsEndKeepsTheColumnsShownAndReplacesThemWhenACaptionChanged)
{
    const HWND header = m_view->GetListCtrl().GetHeaderCtrl()->GetSafeHwnd();
    ASSERT_TRUE(header != NULL);
    const auto captionOf = [header](int column) {
        char text[64] = {};
        HDITEMA item = {};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
        return std::string(text);
    };
    const auto markOf = [header](int column) {
        HDITEMA item = {};
        item.mask = HDI_LPARAM;
        ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
        return item.lParam;
    };
    const int count = static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    ASSERT_EQ(10, count);
    for (int column = 0; column < count; ++column) {
        HDITEMA mark = {};
        mark.mask = HDI_LPARAM;
        mark.lParam = 100 + column;
        ::SendMessageA(header, HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&mark));
    }

    m_view->OnPbxNotification(0, WM_LINK_READ_ITEMS_DONE, 0, 0);
    viewtest::Pump(100);
    EXPECT_EQ(count, static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)));
    for (int column = 0; column < count; ++column)
        EXPECT_EQ(100 + column, markOf(column)) << "column " << column << " was deleted and inserted again unchanged";
    EXPECT_EQ("Name", captionOf(0));

    m_view->GetColumn(0)->m_caption = "Nom";
    m_view->OnPbxNotification(0, WM_LINK_READ_ITEMS_DONE, 0, 0);
    viewtest::Pump(100);
    EXPECT_EQ(count, static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)));
    EXPECT_EQ("Nom", captionOf(0));
    EXPECT_EQ("Note", captionOf(1));
    EXPECT_NE(100, markOf(0)) << "the changed caption's columns were kept";
    EXPECT_EQ(m_view->GetListCtrl().GetColumnWidth(0), 110);
    Shot("list_view_columns_after_reads");
}
