/*
 * Binds one form to the cells of a single telephone key. The extension list gives the row, the
 * picture pane gives the key column, and the service code stored there picks the row of item 26
 * that types the two parameters. Nothing is cached: each getter asks the controls, the other pane
 * or the data cache anew. A chosen service code passes CanSaveControl, then OnControlSaved, then
 * OnServiceCodeChosen, and m_serviceCodeAccepted carries the verdict from the first to the last.
 * Link notices refill the controls, and CheckKeys can hold back a write.
 */
#include "AdvancedExtensionPhoneFormView.h"
#include "AdvancedExtensionPhoneView.h"
#include "KeyCheck.h"
#include "Ldbh.h"
#include "LinkMessages.h"
#include "MainFrame.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "PbxRestrictDataType.h"
#include "PhoneKeyLayout.h"
#include "ScreenControlRecords.h"
#include "StdDateTimePicker.h"
#include "StdEdit.h"
#include "StdViewUpdateHint.h"
#include "TavrelDoc.h"
#include "Udbh.h"
#include "UdbhScreenCells.h"
#include "ViewClassDirectory.h"

namespace {

typedef CStdFormInterfaceControl Control;

enum : CTI_CFG_ID { ItemExtensionModel = 24, ItemExpansionCount = 25 };
constexpr CTI_CFG_DATA_TYPE kExtensionType = 144;
// Used in two ways: given to SetValueDataType it hands a parameter item back its own type, and
// read from item 26, column 1, it marks a service code whose second parameter stays disabled.
constexpr CTI_CFG_DATA_TYPE kOwnType = 255;
constexpr int kFillWithIcons = 1;
// The status of a written key that the telephone system reset.
constexpr DWORD kStatusKeyReset = 12;
enum : UINT {
    TextTelephone = 63066, TextFirstExpansion = 63067, TextSecondExpansion = 63068, TextKeysReset = 63147,
};
// These numbers are stored in the control records and come back in GetContextColumn and
// GetContextRow. They must stay contiguous, since GetContextColumn tests them as a range.
enum : int { SelectorServiceCode = 0, SelectorFirstParameter = 1, SelectorSecondParameter = 2 };

CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedExtensionPhoneFormView));

// A control of the selected key's cell: exchange mode 2, the context selector naming
// which of the key's values it shows.
Control KeyCellControl(Control::EKind kind, UINT controlId, CTI_CFG_ID item, int selector, CRuntimeClass* window)
{
    Control record;
    record.SetKind(kind);
    record.m_controlId = controlId;
    record.m_item = item;
    record.m_exchangeMode = 2;
    record.m_contextSelector = selector;
    record.m_windowClass = window;
    return record;
}

// A parameter control takes its value's data type from item 26 at (service code, column).
void TypeFromServiceCode(Control& record, int column)
{
    record.AddFunction(Control::EFunctionTypeFromItem);
    record.m_displayItem = KeyCheck::ItemParameterTypes;
    record.m_ownValue = column;
}

}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedExtensionPhoneFormView, CStdEntryFormView)

BEGIN_MESSAGE_MAP(CAdvancedExtensionPhoneFormView, CStdEntryFormView)
    ON_CBN_SELENDOK(IDC_EXPANSION, OnExpansionChosen)
    ON_CBN_DROPDOWN(IDC_EXTENSION, OnListDropDown)
    ON_CBN_DROPDOWN(IDC_EXPANSION, OnListDropDown)
    ON_EN_UPDATE(IDC_SECOND_PARAMETER, OnSecondParameterUpdate)
    ON_CBN_SELENDOK(IDC_SERVICE_CODE, OnServiceCodeChosen)
    ON_MESSAGE(WM_PHONE_KEY_SELECTED, OnPhoneKeySelected)
END_MESSAGE_MAP()

CAdvancedExtensionPhoneFormView::CAdvancedExtensionPhoneFormView()
    : CStdEntryFormView(IDD), m_resetNotice(false), m_serviceCodeAccepted(false)
{
    // The cookie is a member, so it lives exactly as long as the view that is registered with it.
    SetCallback(this, &m_cookie);
}

// Attaches the expansion list to its window. Before this has run the member has no handle, which
// is why GetExpansion and FillExpansionList test GetSafeHwnd first.
void CAdvancedExtensionPhoneFormView::DoDataExchange(CDataExchange* exchange)
{
    CStdEntryFormView::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_EXPANSION, m_expansionList);
}

