// Document templates: documents, frames and views made from run-time classes
// and one resource id; the application's list of templates (CDocManager).
#include "afx/docview.h"
#include "afx/app.h"

// Builds documents together with their frames and views from run-time classes, and keeps track of
// the open ones. OpenDocumentFile creates the document, then the frame, which receives the view
// class through a CCreateContext, then starts the contents empty or loads them, and finally runs
// the views' initial update. AddDocument and RemoveDocument keep the document's pointer to its
// template in step with the template's own record; the document's destructor calls the latter. A
// single-document template reuses its one document, while a multi-document template makes a new
// one each time. CDocManager owns the templates and uses the first in its list for new and opened
// documents.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() {}

// May be called repeatedly: the constructors of the derived classes call it, and AddDocTemplate
// calls it again.
void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

// The resource string holds several parts separated by line feeds: with "App\nReport", index 1
// gives "Report" and index 2 fails.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    return AfxExtractSubString(rString, m_strDocStrings, (int)index, '\n');
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = NULL; }

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == NULL)
        return NULL;
    // The cast is unchecked, so the class passed to the constructor must derive from CDocument;
    // the same holds for the frame class below.
    CDocument* pDocument = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDocument != NULL)
        AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // Lives only for the duration of this call, so whatever the frame needs from it must be taken
    // during LoadFrame.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == NULL)
        return NULL;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (pFrame == NULL)
        return NULL;
    // A frame whose creation failed has deleted itself (PostNcDestroy).
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context))
        return NULL;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document that refuses, either because the user cancelled or because saving
// failed; documents saved before that stay saved.
BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos != NULL;) {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

// Closes without asking about unsaved changes, so SaveAllModified has to be called first where
// they matter.
void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL) {
        CDocument* pDoc = GetNextDoc(pos);  // pos moves on before the document goes
        pDoc->OnCloseDocument();
    }
}

// ---------------------------------------------------------------------------
// Single document

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(NULL)
{
    LoadTemplate();
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // Has to happen in this destructor: the closing document calls RemoveDocument, and the
    // override here is reached only while this part of the object still exists.
    if (m_pOnlyDoc != NULL)
        m_pOnlyDoc->OnCloseDocument();
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = NULL;
}

// A marker position stands for the only document; GetNextDoc resets it to NULL, so the usual loop
// makes exactly one pass, or none without a document.
POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    return m_pOnlyDoc != NULL ? BEFORE_START_POSITION : NULL;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos == BEFORE_START_POSITION ? m_pOnlyDoc : NULL;
    rPos = NULL;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName = "Untitled";
    pDocument->SetTitle(strDocName);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = NULL;
    CFrameWnd* pFrame = NULL;
    BOOL bCreated = FALSE;
    BOOL bWasModified = FALSE;

    if (m_pOnlyDoc != NULL) {
        // File New again: the same document and frame start over.
        pDocument = m_pOnlyDoc;
        // Cancelled or failed saving leaves the old document as it was.
        if (!pDocument->SaveModified())
            return NULL;
        POSITION pos = pDocument->GetFirstViewPosition();
        // A document left without views has no frame to reuse; pFrame stays NULL and a new frame
        // is made below.
        if (pos != NULL)
            pFrame = pDocument->GetNextView(pos)->GetParentFrame();
    } else {
        pDocument = CreateNewDocument();
        bCreated = TRUE;
    }
    if (pDocument == NULL)
        return NULL;

    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    // Otherwise losing its last view would make the document close and delete itself, and the code
    // below would go on using it.
    pDocument->m_bAutoDelete = FALSE;  // a frame that fails must not take the document along
    if (pFrame == NULL) {
        pFrame = CreateNewFrame(pDocument, NULL);
        if (pFrame == NULL) {
            pDocument->m_bAutoDelete = bAutoDelete;
            if (bCreated)
                delete pDocument;
            return NULL;
        }
    }
    // Restored before the contents are set up, because the failure paths below rely on it:
    // destroying the frame removes the last view, and that deletes the document.
    pDocument->m_bAutoDelete = bAutoDelete;

    if (lpszPathName == NULL || *lpszPathName == '\0') {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument()) {
            if (bCreated)
                pFrame->DestroyWindow();  // takes the document along
            return NULL;
        }
    } else {
        // The flag is cleared to serve as a probe. OnOpenDocument sets it only after it has
        // discarded the old contents, so after a failure a clear flag means they are intact and
        // get their former flag back, while a set flag means they are gone and the document starts
        // over empty.
        bWasModified = pDocument->IsModified();
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated)
                pFrame->DestroyWindow();
            else if (!pDocument->IsModified())
                pDocument->SetModifiedFlag(bWasModified);
            else {
                SetDefaultTitle(pDocument);
                pDocument->OnNewDocument();
            }
            return NULL;
        }
        // Also sets the title to the part after the last backslash, so "C:\data\a.txt" shows as
        // "a.txt".
        pDocument->SetPathName(lpszPathName);
    }

    CWinThread* pThread = AfxGetThread();
    if (bCreated && pThread != NULL && pThread->m_pMainWnd == NULL)
        pThread->m_pMainWnd = pFrame;  // the first frame is the main window
    // Comes last, so that the views first draw the finished contents.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// ---------------------------------------------------------------------------
