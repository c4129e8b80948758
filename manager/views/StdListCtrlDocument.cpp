// What the list asks of its document and application: the cache, the catalogue, the
// view registry, language texts, messages and the broadcast of update hints.
#include "StdListCtrlInterface.h"
#include "PbxViewInfo.h"
#include "StdLdbh.h"
#include "StdViewUpdateHint.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"

// Null as long as the list has no document, so callers have to test the result; the two getters
// below follow the same rule.
CUdbh* CStdListCtrlInterface::GetListUdbh()
{
    CTavrelDoc* document = GetTavrelDoc();
    return document ? document->GetUdbh() : nullptr;
}

CPbxFormat* CStdListCtrlInterface::GetListFormat()
{
    CTavrelDoc* document = GetTavrelDoc();
    return document ? document->GetPbxFormat() : nullptr;
}

CPbxViewInfo* CStdListCtrlInterface::GetListViewInfo()
{
    CTavrelDoc* document = GetTavrelDoc();
    return document ? document->GetViewInfo() : nullptr;
}

// Null without a document or a view registry. ImageSize takes a null list as "no image".
CImageList* CStdListCtrlInterface::GetImageListOf(int id)
{
    CPbxViewInfo* registry = GetListViewInfo();
    return registry ? registry->GetImageList(static_cast<EImageList>(id)) : nullptr;
}

// Gives an empty string when the application or its texts are not there.
CString CStdListCtrlInterface::GetLanguageText(UINT id)
{
    CTavrelApp* app = CTavrelApp::GetApp();
    CStdLdbh* texts = app ? app->GetLdbh() : nullptr;
    return texts ? texts->GetText(id) : CString();
}

void CStdListCtrlInterface::ShowListMessage(UINT textId, UINT icon)
{
    CTavrelApp* app = CTavrelApp::GetApp();
    // Without an application or texts the message is dropped. The icon flag is joined to a plain
    // OK box.
    if (CStdLdbh* texts = app ? app->GetLdbh() : nullptr)
        texts->ShowMessage(textId, MB_OK | icon);
}

void CStdListCtrlInterface::SendHintToViews(CStdViewUpdateHint& hint)
{
    // The null sender leaves no view out, so a view that contains this list gets the hint too. The
    // views are called before this returns, so the hint may live on the caller's stack.
    if (CTavrelDoc* document = GetTavrelDoc())
        document->UpdateAllViews(nullptr, 0, &hint);
}

void CStdListCtrlInterface::PostHintToViews(CStdViewUpdateHint& hint)
{
    // Passes the same arguments as SendHintToViews, but through the document's posting call.
    if (CTavrelDoc* document = GetTavrelDoc())
        document->PostUpdateAllViews(nullptr, 0, &hint);
}