// The expansion list gets no record here, because it shows no stored cell; FillExpansionList fills
// it. Three controls share the first parameter's cell: a list, a time picker and a date picker.
// The pickers start hidden, the state ResetParameterControls returns to.
bool CAdvancedExtensionPhoneFormView::BuildControls(CStdFormInterfaceCallbackData*, CStdFormInterface* form)
{
    for (UINT label : {1013u, 1014u, 1015u, 1016u, 1657u})
        AddLabelRecord(form, label);

    Control extension;
    extension.SetKind(Control::EKindComboBox);
    extension.m_controlId = IDC_EXTENSION;
    extension.m_windowClass = RUNTIME_CLASS(CStdFlatComboBoxEx);
    extension.m_exchangeMode = 1;
    extension.SetDataType(kExtensionType);
    extension.m_imageKind = kFillWithIcons;
    extension.AddFunction(Control::EFunctionRowSelector);
    form->AddControl(extension);

    Control service = KeyCellControl(Control::EKindComboBox, IDC_SERVICE_CODE, KeyCheck::ItemServiceCode,
                                     SelectorServiceCode, RUNTIME_CLASS(CStdFlatComboBoxEx));
    service.AddFunction(Control::EFunctionValue);
    // The list names the codes as the keys' labels do, whatever type the item reports.
    service.SetDataType(KeyCheck::kServiceCodeNameType);
    service.m_imageKind = kFillWithIcons;
    service.AddState(Control::EStateNoValue);
    form->AddControl(service);

    Control first = KeyCellControl(Control::EKindComboBox, IDC_FIRST_PARAMETER, KeyCheck::ItemFirstParameter,
                                   SelectorFirstParameter, RUNTIME_CLASS(CStdFlatComboBoxEx));
    // Column 0 of item 26 holds the type of the first parameter and column 1 that of the second.
    // With service code 5 stored, this control takes its type from row 5, column 0.
    TypeFromServiceCode(first, 0);
    first.m_imageKind = kFillWithIcons;
    first.AddState(Control::EStateNoValue);
    form->AddControl(first);

    Control time = KeyCellControl(Control::EKindDateTime, IDC_FIRST_TIME, KeyCheck::ItemFirstParameter,
                                  SelectorFirstParameter, nullptr);
    TypeFromServiceCode(time, 0);
    time.AddState(Control::EStateHidden);
    form->AddControl(time);

    Control date = KeyCellControl(Control::EKindDateTime, IDC_FIRST_DATE, KeyCheck::ItemFirstParameter,
                                  SelectorFirstParameter, RUNTIME_CLASS(CStdDateTimePicker));
    TypeFromServiceCode(date, 0);
    date.AddFunction(Control::EFunctionDateOfDDMMHHMM);
    date.AddState(Control::EStateHidden);
    form->AddControl(date);

    Control second = KeyCellControl(Control::EKindEdit, IDC_SECOND_PARAMETER, KeyCheck::ItemSecondParameter,
                                    SelectorSecondParameter, RUNTIME_CLASS(CStdEdit));
    TypeFromServiceCode(second, 1);
    second.AddFunction(Control::EFunctionDialDigits);
    second.AddState(Control::EStateNoValue);
    form->AddControl(second);
    return true;
}

void CAdvancedExtensionPhoneFormView::GetImportRows(CStdFormInterfaceCallbackData*, CStdFormInterface*,
                                                    CMsgUsrIPbxIImportRowArray& rows)
{
    // Items 24, 25 and 26 are read straight from the cache for the model, the module count and the
    // parameter types. The items holding the keys' own cells are added on demand instead.
    for (CTI_CFG_ID item : {6, 24, 25, 26})
        rows.AddId(item);
    for (CTI_CFG_ID item : {27, 28, 29})
        rows.AddOnDemandId(item);
}

// ---------------------------------------------------------------------------
// What the picture pane and the bound controls ask
// ---------------------------------------------------------------------------

CAdvancedExtensionPhoneView* CAdvancedExtensionPhoneFormView::GetPhonePane()
{
    // The pane is looked up through the shared bind on each call, by the view id its parent gave
    // it. The result is null without a bind or when the view found is of another class, so callers
    // must test it.
    _PbxViewInfo::CBind* group = GetBind();
    CView* pane = group != nullptr ? group->FindView(_PbxViewInfo::EViewKeyProgrammingPhone, 0) : nullptr;
    return DYNAMIC_DOWNCAST(CAdvancedExtensionPhoneView, pane);
}

