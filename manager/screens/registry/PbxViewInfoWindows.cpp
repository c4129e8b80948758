// The registry's window half: the screens' windows made from the view table's classes,
// the pages of tab views, the panes of split views and the entry forms, and the answers
// the registry gives every form it creates.
#include "PbxViewInfo.h"
#include "ScreenPlaceholderView.h"

#include "BindArray.h"
#include "FormCallbackTables.h"
#include "FormControlRecords.h"
#include "FormListColumns.h"
#include "ItemTables.h"
#include "SplitCompositions.h"
#include "StdEditListBox.h"
#include "StdEntryFormView.h"
#include "StdFormInterface.h"
#include "StdFormInterfaceControl.h"
#include "StdListCtrl.h"
#include "StdListView.h"
#include "StdViewUpdateHint.h"
#include "StdSplitView.h"
#include "StdTabView.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "ViewClassDirectory.h"
#include "ViewTrees.h"
#include <string.h>

using namespace _PbxViewInfo;

namespace {

// Every view window the registry makes is child 100 of its parent.
const UINT kViewWindowId = 100;
// Handed to the layout as the size of the pane being filled: 150 for a list pane, 100 for a form
// pane.
const int kListPaneSize = 150;
const int kFormPaneSize = 100;

// False for a null record and for a record without a class name, so neither reaches strcmp.
bool HasClassName(const CViewMapItem* item, const char* name)
{
    return item && item->m_className && strcmp(item->m_className, name) == 0;
}

// A callback that arrives without a cookie counts as EViewNone, so the table lookups run with that
// id instead of reading through a null pointer.
EView CookieView(CStdFormInterfaceCallbackData* cookie) { return cookie ? cookie->m_view : EViewNone; }
EView CookieView(CStdFormListInterfaceCallbackData* cookie) { return cookie ? cookie->m_view : EViewNone; }

bool IsDemonstration()
{
    CTavrelApp* app = CTavrelApp::GetApp();
    return app && app->IsDemoMode();
}

// Tells the views of the document that a view window was made for a record (a hint
// without types: nobody acts on it yet, but every view hears of the new window).
void AnnounceCreated(CDocument* doc, CViewMapItem* item, CWnd* window)
{
    if (!doc)
        return;
    // The hint lives on the stack and is valid only while UpdateAllViews runs, so a view must not
    // keep its address. The null sender means that no view is left out of the notification.
    CStdViewUpdateHint hint;
    hint.m_tabQueryItem = item;
    hint.m_activatedView = window;
    doc->UpdateAllViews(nullptr, 0, &hint);
}

// Null when the window is not a view or its document is of another class; a null window also gives
// null, because DYNAMIC_DOWNCAST passes null through.
CTavrelDoc* DocumentOf(CWnd* view)
{
    CView* asView = DYNAMIC_DOWNCAST(CView, view);
    return asView ? DYNAMIC_DOWNCAST(CTavrelDoc, asView->GetDocument()) : nullptr;
}

// Creates an object of a view class the registry holds by name, child 100 of parent.
bool CreateChild(CWnd* window, CWnd* parent, CTavrelDoc* doc)
{
    // Gives the class the chance to adjust its style before the window exists. Only cs.style is
    // carried on to Create; changes made to the other fields of this structure are dropped.
    CREATESTRUCT cs = {};
    cs.style = WS_CHILD | WS_VISIBLE;
    if (!window->PreCreateWindow(cs))
        return false;
    // MFC's CView attaches itself to m_pCurrentDoc while it handles WM_CREATE, so the document has
    // to travel in the context. The context is a local and must not be used after Create returns.
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    return window->Create(nullptr, nullptr, cs.style, CRect(0, 0, 0, 0), parent, kViewWindowId, &context) != FALSE;
}

// A value icon of the program's resources, 16 x 16; an icon that does not load stands
// as a transparent square, so that the images after it keep their indexes.
HICON LoadValueIcon(int icon)
{
    // Icons are listed in the resources under RT_GROUP_ICON, so that type finds the module holding
    // the icon. LoadImage is called without LR_SHARED, so the caller owns the handle, as it does
    // the one from CreateIcon below, and destroys it.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(icon), RT_GROUP_ICON);
    if (HICON handle = static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(icon), IMAGE_ICON, 16, 16, 0)))
        return handle;
    // Both masks hold one bit per pixel: 16 * 16 / 8 = 32 bytes. Ones in the AND mask keep the
    // background and zeros in the XOR mask change nothing, which makes every pixel transparent.
    BYTE transparent[16 * 16 / 8];
    BYTE black[16 * 16 / 8] = {};
    memset(transparent, 0xFF, sizeof transparent);
    return ::CreateIcon(AfxGetInstanceHandle(), 16, 16, 1, 1, transparent, black);
}

} // namespace

