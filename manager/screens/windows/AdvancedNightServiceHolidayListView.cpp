/*
 * Sets up a two-column holiday list with in-place editors, a text field for the name and a date
 * picker for day and month. CreateColumns registers the editors before the columns, because a
 * column refers to its editor by position. The remaining overrides name the items to import, blank
 * the dash of a missing date and give the picker its display format once its window exists.
 */
#include "AdvancedNightServiceHolidayListView.h"
#include "StdDateTimePicker.h"
#include "StdEdit.h"
#include "StdFormInterfaceControl.h"
#include "StdFormInterfaceControlArray.h"
#include "ViewClassDirectory.h"
#include <commctrl.h>

namespace {
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedNightServiceHolidayListView));
typedef CStdFormInterfaceControl Control;
// Positions in the form control array, valid as long as CreateColumns adds the name editor first,
// the date editor second and nothing comes before them.
enum { EditorName = 0, EditorDate = 1 };
const CTI_CFG_DATA_TYPE kNameType = 190, kDateType = 247;
const int kImageListValues = 1;

Control Editor(UINT controlId, Control::EKind kind, CTI_CFG_ID item, CRuntimeClass* window)
{
    Control record;
    record.SetKind(kind);
    record.m_controlId = controlId;
    record.m_item = item;
    record.m_exchangeMode = 1;
    record.m_windowClass = window;
    record.AddFunction(Control::EFunctionEditValue);
    return record;
}
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedNightServiceHolidayListView, CStdListView)

CAdvancedNightServiceHolidayListView::CAdvancedNightServiceHolidayListView()
{
    SetViewId(static_cast<_PbxViewInfo::EView>(ViewId));
    EnableClear(true);
}

bool CAdvancedNightServiceHolidayListView::CreateColumns()
{
    CStdFormInterfaceControlArray* editors = GetFormControls();
    // Without the control array no column is added either.
    if (editors == nullptr)
        return false;
    editors->Add(Editor(IDC_NAME, Control::EKindEdit, ItemName, RUNTIME_CLASS(CStdEdit)));
    Control date = Editor(IDC_DATE, Control::EKindDateTime, ItemDate, RUNTIME_CLASS(CStdDateTimePicker));
    // A date equal to another holiday's is refused with its own text.
    date.AddFunction(Control::EFunctionUniqueText);
    date.SetFunctionParam(Control::EFunctionUniqueText, TextDuplicateDate);
    date.AddFunction(Control::EFunctionSaveOnClose);
    date.AddFunction(Control::EFunctionDateDDMM);
    editors->Add(date);

    CColumn name;
    name.m_item = ItemName;
    name.m_dataType = kNameType;
    name.m_captionId = TextHoliday;
    name.m_width = 190;
    name.m_imageListId = kImageListValues;
    name.m_bindings.push_back(EditorName);
    AddColumn(name, true);
    CColumn day;
    day.m_item = ItemDate;
    day.m_dataType = kDateType;
    day.m_captionId = TextDate;
    day.m_width = 100;
    // Both numbers are padded to two digits, so the fifth of January shows as "05/01".
    day.SetFormat(3, "%02d/%02d", 0, false);
    day.m_bindings.push_back(EditorDate);
    AddColumn(day, true);
    return true;
}

void CAdvancedNightServiceHolidayListView::BuildImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    rows.AddId(ItemName);
    rows.AddId(ItemDate);
}

bool CAdvancedNightServiceHolidayListView::GetItemText(CString& text, int item, int column)
{
    // Emptied first, so a cell for which GetCellText supplies nothing comes out empty. The dash
    // test below applies to both columns.
    text.Empty();
    GetCellText(text, GetCellRow(item, column), column);
    if (text == "-")
        text.Empty();
    return true;
}

void CAdvancedNightServiceHolidayListView::OnControlCreated(CWnd* window, Control& record)
{
    CStdListView::OnControlCreated(window, record);
    // The format can only be sent to an existing window, so it is set here and not in
    // CreateColumns. The narrow message matches the narrow string in every build, and the capital
    // MM stands for the month, as mm would mean minutes.
    if (record.m_controlId == IDC_DATE && window != nullptr)
        window->SendMessage(DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("dd/MM"));
}
