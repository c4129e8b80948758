/*
 * Draws and drives the telephone picture from whatever the form pane in the same bind group has
 * chosen. A selection change makes OnUpdate refill the form's module list and then run LayoutKeys,
 * which rebuilds buttons and labels and announces every key through OnButtonSelected. That method
 * stores the key number, refreshes the form's parameter controls and sends a value change to all
 * views, which comes back to OnUpdate here and renews the header. Extension, model and module are
 * asked from the form each time and not kept, so the only selection state held here is
 * m_selectedKey.
 */
#include "AdvancedExtensionPhoneView.h"
#include "AdvancedExtensionPhoneFormView.h"
#include "KeyCheck.h"
#include "Ldbh.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "PhoneKeyLayout.h"
#include "StdViewUpdate.h"
#include "StdViewUpdateHint.h"
#include "TavrelDoc.h"
#include "Udbh.h"
#include "ViewClassDirectory.h"
#include "ViewMessages.h"

namespace {

typedef CStdFormInterfaceControl Control;

constexpr CTI_CFG_ID kNameItem = 6;
constexpr CTI_CFG_DATA_TYPE kExtensionType = 144;
constexpr CTI_CFG_DATA_TYPE kOwnType = 255;
enum : UINT { TextFirstExpansion = 63067, TextSecondExpansion = 63068, TextFamily = 63099 };
// The names of models 1 to 5.
const UINT kModelNames[] = {45, 63103, 63104, 63105, 63106};

CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedExtensionPhoneView));

}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedExtensionPhoneView, CPhoneView)

CAdvancedExtensionPhoneView::CAdvancedExtensionPhoneView() : m_selectedKey(0)
{
    m_singleSelection = true;
}

// The lookup runs anew on every call and gives null when there is no bind group, no pane of that
// view kind, or a pane of another class. Callers must therefore test the result.
CAdvancedExtensionPhoneFormView* CAdvancedExtensionPhoneView::GetForm()
{
    _PbxViewInfo::CBind* group = GetBind();
    CView* pane = group != nullptr ? group->FindView(_PbxViewInfo::EViewKeyProgrammingForm, 0) : nullptr;
    return DYNAMIC_DOWNCAST(CAdvancedExtensionPhoneFormView, pane);
}

int CAdvancedExtensionPhoneView::GetExtension()
{
    CAdvancedExtensionPhoneFormView* form = GetForm();
    return form != nullptr ? form->GetExtension() : -1;
}

// Without a form the model is -1, which the callers treat like any model below 1, as no telephone.
// GetExpansion falls back to 0 instead, because 0 stands for the telephone itself.
int CAdvancedExtensionPhoneView::GetModel()
{
    CAdvancedExtensionPhoneFormView* form = GetForm();
    return form != nullptr ? form->GetPhoneModel() : -1;
}

int CAdvancedExtensionPhoneView::GetExpansion()
{
    CAdvancedExtensionPhoneFormView* form = GetForm();
    return form != nullptr ? form->GetExpansion() : 0;
}

double CAdvancedExtensionPhoneView::GetFontFactor()
{
    return PhoneKeys::GetFontFactor(GetModel(), GetExpansion());
}

void CAdvancedExtensionPhoneView::OnLayout()
{
    m_labelFont.DeleteObject();
    m_textFont.DeleteObject();
    m_captionFont.DeleteObject();
    CClientDC dc(this);
    const double scale = GetScale(), factor = GetFontFactor();
    // The product of scale and factor acts as a size in points: 9 at 96 dots per inch gives 9 * 96
    // / 72 = 12, so the height is -12. The minus sign asks GDI for character height without the
    // internal leading.
    const int height = -static_cast<int>(scale * factor * dc.GetDeviceCaps(LOGPIXELSY) / 72);
    // A condensed label font: the face's own average width at three quarters.
    LOGFONT face = {};
    face.lfHeight = height;
    face.lfWeight = 300;
    face.lfOutPrecision = OUT_TT_PRECIS;
    face.lfQuality = PROOF_QUALITY;
    face.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpyA(face.lfFaceName, "Arial");
    m_labelFont.CreateFontIndirect(&face);
    CFont* previous = dc.SelectObject(&m_labelFont);
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    // The font has to leave the device context before it is deleted, since GDI does not delete a
    // font that is still selected. The second font differs from the measured one in width only: an
    // average of 7 becomes 7 * 3 / 4 = 5.
    dc.SelectObject(previous);
    m_labelFont.DeleteObject();
    face.lfWidth = metrics.tmAveCharWidth * 3 / 4;
    m_labelFont.CreateFontIndirect(&face);
    m_textFont.CreatePointFont(120, "Arial");
    // CreatePointFont counts in tenths of a point, so a product of 9 gives 144, or 14.4 points,
    // which is 1.6 times the label size. The text font above stays at 12 points whatever the
    // scale.
    m_captionFont.CreatePointFont(static_cast<int>(scale * factor * 16), "Arial");
}