// ---------------------------------------------------------------------------
// The form callback
// ---------------------------------------------------------------------------

bool CPbxViewInfo::BuildControls(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form)
{
    if (!form)
        return false;
    CFormControlRecords records(*form);
    // The qualification is needed: an unqualified BuildControls would find this member function
    // and hide the namespace's function that works from the tables.
    return _PbxViewInfo::BuildControls(CookieView(cookie), GetVersionIndex(), records);
}

void CPbxViewInfo::OnControlsCreated(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form)
{
    CWnd* window = form ? form->GetWnd() : nullptr;
    if (!window)
        return;
    // One template serves every family: a control that does not exist in the connected
    // system's family has no record, so nothing would hide it, fill it or read it.
    if (const _PbxViewInfo::CControlTable* table = _PbxViewInfo::FindControlTable(CookieView(cookie)))
        for (int i = 0; i < table->m_controlCount; ++i) {
            // Only the lower bound is tested: a control whose lowest family is 5 is hidden at
            // version index 4 and left alone from 5 on. GetDlgItem gives null for a control the
            // template lacks, and such a row is skipped.
            const _PbxViewInfo::CControlRow& control = table->m_controls[i];
            CWnd* item = control.m_lowestFamily > GetVersionIndex() ? window->GetDlgItem(control.m_controlId) : nullptr;
            if (item)
                item->ShowWindow(SW_HIDE);
        }
    int count = 0;
    const CEditListBoxCaption* captions = FindEditListBoxCaptions(CookieView(cookie), count);
    if (!captions)
        return;
    // One button set, built from g_editListBoxButtons, serves every edit list box of the form;
    // only the captions differ from box to box.
    CFlags<CStdEditListBox::EButton> buttons;
    for (int code : g_editListBoxButtons)
        buttons.Add(static_cast<CStdEditListBox::EButton>(code));
    for (int i = 0; i < count; ++i) {
        CStdEditListBox* box = dynamic_cast<CStdEditListBox*>(window->GetDlgItem(static_cast<int>(captions[i].m_controlId)));
        // A control the form does not have is passed over.
        if (!box)
            continue;
        box->ShowButtons(buttons);
        box->SetCaption(static_cast<UINT>(captions[i].m_captionId), 0);
    }
}

// Sets up a list control that sits inside a form. It acts only when the control has a row in the
// embedded column table and the window really is a CStdListCtrl; every other control passes
// through unchanged.
void CPbxViewInfo::OnControlCreated(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form, CWnd* window,
                                    CStdFormInterfaceControl* record)
{
    const CEmbeddedListColumn* embedded = record ? FindEmbeddedListColumn(CookieView(cookie), record->m_controlId) : nullptr;
    CStdListCtrl* list = dynamic_cast<CStdListCtrl*>(window);
    if (!embedded || !list || !form)
        return;
    list->SetDocument(form->GetTavrelDoc());
    list->SetViewId(embedded->m_view);
    // The embedded list joins the bind group of its parent instead of starting one. Bind comes
    // last, when the document, view id, group and column are all in place.
    list->UseParentBind();
    CStdListCtrlInterface::CColumn column;
    column.m_item = embedded->m_item;
    column.m_captionId = static_cast<UINT>(embedded->m_captionId);
    column.m_width = embedded->m_width;
    column.m_imageListId = embedded->m_imageList;
    column.SetDrawKind(0);
    list->SetListMode(embedded->m_listMode);
    list->AddColumn(column, true);
    list->Bind(1);
}

void CPbxViewInfo::GetImportRows(CStdFormInterfaceCallbackData* cookie, CStdFormInterface*, CMsgUsrIPbxIImportRowArray& rows)
{
    // The list overload below differs only in reading g_listItemTable, so one view id can have
    // different items as a form and as a list.
    AppendImportRows(g_formItemTable, CookieView(cookie), GetVersionIndex(), rows);
}

