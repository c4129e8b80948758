/*
 * Lays out a settings form from a table of rows and ties its saving to a prefix rebuild object.
 * BuildControls turns each row into a control record and clears the object's flags; CanSaveControl
 * then tells it which structure or prefix control is being saved and shows the notice it answers
 * with. CanWrite asks the same object whether the configuration may be written and refreshes the
 * edits of restored prefixes. All three reach the object through Rebuild, which creates it on
 * first use, and carry on without it when there is none.
 */
#include "AdvancedSysSettingsRegionalSettingsFormView.h"
#include "LcrScreenSupport.h"
#include "PbxTextSource.h"
#include "PbxViewInfo.h"
#include "StdDDX.h"
#include "StdEdit.h"
#include "StdFlatComboBox.h"
#include "TavrelDoc.h"

namespace {

typedef CStdFormInterfaceControl Control;
enum : CTI_CFG_ID {
    ItemLocalAreaCode = 85, ItemCountryCode = 86, ItemNationalPrefix = 87, ItemInternationalPrefix = 88,
    ItemCurrency = 84, ItemCountry = 82, ItemLanguage = 83, ItemCustomLanguage = 186, ItemStructure = 189,
    ItemCountryLanguage = 185,
};
enum : UINT { TextCountryLanguage = 63153, TextCountryChange = 63162, kStyleValueIcons = 1 };

// One control of the form. The function list only refers to its elements, which live as long as
// the rows array in BuildControls, so a Row must not be kept beyond that call.
struct Row {
    UINT control;
    Control::EKind kind;
    CTI_CFG_ID item;
    std::initializer_list<int> functions;
    CRuntimeClass* windowClass;
    CTI_CFG_DATA_TYPE type;
    long value;
    int minVersion;
};

void Add(CStdFormInterface* form, const Row& row)
{
    Control record;
    record.SetKind(row.kind);
    record.m_controlId = row.control;
    record.m_item = row.item;
    record.m_exchangeMode = 0;
    for (int function : row.functions)
        record.AddFunction(static_cast<Control::EFunction>(function));
    record.m_windowClass = row.windowClass;
    if (row.type != PBX_NO_TYPE)
        record.SetDataType(row.type);
    // The three structure buttons share item 189 and are told apart by this value: 0, 1 or 2.
    record.m_ownValue = static_cast<int>(row.value);
    record.m_minVersion = row.minVersion;
    // 1572 is IDC_COUNTRY and 1573 below is IDC_LANGUAGE, so these numbers have to follow the
    // header's.
    if (row.control == 1572) {
        // The country: its language follows, and outside the demonstration system a
        // new country resets the telephone system after a question.
        record.m_imageKind = kStyleValueIcons;
        record.m_reservedItem = ItemCountryLanguage;
        record.m_reservedControl = 1573;
        record.m_reservedMessage = TextCountryLanguage;
        record.m_noticeId = TextCountryChange;
    }
    form->AddControl(record);
}

}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedSysSettingsRegionalSettingsFormView, CStdEntryFormView)

CAdvancedSysSettingsRegionalSettingsFormView::CAdvancedSysSettingsRegionalSettingsFormView() : CStdEntryFormView(IDD)
{
    SetViewId(_PbxViewInfo::EViewRegionalSettings);
    SetCallback(this, &m_cookie);
}

CRegionalPrefixRebuild* CAdvancedSysSettingsRegionalSettingsFormView::Rebuild()
{
    CTavrelDoc* document = GetTavrelDoc();
    // Nothing is made until the document offers both its Udbh and its format, so callers must
    // expect null. Once made, the object is kept and returned without looking at the document
    // again.
    if (!m_rebuild && document != nullptr && document->GetUdbh() != nullptr && document->GetPbxFormat() != nullptr) {
        // The rebuild object is constructed from the cells, so they come first. The class also
        // declares m_cells before m_rebuild, so the cells are destroyed last.
        m_cells.reset(new CUdbhScreenCells(*document->GetUdbh(), *document->GetPbxFormat()));
        m_rebuild.reset(new CRegionalPrefixRebuild(*m_cells, &m_notices));
    }
    return m_rebuild.get();
}

