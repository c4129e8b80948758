// How a form follows the document: update hints, link notices, and the hints it sends.
#include "StdFormInterface.h"
#include "Ldbh.h"
#include "StdLdbh.h"
#include "BindArray.h"
#include "LinkMessages.h"
#include "MainFrame.h"
#include "PbxViewInfo.h"
#include "StdDDX.h"
#include "StdEditInterface.h"
#include "StdViewUpdate.h"
#include "StdViewUpdateHint.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "Udbh.h"
#include "ViewMessages.h"

namespace {

typedef CStdFormInterfaceControl Control;

const UINT kPasteFailedText = 271;
const WPARAM kCtrlTabFlag = 0x1000;

} // namespace

// These getters ask the form's document and give null while there is none, so a caller tests the
// result before using it.
CUdbh* CStdFormInterface::GetUdbh()
{
    CTavrelDoc* document = GetTavrelDoc();
    return document != nullptr ? document->GetUdbh() : nullptr;
}

CStdDDX* CStdFormInterface::GetDDX()
{
    CTavrelDoc* document = GetTavrelDoc();
    return document != nullptr ? document->GetStdDDX() : nullptr;
}

CPbxFormat* CStdFormInterface::GetPbxFormat()
{
    CTavrelDoc* document = GetTavrelDoc();
    return document != nullptr ? document->GetPbxFormat() : nullptr;
}

CPbxViewInfo* CStdFormInterface::GetViewInfo()
{
    CTavrelDoc* document = GetTavrelDoc();
    return document != nullptr ? document->GetViewInfo() : nullptr;
}

// The language object comes from the application, not the document, so messages can be shown even
// where GetTavrelDoc gives null.
CLdbh* CStdFormInterface::GetLdbh()
{
    CTavrelApp* application = CTavrelApp::GetApp();
    return application != nullptr ? static_cast<CLdbh*>(application->GetLdbh()) : nullptr;
}

// Without an exchange object or a record there is no rule to test against, so the text counts as
// accepted; false means the exchange refused it.
bool CStdFormInterface::CheckEditText(Control* record, CWnd* edit)
{
    CStdDDX* exchange = GetDDX();
    return exchange == nullptr || record == nullptr || exchange->CheckEditText(record, edit);
}

// Answers whether the control's text may be saved. Other kinds of control pass at once, while an
// edit record without a window fails, because there is no text to read.
bool CStdFormInterface::ValidateControlText(Control& record)
{
    if (!record.IsKind(Control::EKindEdit))
        return true;
    CWnd* edit = GetControlWindow(record);
    if (edit == nullptr)
        return false;
    // A bound edit runs its own check (and puts back a refused text) once per change.
    CStdEditInterface* link = dynamic_cast<CStdEditInterface*>(edit);
    if (link != nullptr ? !link->CheckEditText() : !CheckEditText(&record, edit))
        return false;
    // Uniqueness is tested last, so the text read here has already passed the edit's own check.
    if (record.HasFunction(Control::EFunctionUniqueText)) {
        CString text;
        edit->GetWindowText(text);
        CStdSelection selection;
        GetListSelection(selection);
        CStdDDX* exchange = GetDDX();
        // A form without a list edits the record's own row.
        const int ownRow = GetCompanionList() == nullptr ? record.m_row : -1;
        // With a companion list ownRow is -1 and the selection goes along; without one, a record
        // at row 4 passes 4.
        if (exchange != nullptr && !exchange->IsTextUnique(text, record.m_item, selection, ownRow)) {
            UINT message = 0;
            // The message is optional: without a message parameter or a language object the text
            // is still refused, only silently.
            if (record.GetFunctionParam(Control::EFunctionUniqueText, message))
                if (CLdbh* language = GetLdbh())
                    language->ShowMessage(message, MB_ICONINFORMATION);
            return false;
        }
    }
    return true;
}

// Passes a saved control on to the document: one call for the record's own cell in exchange mode
// 0, otherwise one for each selected cell of the record's item.
void CStdFormInterface::OnControlSaved(Control& record, CStdSelection* /*missing*/)
{
    CTavrelDoc* document = GetTavrelDoc();
    if (document == nullptr)
        return;
    if (record.m_exchangeMode == 0) {
        document->ApplyItemUpdates(record.m_item, record.m_row, record.m_column);
        return;
    }
    CStdSelection selection;
    GetListSelection(selection);
    for (int i = 0; i < selection.GetSize(); ++i) {
        const CStdSelectionItem& cell = *selection.ElementAt(i);
        // The selection may also hold cells of other items, which this control did not save.
        if (cell.m_id == record.m_item)
            document->ApplyItemUpdates(cell.m_id, cell.m_row, cell.m_column);
    }
}