// LayoutKeys creates its labels with kind 0, so any other kind has no text. The service code is
// looked up by extension and key number, not by button index, and a value that is not VT_I4 or
// that formats to nothing also counts as no label.
bool CAdvancedExtensionPhoneView::GetLabelText(CString& text, int keyNumber, int kind)
{
    CTavrelDoc* document = GetTavrelDoc();
    const int extension = GetExtension();
    if (kind != 0 || document == nullptr || document->GetUdbh() == nullptr || document->GetPbxFormat() == nullptr ||
        extension < 0)
        return false;
    COleVariant value;
    if (!document->GetUdbh()->GetValue(KeyCheck::ItemServiceCode, extension, keyNumber, value) ||
        V_VT(&value) != VT_I4)
        return false;
    return document->GetPbxFormat()->GetDataTypeSet()->Format(KeyCheck::kServiceCodeNameType, text, V_I4(&value)) &&
           !text.IsEmpty();
}

void CAdvancedExtensionPhoneView::GetCaptionRect(CRect& box)
{
    box.SetRect(233, 78, 420, 150);
}

CString CAdvancedExtensionPhoneView::GetExtensionText(int extension)
{
    CString text;
    CTavrelDoc* document = GetTavrelDoc();
    if (document != nullptr && document->GetPbxFormat() != nullptr && extension >= 0)
        document->GetPbxFormat()->FormatItemValue(text, 0, 0, kExtensionType, extension, 0);
    return text;
}

// A caption exists only for the telephone itself and for models 1 to 5; an expansion module
// returns false and leaves the text untouched. The text is the formatted extension, a space and
// the name.
bool CAdvancedExtensionPhoneView::GetCaption(CString& text)
{
    const int model = GetModel();
    if (GetExpansion() != 0 || model < 1 || model > 5)
        return false;
    const int extension = GetExtension();
    CString name;
    if (CTavrelDoc* document = GetTavrelDoc())
        if (document->GetPbxFormat() != nullptr)
            document->GetPbxFormat()->FormatItemValue(name, 0, kNameItem, kOwnType, extension, 0);
    text = GetExtensionText(extension) + " " + name;
    return true;
}

void CAdvancedExtensionPhoneView::LayoutKeys()
{
    const int model = GetModel(), expansion = GetExpansion();
    RemoveAll();
    m_selectedKey = 0;
    const PhoneKeyLayout layout = PhoneKeys::GetLayout(model, expansion);
    // If the layout has no picture or the picture fails to load, no button is added. The count
    // test below then ends the method before GetButton(0) is asked for a key that does not exist.
    if (layout.pictureId != 0 && LoadPicture(layout.pictureId)) {
        const int kind = AddButtonBitmap(layout.litImageId, layout.alphaMapId, layout.hitMaskId);
        for (const PhoneKeyPlace& place : layout.keys) {
            AddButton(kind, place.x, place.y);
            AddLabel(place.keyNumber, 0, place.labelX, place.labelY, place.labelWidth, place.labelHeight);
        }
    }
    UpdateFormStates();
    ResetLayout();
    const int count = GetButtonCount();
    if (count == 0) {
        Invalidate(FALSE);
        return;
    }
    // Announcing every key makes the form read each key's cells; the last leaves key 0.
    for (int index = count - 1; index >= 0; --index)
        OnButtonSelected(index);
    if (!GetButton(0).IsSelected())
        SelectButton(0);
    Invalidate(FALSE);
}

void CAdvancedExtensionPhoneView::UpdateFormStates()
{
    CAdvancedExtensionPhoneFormView* form = GetForm();
    Control* service = form != nullptr ? form->GetControls()->FindControl(1634) : nullptr;
    if (service == nullptr)
        return;
    const bool noTelephone = GetModel() < 1;
    // With no telephone all five controls show no value, but only those passed with true are
    // disabled as well. Once there is a telephone the no-value state goes from all five, while the
    // disabled state is lifted here from 1634 alone.
    auto apply = [&](UINT id, bool disable) {
        Control* record = form->GetControls()->FindControl(id);
        if (record == nullptr)
            return;
        if (noTelephone) {
            record->AddState(Control::EStateNoValue);
            if (disable)
                record->AddState(Control::EStateDisabled);
        } else {
            record->RemoveState(Control::EStateNoValue);
            if (id == 1634)
                record->RemoveState(Control::EStateDisabled);
        }
    };
    apply(1634, true);
    apply(1635, true);
    apply(1046, false);
    apply(1047, false);
    apply(1045, true);
}