// The notices of the prefixes and the structure (function 46 of the table) are shown
// by the page itself, once per visit, from CanSaveControl.
bool CAdvancedSysSettingsRegionalSettingsFormView::BuildControls(CStdFormInterfaceCallbackData*, CStdFormInterface* form)
{
    CRuntimeClass* edit = RUNTIME_CLASS(CStdEdit);
    // The columns follow Row: for IDC_CUSTOM_LANGUAGE, item 186 gets functions 4 and 47, the edit
    // class, no data type, own value 0 and minimum version 2. Its label 1844 has the same 47 and
    // 2, so the pair depends on the version alike.
    const Row rows[] = {
        {1562, Control::EKindStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, 0},
        {1563, Control::EKindStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, 0},
        {IDC_LOCAL_AREA_CODE, Control::EKindEdit, ItemLocalAreaCode, {4, 8}, edit, PBX_NO_TYPE, 0, 0},
        {1564, Control::EKindStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, 0},
        {IDC_COUNTRY_CODE, Control::EKindEdit, ItemCountryCode, {4, 8}, edit, PBX_NO_TYPE, 0, 0},
        {1567, Control::EKindStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, 0},
        {IDC_NATIONAL_PREFIX, Control::EKindEdit, ItemNationalPrefix, {4, 8}, edit, PBX_NO_TYPE, 0, 0},
        {1566, Control::EKindStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, 0},
        {IDC_INTERNATIONAL_PREFIX, Control::EKindEdit, ItemInternationalPrefix, {4, 8}, edit, PBX_NO_TYPE, 0, 0},
        {1568, Control::EKindStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, 0},
        {1569, Control::EKindStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, 0},
        {1574, Control::EKindStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, 0},
        {1575, Control::EKindStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, 0},
        {IDC_CURRENCY, Control::EKindEdit, ItemCurrency, {4, 6}, edit, PBX_NO_TYPE, 0, 0},
        {IDC_COUNTRY, Control::EKindComboBox, ItemCountry, {2, 49, 50}, RUNTIME_CLASS(CStdFlatComboBoxEx), 19, 0, 0},
        {IDC_LANGUAGE, Control::EKindComboBox, ItemLanguage, {2}, RUNTIME_CLASS(CStdFlatComboBox), 34, 0, 0},
        {IDC_CUSTOM_LANGUAGE, Control::EKindEdit, ItemCustomLanguage, {4, 47}, edit, PBX_NO_TYPE, 0, 2},
        {1844, Control::EKindStatic, 0, {14, 47}, nullptr, PBX_NO_TYPE, 0, 2},
        {1085, Control::EKindStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, 0},
        {IDC_STRUCTURE_0, Control::EKindRadioButton, ItemStructure, {2, 14}, nullptr, PBX_NO_TYPE, 0, 0},
        {IDC_STRUCTURE_1, Control::EKindRadioButton, ItemStructure, {2, 14}, nullptr, PBX_NO_TYPE, 1, 0},
        {IDC_STRUCTURE_2, Control::EKindRadioButton, ItemStructure, {2, 14}, nullptr, PBX_NO_TYPE, 2, 0},
    };
    for (const Row& row : rows)
        Add(form, row);
    // The rebuild object outlives a single build of the controls, so flags left from an earlier
    // one are cleared here.
    if (CRegionalPrefixRebuild* rebuild = Rebuild())
        rebuild->ClearFlags();
    return true;
}

void CAdvancedSysSettingsRegionalSettingsFormView::GetImportRows(CStdFormInterfaceCallbackData*, CStdFormInterface*,
                                                                 CMsgUsrIPbxIImportRowArray& rows)
{
    for (CTI_CFG_ID item : {85, 86, 87, 88, 82, 83, 84, 185, 189, 170, 171, 119, 118, 111, 188, 113})
        rows.AddId(item);
    CTavrelDoc* document = GetTavrelDoc();
    // The bound matches the minimum version 2 in the table's row for this item, so the two must
    // change together.
    if (document != nullptr && document->GetViewInfo() != nullptr && document->GetViewInfo()->GetVersionIndex() >= 2)
        rows.AddId(ItemCustomLanguage);
}

bool CAdvancedSysSettingsRegionalSettingsFormView::CanSaveControl(Control& record)
{
    CRegionalPrefixRebuild* rebuild = Rebuild();
    if (rebuild == nullptr)
        return true;
    // Saving is not stopped here: each path returns true, and a nonzero notice is only shown. The
    // three structure buttons all count as the same structure change.
    UINT notice = 0;
    switch (record.m_controlId) {
    case IDC_STRUCTURE_0:
    case IDC_STRUCTURE_1:
    case IDC_STRUCTURE_2:
        notice = rebuild->OnBeforeSave(CRegionalPrefixRebuild::ControlStructure);
        break;
    case IDC_NATIONAL_PREFIX:
        notice = rebuild->OnBeforeSave(CRegionalPrefixRebuild::ControlNational);
        break;
    case IDC_INTERNATIONAL_PREFIX:
        notice = rebuild->OnBeforeSave(CRegionalPrefixRebuild::ControlInternational);
        break;
    default:
        break;
    }
    if (notice != 0)
        ShowScreenText(notice);
    return true;
}

bool CAdvancedSysSettingsRegionalSettingsFormView::CanWrite()
{
    CRegionalPrefixRebuild* rebuild = Rebuild();
    if (rebuild == nullptr)
        return true;
    std::vector<CTI_CFG_ID> restored;
    const bool write = rebuild->CanWrite(restored);
    CTavrelDoc* document = GetTavrelDoc();
    // The loop runs whatever the answer was. An item other than the national prefix goes to the
    // international edit, so the code relies on the list holding just 87 and 88.
    for (CTI_CFG_ID item : restored)
        if (document != nullptr && document->GetStdDDX() != nullptr)
            document->GetStdDDX()->DDXEditCell(
                false, GetDlgItem(item == ItemNationalPrefix ? IDC_NATIONAL_PREFIX : IDC_INTERNATIONAL_PREFIX), item, 0,
                0, false);
    return write;
}

// The structures' buttons show their value's text from the catalogue; a catalogue
// without texts for them (the demonstration system's) leaves the button's own words.
void CAdvancedSysSettingsRegionalSettingsFormView::FillAllControls()
{
    // The base fills first, since the test below keeps a text that is already there. A button
    // still empty gets the text numbered like its control, for example 1083 for IDC_STRUCTURE_1.
    CStdEntryFormView::FillAllControls();
    for (UINT radio : {IDC_STRUCTURE_0, IDC_STRUCTURE_1, IDC_STRUCTURE_2}) {
        CWnd* button = GetDlgItem(radio);
        CString text;
        if (button != nullptr)
            button->GetWindowText(text);
        if (button != nullptr && text.IsEmpty())
            button->SetWindowText(PbxGetText(radio));
    }
}