// ---------------------------------------------------------------------------
// The list callback
// ---------------------------------------------------------------------------

bool CPbxViewInfo::BuildColumns(CStdFormListInterfaceCallbackData* cookie, CStdFormListInterface* list)
{
    if (!list)
        return false;
    CFormListColumns columns(*list);
    return _PbxViewInfo::BuildColumns(CookieView(cookie), GetVersionIndex(), IsDemonstration(), columns);
}

void CPbxViewInfo::GetImportRows(CStdFormListInterfaceCallbackData* cookie, CStdFormListInterface*,
                                 CMsgUsrIPbxIImportRowArray& rows)
{
    AppendImportRows(g_listItemTable, CookieView(cookie), GetVersionIndex(), rows);
}

// ---------------------------------------------------------------------------
// Value icons
// ---------------------------------------------------------------------------

CImageList* CPbxViewInfo::GetImageList(EImageList list)
{
    // The presence of an entry decides, not its pointer: a stored null means that Create failed
    // earlier, and it is returned without another attempt.
    auto found = m_imageLists.find(list);
    if (found != m_imageLists.end())
        return found->second.get();
    std::shared_ptr<CImageList> images(new CImageList);
    if (!images->Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1)) {
        images.reset();
    } else {
        // GetImageIcons delivers the icons in image-index order, so the position each Add gives
        // must match the index that GetImageIndex reports. Leaving out or reordering an icon here
        // would shift the pictures of all that follow.
        for (int icon : GetImageIcons(list)) {
            HICON handle = LoadValueIcon(icon);
            // The image list keeps its own copy of the picture, so the icon handle can be
            // destroyed straight away.
            images->Add(handle);
            ::DestroyIcon(handle);
        }
    }
    // The map holds the owning pointer; callers get a plain one and must not delete it. A failed
    // list is stored as null.
    m_imageLists[list] = images;
    return images.get();
}

// ---------------------------------------------------------------------------
// View windows
// ---------------------------------------------------------------------------

bool CPbxViewInfo::GetViewId(CWnd* view, EView& id)
{
    // A cross-cast from the window to an interface its class may also implement. A null view fails
    // this test and the next one, and id is left unwritten whenever the result is false.
    if (CStdBindableInterface* bindable = dynamic_cast<CStdBindableInterface*>(view)) {
        id = bindable->GetViewId();
        return true;
    }
    CStdSplitView* split = DYNAMIC_DOWNCAST(CStdSplitView, view);
    CViewMapItem* item = split ? split->GetLayout()->GetViewMapItem() : nullptr;
    if (!item)
        return false;
    id = item->m_id;
    return true;
}

CWnd* CPbxViewInfo::CreateViewWindow(CWnd* parent, CTavrelDoc* doc, CViewMapItem* item)
{
    if (!item || !item->m_className)
        return nullptr;
    CRuntimeClass* viewClass = FindViewClass(item->m_className);
    // A dedicated screen this program does not hold yet stands as a named placeholder;
    // the list view is the list core's, and a missing one leaves the page out.
    const bool placeholder = !viewClass && strcmp(item->m_className, "CStdListView") != 0;
    if (placeholder)
        viewClass = RUNTIME_CLASS(CScreenPlaceholderView);
    // Stays null when the list view class is missing or the class cannot create objects
    // dynamically; CreateChildViews then leaves the page out.
    CWnd* window = viewClass ? DYNAMIC_DOWNCAST(CWnd, viewClass->CreateObject()) : nullptr;
    if (!window)
        return nullptr;
    if (CScreenPlaceholderView* stand = DYNAMIC_DOWNCAST(CScreenPlaceholderView, window)) {
        CString caption;
        item->GetCaption(caption);
        stand->SetCaption(caption);
        stand->SetViewId(item->m_id);
    }
    // The layout stores its pane sizes per view, so it learns its record first.
    if (CStdSplitView* split = DYNAMIC_DOWNCAST(CStdSplitView, window))
        split->GetLayout()->SetViewMapItem(item);
    if (!CreateChild(window, parent, doc)) {
        if (!window->GetSafeHwnd())
            delete window;
        return nullptr;
    }
    // MFC sends this message when a frame opens its views, which does not happen for windows made
    // by hand. The window gets it first, then its descendants at every depth, including those
    // without a permanent CWnd object.
    window->SendMessage(WM_INITIALUPDATE);
    window->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, FALSE);
    return window;
}