// Visibility is reset first, with list 1635 shown and pickers 1046 and 1047 hidden. Then 1634 is
// loaded for the selected key, the dependent controls are filled, and the control states are
// updated last, over the new contents. m_selectedKey must already be set when this is called.
void CAdvancedExtensionPhoneView::RefreshParameterControls()
{
    CAdvancedExtensionPhoneFormView* form = GetForm();
    if (form == nullptr)
        return;
    CStdFormInterfaceControlArray* controls = form->GetControls();
    if (Control* list = controls->FindControl(1635))
        list->RemoveState(Control::EStateHidden);
    for (UINT id : {1046u, 1047u})
        if (Control* picker = controls->FindControl(id))
            picker->AddState(Control::EStateHidden);
    if (Control* service = controls->FindControl(1634))
        form->LoadControl(*service);
    for (UINT id : {1635u, 1046u, 1047u, 1045u})
        if (Control* record = controls->FindControl(id))
            form->FillControl(*record);
    form->UpdateControlStates();
}

void CAdvancedExtensionPhoneView::OnButtonSelected(int index)
{
    const int expansion = GetExpansion();
    // Key numbers run on across the modules: the telephone uses the index as it is, the first
    // module starts at 19 and the second at 35. Index 3 on the second module gives 16 * 1 + 19 + 3
    // = 38.
    m_selectedKey = expansion == 0 ? index : 16 * (expansion - 1) + 19 + index;
    RefreshParameterControls();
    if (CTavrelDoc* document = GetTavrelDoc()) {
        CStdViewUpdateHint hint;
        // With a null sender this view is updated too. The type must stay a value change: a
        // selection change would send OnUpdate back into LayoutKeys, which calls this method
        // again, without end.
        hint.AddType(CStdViewUpdateHint::hintValueChanged);
        document->UpdateAllViews(nullptr, 0, &hint);
    }
}

void CAdvancedExtensionPhoneView::UpdateHeader()
{
    CAdvancedExtensionPhoneFormView* form = GetForm();
    if (form == nullptr)
        return;
    CLdbh* language = CStdFormInterface::GetLdbh();
    auto textOf = [language](UINT id) { return language != nullptr ? language->GetText(id) : CString(); };
    CString header = GetExtensionText(form->GetExtension());
    // The module takes precedence over the model, so an expansion shows its own text and no model
    // name. For the telephone, model 3 picks kModelNames[2], which is 63104; a model above 5 gets
    // the family text only, and one below 1 just the extension.
    const int expansion = form->GetExpansion(), model = form->GetPhoneModel();
    if (expansion == 1)
        header += " " + textOf(TextFirstExpansion);
    else if (expansion == 2)
        header += " " + textOf(TextSecondExpansion);
    else if (model >= 1) {
        header += " " + textOf(TextFamily) + " ";
        if (model <= 5)
            header += textOf(kModelNames[model - 1]);
    }
    SetText(header);
}

void CAdvancedExtensionPhoneView::OnUpdate(CView* sender, LPARAM code, CObject* hint)
{
    CPhoneView::OnUpdate(sender, code, hint);
    CStdViewUpdate update(sender, code, hint);
    CWnd* frame = GetParentFrame();
    // SendMessage returns only after the frame has handled the request, so passing the address of
    // the local update object is valid. The frame must not keep that pointer.
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->SendMessage(WM_FRAME_STATE_REQUEST, 0, reinterpret_cast<LPARAM>(&update));
    CStdViewUpdateHint* changes = DYNAMIC_DOWNCAST(CStdViewUpdateHint, hint);
    if (changes == nullptr)
        return;
    if (changes->HasType(CStdViewUpdateHint::hintSelectionChanged)) {
        // The module list is filled before the layout because LayoutKeys reads the expansion from
        // the form. When both types are set only this branch runs, and the header is renewed by
        // the value changes that the keys announce.
        if (CAdvancedExtensionPhoneFormView* form = GetForm())
            form->FillExpansionList();
        LayoutKeys();
    } else if (changes->HasType(CStdViewUpdateHint::hintValueChanged)) {
        UpdateHeader();
        Invalidate(FALSE);
    }
}
