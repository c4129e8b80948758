/*
 * Keeps an editable list box and one list-valued item in step. Loading goes through the value
 * exchange into the box and then sets the state of the remove and add buttons; a finished edit, a
 * move or a deferred message goes the other way. Both directions need the control record and an
 * exchange, and do nothing without them. A finished edit and a successful move are broadcast
 * afterwards, while a deferred save is not.
 */
#include "StdEditListBox.h"
#include "ItemEditNotice.h"
#include "StdDDX.h"
#include "StdFormInterfaceControl.h"
#include "StdItemEdit.h"
#include "Udbh.h"

IMPLEMENT_DYNCREATE(CStdEditListBox, CStdBaseEditListBox)

BEGIN_MESSAGE_MAP(CStdEditListBox, CStdBaseEditListBox)
ON_MESSAGE(WM_STD_DEFERRED, OnDeferredSave)
END_MESSAGE_MAP()

CStdEditListBox::CStdEditListBox() : m_record(nullptr)
{
    m_trailingEmpty = true;
    m_caption.Empty();
    m_style = BrowseStyleNone;
}

CStdEditListBox::~CStdEditListBox() {}

void CStdEditListBox::PreSubclassWindow()
{
    CStdBaseEditListBox::PreSubclassWindow();
    if (!m_createdHere)
        CreateEditGroup();
}

void CStdEditListBox::ShowButtons(const CFlags<EButton>& buttons)
{
    // The identifiers must follow the order of EButton: XT_IDC_EDITLIST_ADD plus 0 to 3 gives add,
    // remove, up and down.
    for (int button = EButtonAdd; button <= EButtonDown; ++button) {
        CXTButton* window = m_editGroup.GetButton(XT_IDC_EDITLIST_ADD + button);
        if (window && window->GetSafeHwnd())
            window->ShowWindow(buttons.Has(static_cast<EButton>(button)) ? SW_SHOW : SW_HIDE);
    }
}

void CStdEditListBox::LoadFromCache(CTavrelDoc*) { LoadFrom(GetExchange(), GetCache()); }

void CStdEditListBox::LoadFrom(CStdDDX* exchange, CUdbh* cache)
{
    if (!m_record || !exchange)
        return;
    // Taken before the refill, so that the end of the method can tell whether the list has grown.
    const int countBefore = GetCount();
    exchange->FillEditListBox(this, m_record->m_item, m_trailingEmpty);
    const int count = GetCount();
    if (CXTButton* remove = m_editGroup.GetButton(XT_IDC_EDITLIST_REMOVE))
        if (remove->GetSafeHwnd())
            remove->EnableWindow(count > 0);
    if (!cache)
        return;
    const CTI_CFG_DATA_TYPE rowType = cache->GetRowDataType(m_record->m_item);
    // Without a row type the add button keeps the state it had.
    if (rowType == PBX_NO_TYPE)
        return;
    const int rows = exchange->GetRowCount(m_record->m_item);
    // The trailing empty line is not an entry: 4 lines then hold 3 entries, and adding stays
    // possible while 3 is below the item's row count.
    const int entries = m_trailingEmpty && count > 0 ? count - 1 : count;
    if (CXTButton* add = m_editGroup.GetButton(XT_IDC_EDITLIST_ADD))
        if (add->GetSafeHwnd())
            add->EnableWindow(entries < rows);
    // Selects the trailing line only when a box that already had lines has grown and still has
    // room; the first fill leaves the selection alone.
    if (m_trailingEmpty && countBefore >= 1 && count > countBefore && entries < rows)
        SetCurSel(count - 1);
}

void CStdEditListBox::OnEditStarted()
{
    if (m_record && m_itemEdit)
        m_itemEdit->SetRecord(*m_record);
}

void CStdEditListBox::BroadcastItem()
{
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintValueChanged);
    hint.AddItem(m_record->m_item, -1, -1);
    BroadcastChange(hint);
}

void CStdEditListBox::EndEdit(bool cancelled)
{
    CStdBaseEditListBox::EndEdit(cancelled);
    CStdDDX* exchange = GetExchange();
    if (cancelled || !m_record || !exchange)
        return;
    // Names the edited line, unlike the deferred save. A cancelled edit never gets here.
    exchange->SaveEditListBox(true, this, m_record->m_item, m_trailingEmpty, m_editedIndex);
    BroadcastItem();
}

void CStdEditListBox::Move(int from, int to)
{
    CStdDDX* exchange = GetExchange();
    if (!m_record || !exchange)
        return;
    if (exchange->MoveEditListEntry(true, this, m_record->m_item, from, to))
        BroadcastItem();
}

void CStdEditListBox::OnMoveUp()
{
    const int selection = GetCurSel();
    if (selection > 0)
        Move(selection, selection - 1);
}

void CStdEditListBox::OnMoveDown()
{
    const int selection = GetCurSel();
    const int last = GetCount() - 1 - (IsTrailingEmpty(GetCount() - 1) ? 1 : 0);
    if (selection >= 0 && selection < last)
        Move(selection, selection + 1);
}

LRESULT CStdEditListBox::OnDeferredSave(WPARAM, LPARAM)
{
    CStdDDX* exchange = GetExchange();
    if (m_record && exchange)
        exchange->SaveEditListBox(true, this, m_record->m_item, m_trailingEmpty);
    return 0;
}