int CAdvancedExtensionPhoneFormView::GetExtension()
{
    Control* record = GetControls()->FindControl(IDC_EXTENSION);
    CWnd* combo = GetDlgItem(IDC_EXTENSION);
    if (record == nullptr || combo == nullptr)
        return -1;
    const int index = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
    if (index < 0)
        return -1;
    // With a restricted type the list shows only some extensions, so the position is not the
    // number. If only extensions 3 and 7 are listed, position 1 has to be turned into 7. Without a
    // restriction the two are equal.
    if (CPbxRestrictDataType* restricted = FindRestrictType(0, kExtensionType))
        return restricted->IndexToValue(GetPbxFormat()->GetDataTypeSet(), index);
    return index;
}

// A value of another variant type counts as not available, so -1 covers a missing cache, no chosen
// extension and a model that has not been read.
int CAdvancedExtensionPhoneFormView::GetPhoneModel()
{
    CUdbh* cache = GetUdbh();
    COleVariant value;
    const int extension = GetExtension();
    if (cache == nullptr || extension < 0 || !cache->GetValue(ItemExtensionModel, extension, 0, value) ||
        V_VT(&value) != VT_I4)
        return -1;
    return V_I4(&value);
}

// The list position doubles as the module number, which holds because FillExpansionList inserts
// the telephone first and the modules after it in order. No selection counts as the telephone.
int CAdvancedExtensionPhoneFormView::GetExpansion()
{
    if (m_expansionList.GetSafeHwnd() == nullptr)
        return 0;
    const int chosen = static_cast<int>(m_expansionList.SendMessage(CB_GETCURSEL));
    return chosen < 0 ? 0 : chosen;
}

int CAdvancedExtensionPhoneFormView::GetSelectedKeyNumber()
{
    CAdvancedExtensionPhoneView* phone = GetPhonePane();
    return phone != nullptr ? phone->GetSelectedKeyNumber() : 0;
}

// Reads the stored code, not the entry highlighted in the list. While a choice is still being
// checked, this returns the previous code.
long CAdvancedExtensionPhoneFormView::GetSelectedServiceCode()
{
    CUdbh* cache = GetUdbh();
    COleVariant value;
    const int extension = GetExtension();
    if (cache == nullptr || extension < 0 ||
        !cache->GetValue(KeyCheck::ItemServiceCode, extension, GetSelectedKeyNumber(), value) || V_VT(&value) != VT_I4)
        return -1;
    return V_I4(&value);
}

// Both parameters are cells of the chosen extension, so their row is fixed here; other items keep
// the base class's row.
int CAdvancedExtensionPhoneFormView::GetItemRow(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type)
{
    if ((item == 0 && type == kExtensionType) || item == KeyCheck::ItemFirstParameter ||
        item == KeyCheck::ItemSecondParameter)
        return GetExtension();
    return CStdEntryFormView::GetItemRow(item, type);
}

int CAdvancedExtensionPhoneFormView::GetContextColumn(int selector)
{
    return selector >= SelectorServiceCode && selector <= SelectorSecondParameter ? GetSelectedKeyNumber() : 0;
}

// The row depends on what is being looked up. Selector 0 addresses the key's own cell, so the row
// is the extension. Selectors 1 and 2 look up a parameter type in item 26, so the row is the
// stored service code, or -1 when there is none.
int CAdvancedExtensionPhoneFormView::GetContextRow(int selector)
{
    if (selector == SelectorServiceCode)
        return GetExtension();
    if (selector == SelectorFirstParameter || selector == SelectorSecondParameter)
        return static_cast<int>(GetSelectedServiceCode());
    return -1;
}

// ---------------------------------------------------------------------------
// The expansion list
// ---------------------------------------------------------------------------