void CStdFormInterface::SendHint(CStdViewUpdateHint& hint, bool toOthers)
{
    // UpdateAllViews skips the view it is given as sender. With toOthers this form's own view is
    // left out; null reaches every view of the document, this one included.
    if (CTavrelDoc* document = GetTavrelDoc())
        document->UpdateAllViews(toOthers ? GetView() : nullptr, 0, &hint);
}

void CStdFormInterface::SendValueHint(const CPbxCfgItemInfoArray& cells, bool toOthers)
{
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintValueChanged);
    for (int i = 0; i < cells.GetSize(); ++i)
        hint.AddItem(*cells.ElementAt(i));
    SendHint(hint, toOthers);
}

void CStdFormInterface::SendValueHint(CTI_CFG_ID item, int row, int column, bool toOthers)
{
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintValueChanged);
    hint.AddItem(item, row, column);
    SendHint(hint, toOthers);
}

// Unlike the value hints, this one carries its cell in m_selection and not among the hint's items,
// together with the form's bind id.
void CStdFormInterface::SendSelectionHint(CTI_CFG_ID item, int row, int column, bool toOthers)
{
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintSelectionChanged);
    hint.m_selection.Add(item, row, column);
    hint.SetBindId(GetBindId());
    SendHint(hint, toOthers);
}

