/*
 * Plays the telephone system for CUdbh: each request that is answered gets its answer from
 * constant tables within the handler call, so no request stays pending between messages. The
 * handlers do not check that a log-in came first. Heap parameters are deleted by the handler that
 * receives them, and heap answers leave through PostOwned, which settles who frees them. The two
 * read requests for items and cells share SendItem and differ in the notice that ends them.
 */
#include "MsgTransHdlVirtual.h"

#include "DemoDataTypeTable.h"
#include "DemoSystemParams.h"
#include "ItemTableEntry.h"
#include "LinkMessages.h"

#include <ImportExportRows.h>
#include <PbxParams.h>

#include <cstring>

using namespace _MsgTransHdlVirtualConfigurationItem;

// The factory-value and write requests are mapped although they have no effect here, because a
// thread message without an entry is dropped and its heap parameter would never be freed.
IMPLEMENT_DYNCREATE(CMsgTransHdlVirtual, CWinThread)

BEGIN_MESSAGE_MAP(CMsgTransHdlVirtual, CWinThread)
    ON_THREAD_MESSAGE(WM_LINK_LOGIN, OnLogin)
    ON_THREAD_MESSAGE(WM_LINK_LOGOUT, OnLogout)
    ON_THREAD_MESSAGE(WM_LINK_READ_PARAMS, OnReadParams)
    ON_THREAD_MESSAGE(WM_LINK_READ_TYPES, OnReadTypes)
    ON_THREAD_MESSAGE(WM_LINK_READ_ITEMS, OnReadItems)
    ON_THREAD_MESSAGE(WM_LINK_READ_CELLS, OnReadCells)
    ON_THREAD_MESSAGE(WM_LINK_READ_ITEMS_NEXT, OnIgnoredRequest)
    ON_THREAD_MESSAGE(WM_LINK_READ_FACTORY_VALUES, OnIgnoredItemList)
    ON_THREAD_MESSAGE(WM_LINK_WRITE_ITEMS, OnIgnoredWrite)
    ON_THREAD_MESSAGE(WM_LINK_WRITE_NEXT, OnIgnoredRequest)
    ON_THREAD_MESSAGE(WM_LINK_FACTORY_RESET, OnIgnoredRequest)
END_MESSAGE_MAP()