CStdEntryFormView* CPbxViewInfo::CreateEntryFormView(CWnd* parent, CTavrelDoc* doc, CViewMapItem* item, UINT dialog)
{
    if (!item)
        return nullptr;
    CStdEntryFormView* form = new CStdEntryFormView(dialog);
    form->SetViewId(item->m_id);
    if (!CreateChild(form, parent, doc)) {
        if (!form->GetSafeHwnd())
            delete form;
        return nullptr;
    }
    // The form has its view id by now but no callback: CreateFormView and CreateTabEntryForm
    // attach that after this function returns, so the initial update runs without one.
    form->SendMessage(WM_INITIALUPDATE);
    return form;
}

// The two ids have different jobs: item supplies the view id the form is bound to, while id goes
// into the cookie and selects the control and item tables.
bool CPbxViewInfo::CreateFormView(CMainFrame*, CStdSplitView* host, EView id, CViewMapItem* item, UINT dialog, int pane)
{
    if (!host)
        return false;
    CStdEntryFormView* form = CreateEntryFormView(host, DocumentOf(host), item, dialog);
    if (!form)
        return false;
    // The callback and its cookie are made only once the layout has accepted the form, so a
    // refused form is destroyed before either exists.
    if (!host->GetLayout()->SetPaneWnd(pane, true, form, kFormPaneSize)) {
        form->DestroyWindow();
        return false;
    }
    form->SetCallback(this, new CStdFormInterfaceCallbackData(id));
    return true;
}

CStdEntryFormView* CPbxViewInfo::CreateTabEntryForm(CWnd* parent, EView id, CViewMapItem* item, UINT dialog)
{
    CStdEntryFormView* form = CreateEntryFormView(parent, DocumentOf(parent), item, dialog);
    if (form)
        form->SetCallback(this, new CStdFormInterfaceCallbackData(id));
    return form;
}

bool CPbxViewInfo::CreateSplitListView(CMainFrame* frame, CStdSplitView* split, EView id, int pane)
{
    // Without the class no pane is made, and ComposeSplitView gives up before it creates a form.
    CRuntimeClass* listClass = FindViewClass("CStdListView");
    if (!split || !listClass)
        return false;
    CCreateContext context;
    context.m_pCurrentDoc = split->GetDocument();
    context.m_pCurrentFrame = reinterpret_cast<CFrameWnd*>(frame);
    if (!split->GetLayout()->CreateView(pane, true, listClass, kListPaneSize, &context))
        return false;
    CWnd* pane_ = split->GetLayout()->GetPaneWnd(pane);
    // The bind id and the callback belong to two separate interfaces, so each is asked for on its
    // own and a pane lacking one still gets the other.
    if (CStdBindableInterface* list = dynamic_cast<CStdBindableInterface*>(pane_))
        list->SetViewId(id);
    if (CStdFormListInterface* list = dynamic_cast<CStdFormListInterface*>(pane_))
        list->SetCallback(this, new CStdFormListInterfaceCallbackData(id));
    AnnounceCreated(split->GetDocument(), split->GetLayout()->GetViewMapItem(), split);
    return true;
}

void CPbxViewInfo::InitListView(CStdListView* list, CViewMapItem* item)
{
    if (!list || !item)
        return;
    list->SetViewId(item->m_id);
    list->SetCallback(this, new CStdFormListInterfaceCallbackData(item->m_id));
    AnnounceCreated(list->GetDocument(), item, list);
}

CStdEntryFormView* CPbxViewInfo::CreateEntryForm(CMainFrame*, CWnd* parent, EView id, CViewMapItem* item)
{
    // Zero doubles as "no template", so a view missing from the table gives null and
    // CreateChildViews adds no page for it.
    const UINT dialog = FindTabEntryFormDialog(id);
    return dialog ? CreateTabEntryForm(parent, id, item, dialog) : nullptr;
}

