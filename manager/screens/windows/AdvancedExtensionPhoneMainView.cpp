/*
 * Builds the key-programming screen as two panes side by side, the telephone picture and the form.
 * OnCreate makes the panes, gives them the view ids by which they find each other, and then joins
 * them to one new bind. A failed step returns -1, which cancels the window.
 */
#include "AdvancedExtensionPhoneMainView.h"
#include "AdvancedExtensionPhoneFormView.h"
#include "AdvancedExtensionPhoneView.h"
#include "ViewClassDirectory.h"

namespace {
const int kPictureSize = 300;
const int kFormSize = 130;
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedExtensionPhoneMainView));
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedExtensionPhoneMainView, CStdSplitView)

BEGIN_MESSAGE_MAP(CAdvancedExtensionPhoneMainView, CStdSplitView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CAdvancedExtensionPhoneMainView::CAdvancedExtensionPhoneMainView()
{
    SetViewId(_PbxViewInfo::EViewKeyProgramming);
}

int CAdvancedExtensionPhoneMainView::OnCreate(LPCREATESTRUCT create)
{
    if (CStdSplitView::OnCreate(create) == -1)
        return -1;
    CCreateContext* context = static_cast<CCreateContext*>(create->lpCreateParams);
    CSplitLayout* layout = GetLayout();
    if (!layout->Create(CSplitLayout::SideBySide, 2) ||
        !layout->CreateView(0, true, RUNTIME_CLASS(CAdvancedExtensionPhoneView), kPictureSize, context) ||
        !layout->CreateView(1, true, RUNTIME_CLASS(CAdvancedExtensionPhoneFormView), kFormSize, context))
        return -1;
    // The cast goes across from the window class to the bindable interface and gives null if a
    // pane does not implement it.
    CStdBindableInterface* phone = dynamic_cast<CStdBindableInterface*>(layout->GetPaneWnd(0));
    CStdBindableInterface* form = dynamic_cast<CStdBindableInterface*>(layout->GetPaneWnd(1));
    if (phone == nullptr || form == nullptr)
        return -1;
    phone->SetViewId(_PbxViewInfo::EViewKeyProgrammingPhone);
    form->SetViewId(_PbxViewInfo::EViewKeyProgrammingForm);
    // The bind must exist before the panes are told to use their parent's.
    NewBind();
    for (CStdBindableInterface* pane : {phone, form}) {
        pane->UseParentBind();
        pane->Bind(1);
        pane->Bind(0);
    }
    return 0;
}
