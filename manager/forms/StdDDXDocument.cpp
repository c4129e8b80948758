// Where the value exchange and the bound list box meet their document: the cache,
// the catalogue, the language object and the views.
#include "StdDDX.h"
#include "StdEditListBox.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "StdLdbh.h"

// Ties the value exchange and the bound list box to a document. The exchange keeps its document in
// m_document and goes through it for the cache, the format, the image registry and the view
// updates. The list box keeps no document: it walks up its parent windows on each call until it
// meets a view and uses that view's document. With no document the getters give null, an image
// index is -1 and the broadcasts do nothing.
CUdbh* CStdDDX::GetUdbh() const { return m_document ? m_document->GetUdbh() : nullptr; }

CPbxFormat* CStdDDX::GetFormat() const { return m_document ? m_document->GetPbxFormat() : nullptr; }

int CStdDDX::ShowMessage(UINT id, UINT type)
{
    CTavrelApp* app = CTavrelApp::GetApp();
    if (app && app->GetLdbh())
        return app->GetLdbh()->ShowMessage(id, type);
    return AfxMessageBox(PbxGetText(id), type);
}

void CStdDDX::UpdateAllViews(CStdViewUpdateHint& hint)
{
    if (m_document)
        m_document->UpdateAllViews(nullptr, 0, &hint);
}

CImageList* CStdDDX::GetComboImageList(int imageKind)
{
    CPbxViewInfo* registry = m_document ? m_document->GetViewInfo() : nullptr;
    return registry ? registry->GetImageList(static_cast<EImageList>(imageKind)) : nullptr;
}

int CStdDDX::GetComboImage(int imageKind, CTI_CFG_DATA_TYPE type, int state, long value)
{
    CPbxViewInfo* registry = m_document ? m_document->GetViewInfo() : nullptr;
    if (!registry)
        return -1;
    // A registry can only have come from m_document, so the document needs no null test of its own
    // here.
    const long key = static_cast<long>(m_document->GetDataTypeValueAt(0, type, static_cast<int>(value)));
    return registry->GetImageIndex(static_cast<EImageList>(imageKind), GetTypes(), type, state, key);
}

bool CheckPastedText(CStdFormInterfaceControl* record, CString& text, CTavrelDoc* document)
{
    // Without a document or an exchange there is nothing to check against, and the pasted text is
    // accepted.
    CStdDDX* exchange = document ? document->GetStdDDX() : nullptr;
    return exchange ? exchange->CheckPasted(record, text) : true;
}

namespace {

// The document of the form view that holds the box; null in any other parent.
CTavrelDoc* FindDocument(CWnd* box)
{
    // The nearest view ends the search even when its document is of another class; the cast then
    // gives null and no outer view is tried.
    for (CWnd* window = box->GetParent(); window; window = window->GetParent())
        if (CView* view = DYNAMIC_DOWNCAST(CView, window))
            return dynamic_cast<CTavrelDoc*>(view->GetDocument());
    return nullptr;
}

}  // namespace

CStdDDX* CStdEditListBox::GetExchange()
{
    CTavrelDoc* document = FindDocument(this);
    return document ? document->GetStdDDX() : nullptr;
}

CUdbh* CStdEditListBox::GetCache()
{
    CTavrelDoc* document = FindDocument(this);
    return document ? document->GetUdbh() : nullptr;
}

void CStdEditListBox::BroadcastChange(CStdViewUpdateHint& hint)
{
    if (CTavrelDoc* document = FindDocument(this))
        document->UpdateAllViews(nullptr, 0, &hint);
}