// Takes a view update apart by hint type. One hint may carry several types, so each is tested on
// its own and in this order; an update with no object or another kind of object is ignored.
void CStdFormInterface::OnFormUpdate(CView* sender, LPARAM code, CObject* object)
{
    CStdViewUpdateHint* hint = dynamic_cast<CStdViewUpdateHint*>(object);
    if (hint == nullptr)
        return;
    CWnd* form = GetWnd();
    bool redraw = false;
    // Here the hint carries an answer back: the form adds the item of its first numbering plan
    // control, and at most that one, to m_ids for the sender to read.
    if (hint->HasType(CStdViewUpdateHint::hintCollectCheckItems)) {
        for (INT_PTR i = 0; i < m_controls->GetSize(); ++i)
            if (m_controls->ElementAt(i).HasFunction(Control::EFunctionNumberingPlan)) {
                hint->m_ids.Add(m_controls->ElementAt(i).m_item);
                break;
            }
    }
    if (hint->HasType(CStdViewUpdateHint::hintSelectionChanged))
        OnBindChanged(sender, code, hint);
    if (hint->HasType(CStdViewUpdateHint::hintValueChanged))
        OnItemsChanged(sender, code, hint);
    if (hint->HasType(CStdViewUpdateHint::hintEnable) && form != nullptr) {
        form->EnableWindow(hint->m_enable != 0);
        redraw = true;
    }
    if (hint->HasType(CStdViewUpdateHint::hintBusy) && form != nullptr)
        form->SendMessage(WM_FRAME_SET_BUSY, hint->m_busy, 0);
    if (hint->HasType(CStdViewUpdateHint::hintListClick)) {
        UpdateControlStates();
        redraw = true;
    }
    if (hint->HasType(CStdViewUpdateHint::hintPaste))
        CheckPastedCells(*hint);
    // Painted when the queue is empty: the views are enabled and disabled several
    // times while a screen's items are read.
    if (redraw && form != nullptr)
        form->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Tests pasted cells against the rules of the controls that show them. The values are already in
// the cache, so a refused text is replaced there afterwards.
void CStdFormInterface::CheckPastedCells(const CStdViewUpdateHint& hint)
{
    CUdbh* cache = GetUdbh();
    CStdDDX* exchange = GetDDX();
    if (cache == nullptr || exchange == nullptr)
        return;
    bool failed = false;
    for (int c = 0; c < hint.m_items.GetSize(); ++c) {
        const CPbxCfgItemInfo& cell = *hint.m_items.ElementAt(c);
        for (INT_PTR i = 0; i < m_controls->GetSize(); ++i) {
            Control& record = m_controls->ElementAt(i);
            if (record.m_item != cell.m_item)
                continue;
            // The cell is read anew for each control with its item, so a second control tests what
            // the first one's correction left in the cache. Values that are missing or not strings
            // are passed over.
            COleVariant value;
            if (!cache->GetValue(cell.m_item, cell.m_row, cell.m_column, value) || V_VT(&value) != VT_BSTR)
                continue;
            CString text(V_BSTR(&value));
            if (exchange->CheckPasted(&record, text))
                continue;
            // What is written back is the text as CheckPasted left it, not the pasted one.
            COleVariant corrected(text);
            cache->SetValue(cell.m_item, cell.m_row, cell.m_column, corrected, true, true, false, true);
            failed = true;
        }
    }
    // One message covers the whole paste, however many cells were corrected.
    if (failed)
        if (CLdbh* language = GetLdbh())
            language->ShowMessage(kPasteFailedText, MB_ICONEXCLAMATION);
}

void CStdFormInterface::OnBindChanged(CView* /*sender*/, LPARAM /*code*/, CObject* object)
{
    // The type is tested again although OnFormUpdate has done so, which keeps a direct call with
    // another object harmless.
    CStdViewUpdateHint* hint = dynamic_cast<CStdViewUpdateHint*>(object);
    if (hint == nullptr || !hint->HasType(CStdViewUpdateHint::hintSelectionChanged))
        return;
    _PbxViewInfo::CBind* group = GetBind();
    if (group == nullptr || !group->Contains(this, 1))
        return;
    CWnd* form = GetWnd();
    if (form == nullptr)
        return;
    CMainFrame* frame = CMainFrame::GetMainFrame();
    // Only in the hunting group view is the form shown and its controls reloaded; in other views a
    // member of the bind is just repainted, at once because of RDW_UPDATENOW.
    if (frame != nullptr && frame->GetCurrentView() == _PbxViewInfo::EViewHuntingGroup) {
        form->ShowWindow(SW_SHOW);
        LoadControls(nullptr);
    }
    form->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Reloads the controls after values changed. An inactive form drops the update; an active one
// whose controls do not exist yet queues it, and FollowLinkNotice flushes the queue when a read or
// write is done.
void CStdFormInterface::OnItemsChanged(CView* sender, LPARAM code, CObject* object)
{
    if (!m_active)
        return;
    CStdViewUpdateHint* hint = dynamic_cast<CStdViewUpdateHint*>(object);
    if (!m_controlsCreated) {
        QueuePendingUpdate(CStdViewUpdate(sender, code, hint));
        return;
    }
    // A hint without cells does not say what changed, so null asks for a load that is not narrowed
    // to certain cells.
    if (hint == nullptr || hint->m_items.GetSize() == 0)
        LoadControls(nullptr);
    else
        LoadControls(&hint->m_items);
    // After an undo or redo the focus goes to the first changed cell, once the load above has
    // brought its control up to date.
    if (hint != nullptr && hint->HasType(CStdViewUpdateHint::hintUndoRedo) && hint->m_items.GetSize() > 0)
        FocusCellControl(hint->m_items.ElementAt(0));
}

void CStdFormInterface::OnTimer(UINT_PTR id)
{
    if (id != 0)
        return;
    // A null hint leads to the unrestricted load. The timer would go on firing, so it is stopped
    // after its first run, even if the form was inactive and loaded nothing.
    OnItemsChanged(nullptr, 0, nullptr);
    if (CWnd* form = GetWnd())
        form->KillTimer(0);
}

void CStdFormInterface::OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam)
{
    // The base class gets every notice first; only those of kind 0 are followed here.
    CStdViewInterface::OnPbxNotification(kind, notice, wParam, lParam);
    if (kind == 0)
        FollowLinkNotice(notice);
}

void CStdFormInterface::FollowLinkNotice(int notice)
{
    switch (notice) {
    case WM_LINK_DATA_TYPES_END:
        FillAllControls();
        LoadControls(nullptr);
        break;
    case WM_LINK_ITEM_ERROR:
        UpdateControlStates();
        break;
    // The order matters: controls are filled, then loaded with values, and only then do the queued
    // updates run, so they meet controls that are ready.
    case WM_LINK_READ_ITEMS_DONE:
        FillAllControls();
        LoadControls(nullptr);
        FlushPendingUpdates();
        break;
    case WM_LINK_WRITE_DONE:
        FlushPendingUpdates();
        break;
    }
}

void CStdFormInterface::OnFormMessage(WPARAM code, LPARAM /*lParam*/)
{
    if (code == 12)
        FillAllControls();
}

void CStdFormInterface::OnFormReady(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    FillAllControls();
}

LRESULT CStdFormInterface::ForwardCtrlTab(WPARAM flags)
{
    CWnd* form = GetWnd();
    // The flags go on unchanged, with the form's handle telling the parent which pane is being
    // left. The answer is 0 whether or not anything was sent.
    if ((flags & kCtrlTabFlag) != 0 && form != nullptr && form->GetParent() != nullptr)
        form->GetParent()->SendMessage(WM_PANE_FOCUS_LEAVE, flags, reinterpret_cast<LPARAM>(form->GetSafeHwnd()));
    return 0;
}