void CAdvancedExtensionPhoneFormView::FillExpansionList()
{
    if (m_expansionList.GetSafeHwnd() == nullptr)
        return;
    m_expansionList.SendMessage(CB_RESETCONTENT);
    m_expansionList.SendMessage(WM_CLEAR);
    CLdbh* language = GetLdbh();
    auto insert = [&](UINT textId) {
        CString text = language != nullptr ? language->GetText(textId) : CString();
        COMBOBOXEXITEMA entry = {};
        entry.mask = CBEIF_TEXT;
        // An index of -1 appends the entry, so the order of the insert calls decides the positions
        // GetExpansion returns.
        entry.iItem = -1;
        // The cast is needed because the structure wants a writable pointer. The text lives until
        // the lambda returns, so it outlasts the InsertItem call.
        entry.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(text));
        m_expansionList.InsertItem(&entry);
    };
    // The telephone is inserted and selected before the modules are known, so the list falls back
    // to position 0 whenever it is refilled.
    insert(TextTelephone);
    m_expansionList.SendMessage(CB_SETCURSEL, 0);
    long modules = 0;
    CUdbh* cache = GetUdbh();
    COleVariant value;
    const int extension = GetExtension();
    if (cache != nullptr && extension >= 0 && cache->GetValue(ItemExpansionCount, extension, 0, value) &&
        V_VT(&value) == VT_I4)
        modules = V_I4(&value);
    // With a count of 0 the list holds the telephone alone and is disabled, with 1 it has two
    // entries, and with 2 or more it has three.
    m_expansionList.EnableWindow(modules > 0);
    if (modules > 0)
        insert(TextFirstExpansion);
    if (modules > 1)
        insert(TextSecondExpansion);
}

void CAdvancedExtensionPhoneFormView::OnExpansionChosen()
{
    if (CAdvancedExtensionPhoneView* phone = GetPhonePane())
        phone->LayoutKeys();
}

void CAdvancedExtensionPhoneFormView::OnListDropDown()
{
    // Only the message counts here: the list opens all the same.
    CheckKeys();
}

// ---------------------------------------------------------------------------
// The key check before a write
// ---------------------------------------------------------------------------

bool CAdvancedExtensionPhoneFormView::CheckKeys()
{
    // Without a cache, a format or a chosen extension there are no keys to check, and the answer
    // is true so that a write is not held back.
    CUdbh* cache = GetUdbh();
    CPbxFormat* format = GetPbxFormat();
    const int extension = GetExtension();
    if (cache == nullptr || format == nullptr || extension < 0)
        return true;
    const int expansion = GetExpansion();
    // The number of keys comes from the layout of this model and module, so only keys the picture
    // can show are checked. A text id of 0 in the result means that nothing is lacking.
    const int keyCount = static_cast<int>(PhoneKeys::GetLayout(GetPhoneModel(), expansion).keys.size());
    CUdbhScreenCells cells(*cache, *format);
    const KeyCheck::Result result = KeyCheck::CheckKeys(cells, extension, expansion, keyCount);
    if (result.textId == 0)
        return true;
    ShowKeyText(result.textId, result.keyPosition);
    return false;
}

// Without language texts or a document the message is dropped, but CheckKeys still returns false.
void CAdvancedExtensionPhoneFormView::ShowKeyText(UINT textId, int keyPosition)
{
    CLdbh* language = GetLdbh();
    CTavrelDoc* document = GetTavrelDoc();
    if (language == nullptr || document == nullptr)
        return;
    document->ShowTextMessage(KeyCheck::FormatKeyText(language->GetText(textId), keyPosition), MB_ICONINFORMATION);
}

// ---------------------------------------------------------------------------
// Service code and parameters
// ---------------------------------------------------------------------------

bool CAdvancedExtensionPhoneFormView::CanSaveControl(Control& record)
{
    // Only the service code is checked; the other controls are saved as they are.
    if (record.m_controlId != IDC_SERVICE_CODE)
        return true;
    CUdbh* cache = GetUdbh();
    CPbxFormat* format = GetPbxFormat();
    CWnd* combo = GetDlgItem(IDC_SERVICE_CODE);
    if (cache == nullptr || format == nullptr || combo == nullptr)
        return true;
    CUdbhScreenCells cells(*cache, *format);
    const long position = static_cast<long>(combo->SendMessage(CB_GETCURSEL));
    const UINT refusal = KeyCheck::CheckServiceCodeChoice(cells, GetExtension(), GetSelectedKeyNumber(), position);
    // The verdict is kept for OnServiceCodeChosen, which runs later and is not told whether the
    // save went through.
    m_serviceCodeAccepted = refusal == 0;
    if (refusal == 0)
        return true;
    if (CLdbh* language = GetLdbh())
        language->ShowMessage(refusal, MB_ICONINFORMATION);
    // Reloading puts the stored code back into the list, which still shows the refused choice.
    LoadControl(record);
    return false;
}