// Multiple documents

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_hMenuShared(NULL), m_hAccelTable(NULL),
      m_nUntitledCount(0)
{
    LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // The loop advances only because a closing document deletes itself and its destructor takes it
    // off the list; this requires m_bAutoDelete to be TRUE.
    while (!m_docList.IsEmpty())
        static_cast<CDocument*>(m_docList.GetHead())->OnCloseDocument();
    if (m_hMenuShared != NULL)
        ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    LPCTSTR lpszId = MAKEINTRESOURCEA(m_nIDResource);
    // The NULL tests keep a second call from loading another menu and losing the handle of the
    // first.
    if (m_hMenuShared == NULL)
        m_hMenuShared = ::LoadMenuA(AfxFindResourceHandle(lpszId, RT_MENU), lpszId);
    if (m_hAccelTable == NULL)
        m_hAccelTable = ::LoadAcceleratorsA(AfxFindResourceHandle(lpszId, RT_ACCELERATOR), lpszId);
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    POSITION pos = m_docList.Find(pDoc);
    if (pos != NULL)
        m_docList.RemoveAt(pos);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    // GetNext moves rPos on before the document is returned, so the caller may close that document
    // and still continue.
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName = "Untitled";
    CString strNumber;
    // With a count of 0 and the name "Report" the title is "Report1". The count goes up only once
    // OnNewDocument has succeeded, so a failed attempt does not use up a number.
    strNumber.Format("%u", m_nUntitledCount + 1);
    pDocument->SetTitle(strDocName + strNumber);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == NULL)
        return NULL;
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    // As in the single-document template, a failing frame must not delete the document, which is
    // deleted explicitly below.
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, NULL);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == NULL) {
        delete pDocument;
        return NULL;
    }
    if (lpszPathName == NULL || *lpszPathName == '\0') {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            // Deletes the document as well, through the removal of its last view, as m_bAutoDelete
            // has its old value again.
            pFrame->DestroyWindow();
            return NULL;
        }
        m_nUntitledCount++;
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return NULL;
        }
        pDocument->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// ---------------------------------------------------------------------------
// The application's templates

CDocManager::CDocManager() {}

CDocManager::~CDocManager()
{
    // Deleting a template also closes its open documents.
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

// Takes ownership: the destructor deletes the template, so it must have been allocated with new.
void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

// One refusal ends the whole round, and later templates are not asked.
BOOL CDocManager::SaveAllModified()
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != NULL;) {
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != NULL;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount()
{
    int nOpen = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != NULL;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        // The step expression only moves the position on; the returned document is not needed for
        // counting.
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != NULL; pTemplate->GetNextDoc(posDoc))
            nOpen++;
    }
    return nOpen;
}

// Does nothing without templates; otherwise the first one added decides the kind of document.
void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty())
        return;
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(NULL);
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (m_templateList.IsEmpty())
        return NULL;
    // The file name plays no part in choosing the template. NULL means that the document could not
    // be created or loaded.
    return static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(lpszFileName);
}