bool CPbxViewInfo::ComposeSplitView(CMainFrame* frame, CStdSplitView* split, EView id)
{
    const CSplitComposition* composition = FindSplitComposition(id);
    if (!split || !composition)
        return false;
    split->SetViewId(id);
    CSplitLayout* layout = split->GetLayout();
    // The layout needs its panes before anything can be put into them: pane 0 takes the list, pane
    // 1 the form.
    layout->Create(CSplitLayout::Stacked, composition->m_panes);
    if (!CreateSplitListView(frame, split, id, 0))
        return false;
    // With two panes the record is required: a null item makes CreateFormView fail, and the
    // composition ends with false.
    CViewMapItem* item = nullptr;
    LookupView(id, item);
    const bool twoPanes = composition->m_panes == 2;
    if (twoPanes && !CreateFormView(frame, split, id, item, composition->m_formDialog, 1))
        return false;
    // Both panes were created under the split view's id and are now rebound to their own: those of
    // EViewPickupGroup become EViewPickupGroupList and EViewPickupGroupForm. Their cookies keep
    // the split view's id, so columns, controls and items are still looked up under
    // EViewPickupGroup.
    CStdBindableInterface* list = dynamic_cast<CStdBindableInterface*>(layout->GetPaneWnd(0));
    CStdBindableInterface* form = twoPanes ? dynamic_cast<CStdBindableInterface*>(layout->GetPaneWnd(1)) : nullptr;
    if (list)
        list->SetViewId(composition->m_listId);
    if (form)
        form->SetViewId(composition->m_formId);
    switch (composition->m_groups) {
    // The split view must hold the group before the form joins it, so both branches come before
    // the form's UseParentBind. For EViewBasicPhonebook the list starts the group and passes it
    // up; for EViewHuntingGroup the split view starts it and the list joins.
    case BindGroupsShared:
        if (composition->m_listStartsGroup && list) {
            list->NewBind();
            list->SetParentBind();
        } else {
            split->NewBind();
            if (list)
                list->UseParentBind();
        }
        if (form)
            form->UseParentBind();
        break;
    case BindGroupsSeparate:
        if (list)
            list->NewBind();
        if (form)
            form->NewBind();
        break;
    case BindGroupsNone:
        break;
    }
    // Binding waits until the groups are settled. One-pane views such as EViewTimersSingle have
    // BindGroupsNone and are not bound here.
    if (twoPanes) {
        if (list)
            list->Bind(1);
        if (form)
            form->Bind(1);
    }
    return true;
}

// Works depth first: each page is added to the tab before its own content is built. A child
// without a record or a window is passed over, and the remaining children still get their pages.
void CPbxViewInfo::CreateChildViews(CMainFrame* frame, CTavrelDoc* doc, CStdTabView* tab, CViewMapItem* item)
{
    if (!tab || !item)
        return;
    tab->SetViewId(item->m_id);
    std::vector<EView> children;
    GetChildViews(GetCurrentViewTree(), item->m_id, children);
    for (EView child : children) {
        CViewMapItem* record = nullptr;
        if (!LookupView(child, record))
            continue;
        CString caption;
        record->GetCaption(caption);
        // Entry forms need a dialog template, which creation by class name cannot supply, so they
        // are made from the tab form table; every other class goes through CreateViewWindow.
        CWnd* page = HasClassName(record, "CStdEntryFormView") ? CreateEntryForm(frame, tab, child, record)
                                                                 : CreateViewWindow(tab, doc, record);
        if (!page)
            continue;
        if (CStdBindableInterface* bindable = dynamic_cast<CStdBindableInterface*>(page))
            bindable->SetViewId(child);
        CView* pageView = DYNAMIC_DOWNCAST(CView, page);
        if (!pageView || !tab->AddView(caption, pageView, -1, -1))
            continue;
        // The recursion has no depth limit of its own, so the view tree must never lead a tab view
        // back to itself.
        if (CStdTabView* nested = DYNAMIC_DOWNCAST(CStdTabView, page))
            CreateChildViews(frame, doc, nested, record);
        else if (CStdSplitView* split = DYNAMIC_DOWNCAST(CStdSplitView, page)) {
            split->GetLayout()->SetViewMapItem(record);
            ComposeSplitView(frame, split, child);
            AnnounceCreated(doc, record, split);
        } else if (CStdListView* list = DYNAMIC_DOWNCAST(CStdListView, page)) {
            // CreateViewWindow gives a list no callback, so its columns and items can be answered
            // only after this call.
            InitListView(list, record);
        }
    }
}