// The list and both pickers share one cell, so all are reloaded together with the second
// parameter. The states are updated once, after the last load.
void CAdvancedExtensionPhoneFormView::LoadParameterControls()
{
    for (UINT id : {IDC_FIRST_PARAMETER, IDC_FIRST_TIME, IDC_FIRST_DATE, IDC_SECOND_PARAMETER})
        if (Control* record = GetControls()->FindControl(id))
            LoadControl(*record);
    UpdateControlStates();
}

void CAdvancedExtensionPhoneFormView::OnControlSaved(Control& record, CStdSelection* missing)
{
    CStdEntryFormView::OnControlSaved(record, missing);
    // A new code changes the row of item 26 and with it the types of both parameters, so their
    // controls must be loaded again after the save.
    if (record.m_controlId == IDC_SERVICE_CODE)
        LoadParameterControls();
}

// After the save of the list (or its refusal): the parameters' types are their items'
// own again, and a stored code starts its key with empty parameters. A refused code
// leaves the key as it was: its parameters still belong to the stored code.
void CAdvancedExtensionPhoneFormView::OnServiceCodeChosen()
{
    const bool accepted = m_serviceCodeAccepted;
    // Cleared before the first return, so that one verdict serves one choice and cannot reset the
    // parameters of a later one.
    m_serviceCodeAccepted = false;
    CUdbh* cache = GetUdbh();
    CPbxFormat* format = GetPbxFormat();
    if (cache == nullptr || format == nullptr)
        return;
    cache->SetValueDataType(KeyCheck::ItemFirstParameter, kOwnType);
    cache->SetValueDataType(KeyCheck::ItemSecondParameter, kOwnType);
    if (!accepted)
        return;
    CUdbhScreenCells cells(*cache, *format);
    // Runs after the types have been handed back, so the reset works on the items' own types.
    KeyCheck::ResetKeyParameters(cells, GetExtension(), GetSelectedKeyNumber());
}

void CAdvancedExtensionPhoneFormView::SetSecondParameterDisabled(bool disabled)
{
    Control* record = GetControls()->FindControl(IDC_SECOND_PARAMETER);
    if (record == nullptr)
        return;
    if (disabled)
        record->AddState(Control::EStateDisabled);
    else
        record->RemoveState(Control::EStateDisabled);
    // Changing the record alone does not reach the window; this call applies the new state to the
    // control.
    UpdateControlState(*record);
}

// Decides whether the second parameter can be edited. The type in item 26, column 1, can rule it
// out at once; otherwise only first parameters of type 130 or 133 need a look at their value, and
// the field is enabled for the rest.
void CAdvancedExtensionPhoneFormView::OnSecondParameterUpdate()
{
    CUdbh* cache = GetUdbh();
    CPbxFormat* format = GetPbxFormat();
    if (cache == nullptr || format == nullptr)
        return;
    CUdbhScreenCells cells(*cache, *format);
    const int extension = GetExtension(), key = GetSelectedKeyNumber();
    const long service = GetSelectedServiceCode();
    long secondType = 0, firstType = 0, first = 0;
    // A type that cannot be read is treated like a code without a second parameter. The later
    // reads differ: when one of them fails, the state stays as it was.
    if (!cells.GetLong(KeyCheck::ItemParameterTypes, service, 1, secondType) || secondType == kOwnType) {
        SetSecondParameterDisabled(true);
        return;
    }
    if (!cells.GetLong(KeyCheck::ItemParameterTypes, service, 0, firstType))
        return;
    if (firstType != 130 && firstType != 133) {
        SetSecondParameterDisabled(false);
        return;
    }
    if (!cells.GetLong(KeyCheck::ItemFirstParameter, extension, key, first))
        return;
    // Values below the count of type 26 take no second parameter, so a leftover text is cleared.
    // With a count of 10, a first value of 9 ends here and 10 goes on to the last test.
    if (first < cells.GetTypeCount(26)) {
        CString second;
        if (cells.GetText(KeyCheck::ItemSecondParameter, extension, key, second) && !second.IsEmpty())
            cells.SetText(KeyCheck::ItemSecondParameter, extension, key, "");
        SetSecondParameterDisabled(true);
        return;
    }
    // Past the count, type 130 enables the field without further tests, while type 133 still
    // disables it when the value itself is of type 81.
    SetSecondParameterDisabled(firstType == 133 && cells.GetValueType(133, first) == 81);
}