namespace {

// Copies a text into a fixed field, zero-filled and always terminated.
template <size_t N>
void SetField(char (&field)[N], const char* text)
{
    // At most N - 1 characters are copied: in a field of 8, a text of 10 characters keeps its
    // first 7 and the last byte stays zero. The text must not be null.
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

} // namespace

CMsgTransHdlVirtual::CMsgTransHdlVirtual() : m_pUdbh(nullptr), m_pTexts(nullptr) {}

CMsgTransHdlVirtual::~CMsgTransHdlVirtual() {}

// TRUE lets the thread enter its message loop; FALSE would end it before any request is handled.
BOOL CMsgTransHdlVirtual::InitInstance() { return TRUE; }

int CMsgTransHdlVirtual::ExitInstance() { return CWinThread::ExitInstance(); }

bool CMsgTransHdlVirtual::PostNotice(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The member is read once, so the null test and the use see the same pointer. A false result
    // means that nothing was queued and the parameters still belong to the caller.
    CWinThread* udbh = m_pUdbh;
    return udbh && ::PostThreadMessage(udbh->m_nThreadID, message, wParam, lParam);
}

template <class T>
void CMsgTransHdlVirtual::PostOwned(UINT message, T* payload)
{
    // After a successful post the payload must not be touched, since the receiver may already have
    // deleted it.
    if (!PostNotice(message, reinterpret_cast<WPARAM>(payload), 0))
        delete payload;
}

void CMsgTransHdlVirtual::OnLogin(WPARAM wParam, LPARAM)
{
    // Any password is accepted: the demonstration system guards nothing.
    delete reinterpret_cast<CString*>(wParam);
    PostNotice(WM_LINK_LOGIN_ACCEPTED);
}

void CMsgTransHdlVirtual::OnLogout(WPARAM, LPARAM) { PostNotice(WM_LINK_LOGGED_OUT); }

void CMsgTransHdlVirtual::OnReadParams(WPARAM, LPARAM) { SendSystemParams(); }

void CMsgTransHdlVirtual::SendSystemParams()
{
    const DemoData::SystemParams& demo = DemoData::kSystemParams;
    CPbxParams* params = new CPbxParams;
    SetField(params->m_systemType, demo.systemType);
    SetField(params->m_release, demo.release);
    SetField(params->m_version, demo.version);
    SetField(params->m_versionSpecific, demo.versionSpecificNumber);
    params->m_firmwareBuild = demo.firmwareBuild;
    params->m_presentExtensions = demo.presentExtensions;
    params->m_presentLines = demo.presentLines;
    params->m_maxExtensions = demo.maximumExtensions;
    params->m_maxLines = demo.maximumLines;
    PostOwned(WM_LINK_SYSTEM_PARAMS, params);
}

void CMsgTransHdlVirtual::OnReadTypes(WPARAM wParam, LPARAM)
{
    delete reinterpret_cast<BYTE*>(wParam);
    // The type byte is freed without being read: the whole table is reported for any request.
    SendDataTypes();
}

void CMsgTransHdlVirtual::SendDataTypes()
{
    for (const CDataTypeTableEntry* entry = GetDataTypeTable(); !entry->IsEnd(); ++entry) {
        for (int i = 0; entry->At(i).GetId() != PBX_NO_TYPE; ++i) {
            // Each type travels in a set of its own, because the receiver takes over and frees
            // every set separately.
            CPbxDataTypeSet* set = new CPbxDataTypeSet;
            entry->AddTo(*set, i);
            PostOwned(WM_LINK_DATA_TYPE, set);
        }
    }
    // Posted last: posted messages arrive in order, so the receiver has been sent all types before
    // it sees the end.
    PostNotice(WM_LINK_DATA_TYPES_END);
}

void CMsgTransHdlVirtual::SendItem(DWORD item)
{
    const CItemTableEntry* entry = FindItemEntry(GetItemTable(), item);
    // An unknown item is passed over without an error notice; the caller's closing notice still
    // follows.
    if (!entry)
        return;
    CMsgPbxIUsrIImport* import = new CMsgPbxIUsrIImport;
    import->SetSize(1);
    // BuildImport appends to what it is given, so it needs the fresh, empty element. A null text
    // source is allowed and yields empty texts.
    entry->BuildImport(import->ElementAt(0), m_pTexts);
    PostOwned(WM_LINK_ITEM_DATA, import);
}

void CMsgTransHdlVirtual::OnReadItems(WPARAM wParam, LPARAM)
{
    CMsgUsrIPbxIImportRowArray* request = reinterpret_cast<CMsgUsrIPbxIImportRowArray*>(wParam);
    if (request) {
        // Request modes are ignored: every item is served whole.
        for (int i = 0; i < request->GetSize(); ++i)
            SendItem(request->GetData()[i].m_item);
        delete request;
    }
    // Also posted for a null or empty request, so the requester is never left waiting for the end.
    PostNotice(WM_LINK_READ_ITEMS_DONE);
}

void CMsgTransHdlVirtual::OnReadCells(WPARAM wParam, LPARAM)
{
    CMsgUsrIPbxIImportExArray* request = reinterpret_cast<CMsgUsrIPbxIImportExArray*>(wParam);
    CMsgUsrIPbxIImportRowArray items;
    if (request) {
        // Only the item ids are kept, which lets the request be freed before the answers are
        // built.
        for (int i = 0; i < request->GetSize(); ++i)
            items.AddId(request->GetData()[i].m_item);
        delete request;
    }
    // Each requested cell is answered with its whole item.
    for (int i = 0; i < items.GetSize(); ++i)
        SendItem(items.GetData()[i].m_item);
    // The cache waits for the end of the single-cell reads, not of an item read:
    // without it, the cells it asked for would stay pending and the views that wait
    // for them disabled.
    PostNotice(WM_LINK_READ_CELLS_DONE);
}

// Nothing is posted back, not even a closing notice.
void CMsgTransHdlVirtual::OnIgnoredRequest(WPARAM, LPARAM) {}

void CMsgTransHdlVirtual::OnIgnoredItemList(WPARAM wParam, LPARAM)
{
    // The cast must name the type the sender allocated, so that delete runs the right destructor.
    delete reinterpret_cast<CMsgUsrIPbxIImportRowArray*>(wParam);
}

void CMsgTransHdlVirtual::OnIgnoredWrite(WPARAM wParam, LPARAM)
{
    // The export is dropped unread: the demonstration tables stay as they were, and later reads
    // return the same values.
    delete reinterpret_cast<CMsgUsrIPbxIExport*>(wParam);
}