void CAdvancedExtensionPhoneFormView::ResetParameterControls()
{
    Control* list = GetControls()->FindControl(IDC_FIRST_PARAMETER);
    if (list == nullptr)
        return;
    list->RemoveState(Control::EStateHidden);
    for (UINT id : {IDC_FIRST_TIME, IDC_FIRST_DATE})
        if (Control* picker = GetControls()->FindControl(id))
            picker->AddState(Control::EStateHidden);
    for (UINT id : {IDC_FIRST_PARAMETER, IDC_FIRST_TIME, IDC_FIRST_DATE, IDC_SECOND_PARAMETER})
        if (Control* record = GetControls()->FindControl(id)) {
            // The entries are filled in before the value is loaded, because a list can only select
            // an entry it already has.
            FillControl(*record);
            LoadControl(*record);
        }
    UpdateControlStates();
}

// ---------------------------------------------------------------------------
// Updates and link notices
// ---------------------------------------------------------------------------

void CAdvancedExtensionPhoneFormView::OnItemsChanged(CView* sender, LPARAM code, CObject* hint)
{
    ResetParameterControls();
    CStdEntryFormView::OnItemsChanged(sender, code, hint);
}

void CAdvancedExtensionPhoneFormView::OnBindChanged(CView* sender, LPARAM code, CObject* hint)
{
    CStdEntryFormView::OnBindChanged(sender, code, hint);
    CStdViewUpdateHint changed;
    changed.AddType(CStdViewUpdateHint::hintValueChanged);
    SendHint(changed, false);
    // The number of modules belongs to the extension, so the list is rebuilt once the base class
    // has handled the change.
    FillExpansionList();
}

void CAdvancedExtensionPhoneFormView::OnFormMessage(WPARAM code, LPARAM lParam)
{
    CStdEntryFormView::OnFormMessage(code, lParam);
    if (CAdvancedExtensionPhoneView* phone = GetPhonePane())
        phone->LayoutKeys();
}

void CAdvancedExtensionPhoneFormView::OnFormReady(WPARAM wParam, LPARAM lParam)
{
    CStdEntryFormView::OnFormReady(wParam, lParam);
    ChooseFirstExtension();
}

// A screen that opens with no extension chosen shows the first one, as if the user had
// picked it: the picture and the expansion list follow the selection.
void CAdvancedExtensionPhoneFormView::ChooseFirstExtension()
{
    // An existing selection is kept and an empty list is left alone. This makes it harmless to
    // call both when the form is ready and after the items have been read, when the list may first
    // have entries.
    CWnd* combo = GetDlgItem(IDC_EXTENSION);
    if (combo == nullptr || combo->SendMessage(CB_GETCURSEL) >= 0 || combo->SendMessage(CB_GETCOUNT) <= 0)
        return;
    combo->SendMessage(CB_SETCURSEL, 0);
    const int extension = GetExtension();
    // CB_SETCURSEL sends no notification to the parent, so the selection has to be announced by
    // hand. The hint carries the extension number, not the list position.
    if (extension >= 0)
        SendSelectionHint(0, extension, -1, false);
}

void CAdvancedExtensionPhoneFormView::OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam)
{
    CStdEntryFormView::OnPbxNotification(kind, notice, wParam, lParam);
    if (kind != 0)
        return;
    switch (notice) {
    case WM_LINK_READ_ITEMS_DONE:
        // A notice left from before the items were read is dropped, so it cannot be shown after a
        // later read of cells.
        m_resetNotice = false;
        ChooseFirstExtension();
        // A model of 0 or the -1 of an unavailable one clears the pending mark.
        if (CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()))
            frame->SetKeyProgrammingPending(GetPhoneModel() > 0);
        break;
    case WM_LINK_READ_CELLS_DONE:
        if (Control* record = GetControls()->FindControl(IDC_SERVICE_CODE)) {
            FillControl(*record);
            LoadControl(*record);
            // Called as if the code had just been saved, which reloads the parameter controls for
            // the code that was read.
            OnControlSaved(*record, nullptr);
        }
        // The message waits until the cells have been read, so several reset keys lead to one
        // message, shown when the form already has the new values.
        if (m_resetNotice) {
            m_resetNotice = false;
            if (CLdbh* language = GetLdbh())
                language->ShowMessage(TextKeysReset, MB_ICONINFORMATION);
        }
        break;
    case WM_LINK_ITEM_VALUE:
        // The status word stays the shell's, which frees it after the relay.
        if (wParam != 0 && *reinterpret_cast<const DWORD*>(wParam) == kStatusKeyReset)
            m_resetNotice = true;
        break;
    }
}
