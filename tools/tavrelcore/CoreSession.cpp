/*
 * Runs the cache from one calling thread as a series of blocking steps. A step that needs the link
 * makes its request, then RunUntil takes notices from the thread's queue until one completes the
 * step, the connection ends or time runs out. Handle consumes each notice's payload and updates
 * the counters and the change ledger before the cache gets its acknowledgement. Start must succeed
 * before any step, because the steps use m_udbh unchecked. The ledger survives a lost connection:
 * its changes go back into the cache's log, and the first completed read after the next log-in
 * compares them with the system.
 */
#include "CoreSession.h"
#include "CoreThreadEnd.h"
#include "NoticeText.h"
#include "ValueText.h"

#include <LinkMessages.h>
#include <PbxDataTypeSet.h>
#include <PbxParams.h>
#include <PostedMessages.h>
#include <StdViewUpdateHint.h>
#include <UdbhMessages.h>

#include <algorithm>
#include <cstdarg>

namespace {

// A notice is told apart by two things, the kind in its wParam and the message in the block it
// points to; both must match.
bool Is(WPARAM kind, const MSG& block, WPARAM wantedKind, UINT wanted)
{
    return kind == wantedKind && block.message == wanted;
}

bool IsRelay(WPARAM kind, const MSG& block, UINT wanted) { return Is(kind, block, UdbhNoticeRelay, wanted); }

// Notices after which the link holds no session any more.
bool EndsConnection(WPARAM kind, const MSG& block)
{
    return IsRelay(kind, block, WM_LINK_CONNECTION_LOST) || IsRelay(kind, block, WM_LINK_TIMEOUT) ||
           IsRelay(kind, block, WM_LINK_CHANNEL_CLOSED);
}

// Notices that tell that the link has closed the channel it held.
bool ClosesChannel(WPARAM kind, const MSG& block)
{
    // The acknowledgement counts here but not in EndsConnection, so in RunUntil it stops only a
    // wait that a time-out has already ended.
    return IsRelay(kind, block, WM_LINK_CHANNEL_CLOSE_ACK) || IsRelay(kind, block, WM_LINK_CHANNEL_CLOSED) ||
           IsRelay(kind, block, WM_LINK_CONNECTION_LOST);
}

// How long the link may take to close its channel after a refusal, a log-out or a
// time-out; a log-in started before that would be cut short by the close.
constexpr DWORD kChannelCloseWaitMs = 3000;

// Columns a row of the manager's items can have.
constexpr int kMaxColumns = 256;

} // namespace

CoreSession::CoreSession(FILE* out, DWORD timeoutMs) : m_out(out), m_timeoutMs(timeoutMs)
{
    // A message posted to a thread without a queue is lost, so the queue has to exist before Start
    // creates a thread that could post here.
    MSG msg;
    ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);  // gives this thread its queue
}

CoreSession::~CoreSession() { Stop(); }

void CoreSession::Report(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(m_out, format, args);
    va_end(args);
    std::fputc('\n', m_out);
    // Flushed line by line, so that what a step has reported is already out while the next one
    // waits for the link.
    std::fflush(m_out);
}

void CoreSession::ReportCells(const char* verb, const std::vector<CUdbhChangedCell>& cells)
{
    // An empty list prints nothing, which lets callers pass on each result without testing it
    // first.
    for (const CUdbhChangedCell& c : cells)
        Report("%s %d %d %d %s", verb, static_cast<int>(c.item), c.row, c.column, DescribeVariant(c.value).c_str());
}

bool CoreSession::Start(CWinThread* linkThread, bool demonstration)
{
    m_link = linkThread;
    m_demonstration = demonstration;
    // Suspended until the link, the calling thread and the format object are connected, so that
    // the cache never runs with only some of them set.
    m_udbh = static_cast<CUdbh*>(AfxBeginThread(RUNTIME_CLASS(CUdbh), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!m_udbh)
        return false;
    // Stop deletes the object itself after the thread's end; with auto-delete on, it would be
    // freed twice.
    m_udbh->m_bAutoDelete = FALSE;
    if (!m_udbh->Init(linkThread, &m_ui, &m_format))
        return false;
    m_udbh->SetTransactionThread(linkThread, demonstration);
    m_format.Init(m_udbh);
    m_udbh->ResumeThread();
    return true;
}

bool CoreSession::Stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (!m_udbh)
        return true;
    const bool inTime = EndCoreThread(m_udbh, 10000, "cache");
    // Notices still queued for this thread carry payloads that are freed here; the
    // cache no longer runs, so its follow-up (which frees the block) runs here too.
    CUdbh* cache = m_udbh;
    // Cleared before the queue is emptied: OnConnectionEnded and ReconcileChanges test it and
    // return, so a late connection-lost notice puts no changes into a cache that is about to be
    // deleted.
    m_udbh = nullptr;
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_UDBH_NOTIFY)
            continue;
        Handle(msg.wParam, *reinterpret_cast<MSG*>(msg.lParam));
        cache->Acknowledge(msg.wParam, msg.lParam);
    }
    delete cache;
    return inTime;
}

bool CoreSession::RunUntil(const std::function<bool(WPARAM kind, const MSG& block)>& done)
{
    // Set once for the whole wait: notices that arrive in between do not extend it.
    DWORD deadline = ::GetTickCount() + m_timeoutMs;
    bool ended = false;
    MSG msg;
    while (NextPostedMessage(msg, deadline)) {
        if (msg.message != WM_UDBH_NOTIFY)
            continue;
        MSG* block = reinterpret_cast<MSG*>(msg.lParam);
        // All tests on the block come before Handle and Acknowledge, which free the payload and
        // the block. So `done` also sees the counters and the ledger as they were before this
        // notice. Once a time-out has ended the step, `done` is no longer asked, and a late
        // success cannot turn the result to true.
        const bool finished = !ended && done(msg.wParam, *block);
        const bool timedOut = IsRelay(msg.wParam, *block, WM_LINK_TIMEOUT);
        const bool closed = ClosesChannel(msg.wParam, *block);
        const bool ending = EndsConnection(msg.wParam, *block);
        Handle(msg.wParam, *block);
        m_udbh->Acknowledge(msg.wParam, msg.lParam);
        if (finished)
            return true;
        // Example: WM_LINK_TIMEOUT sets `ended` and allows 3000 ms more; a
        // WM_LINK_CHANNEL_CLOSE_ACK 200 ms later returns false here. A lost connection, by
        // contrast, returns at once below.
        if (ended && closed)
            return false;
        if (ending) {
            // After a time-out the link still closes its channel; the next log-in must
            // not meet that close, so it is waited for (briefly).
            if (!timedOut || closed)
                return false;
            ended = true;
            deadline = ::GetTickCount() + kChannelCloseWaitMs;
        }
    }
    // When only the extra wait for the close ran out, the link's time-out has already been
    // reported, so no second line is written.
    if (!ended)
        Report("timeout after %lu ms", static_cast<unsigned long>(m_timeoutMs));
    return false;
}

// What the document does with the payloads that the cache relays.
void CoreSession::Handle(WPARAM kind, const MSG& block)
{
    // There are no views here to pass the hint to, so it is freed unread.
    if (kind == UdbhNoticeHint) {
        delete reinterpret_cast<CStdViewUpdateHint*>(block.lParam);
        return;
    }
    if (kind == UdbhNoticeRelay)
        HandleRelay(block);
}

void CoreSession::HandleRelay(const MSG& block)
{
    switch (block.message) {
    case WM_LINK_SYSTEM_PARAMS: {
        CPbxParams* params = reinterpret_cast<CPbxParams*>(block.wParam);
        Report("params type=\"%s\" release=\"%s\" firmware=\"%s\"", static_cast<const char*>(params->GetPbxType()),
               static_cast<const char*>(params->GetPbxRelease()),
               static_cast<const char*>(params->GetFirmwareVersion()));
        m_format.SetParams(params);
        break;
    }
    case WM_LINK_DATA_TYPE: {
        CPbxDataTypeSet* batch = reinterpret_cast<CPbxDataTypeSet*>(block.wParam);
        m_format.GetDataTypeSet()->Merge(*batch);
        delete batch;
        // Counts batches, not single types; this is the number LogIn prints after "types".
        ++m_typeBatches;
        break;
    }
    case WM_LINK_LOGIN_ACCEPTED:
        // Changes kept from an earlier session are matched with the system once the
        // items have been read again.
        m_reconcileAfterRead = !m_changes.Empty();
        break;
    case WM_LINK_LOGIN_REFUSED:
        // Kept in members because the payload is consumed here, while LogIn builds its text only
        // after RunUntil has returned.
        m_refusalReason = TakeLinkHeapByte(block.wParam);
        m_refusalArgument = TakeLinkHeapByte(block.lParam);
        break;
    case WM_LINK_ITEM_ERROR: {
        ++m_itemErrors;
        const unsigned item = TakeLinkHeapWord(block.wParam);
        const unsigned cause = TakeLinkHeapWord(block.lParam);
        Report("item-error %u cause %u", item, cause);
        break;
    }
    case WM_LINK_READ_ITEMS_DONE:
        // Runs inside the wait of ReadItems, so the lines about kept changes come before its "read
        // done" line, and the cell count is taken after the log was rebuilt.
        if (m_reconcileAfterRead)
            ReconcileChanges();
        break;
    case WM_LINK_ITEM_ACCEPTED:
        ++m_accepted;
        m_changes.OnElementAnswered(EUdbhElementAnswer::Accepted);
        break;
    case WM_LINK_ITEM_REJECTED: {
        // The cache has freed the item word; the element being written names it.
        ++m_rejected;
        // The item has to be read before OnElementAnswered, which moves the ledger on to the next
        // element.
        Report("write-rejected %d cause %u", static_cast<int>(m_changes.CurrentItem()),
               static_cast<unsigned>(TakeLinkHeapWord(block.lParam)));
        m_changes.OnElementAnswered(EUdbhElementAnswer::Refused);
        break;
    }
    case WM_LINK_ITEM_VALUE:
        // A corrected value has its own verb in the report but counts as refused in the counter
        // and the ledger, since the system did not take the value as sent.
        ++m_rejected;
        Report("write-corrected %d status %u", static_cast<int>(m_changes.CurrentItem()),
               static_cast<unsigned>(TakeLinkHeapWord(block.wParam)));
        m_changes.OnElementAnswered(EUdbhElementAnswer::Refused);
        break;
    case WM_LINK_WRITE_ITEM_UNSENT:
        // Plain values: the item and why it could not be sent.
        ++m_unsent;
        Report("write-unsent %u cause %u", static_cast<unsigned>(block.wParam & 0xFF),
               static_cast<unsigned>(block.lParam & 0xFF));
        m_changes.OnElementAnswered(EUdbhElementAnswer::Unsent);
        break;
    case WM_LINK_LOGOUT_REFUSED:
        Report("logout refused reason %u", static_cast<unsigned>(TakeLinkHeapWord(block.wParam)));
        OnConnectionEnded(block.message);
        break;
    case WM_LINK_LOGGED_OUT:
        if (!m_changes.Empty())
            Report("changes dropped %d", m_changes.Count());
        // A completed log-out gives up the pending changes, unlike a lost connection. As the
        // ledger is empty from here on, the channel close that follows finds nothing to restore
        // and reports nothing.
        m_changes.Clear();
        m_reconcileAfterRead = false;
        break;
    case WM_LINK_CONNECTION_LOST:
        Report("connection lost text %s", QuotedReportText(ConnectionEndText(block.message)).c_str());
        OnConnectionEnded(block.message);
        break;
    case WM_LINK_TIMEOUT:
        Report("link timeout text %s", QuotedReportText(ConnectionEndText(block.message)).c_str());
        OnConnectionEnded(block.message);
        break;
    case WM_LINK_CHANNEL_CLOSED:
        Report("channel closed text %s", QuotedReportText(ConnectionEndText(block.message)).c_str());
        OnConnectionEnded(block.message);
        break;
    case WM_LINK_CHANNEL_CLOSE_ACK:
        OnConnectionEnded(block.message);
        break;
    default:
        break;
    }
}

// Can run twice for one ending, for example on a time-out and then on the acknowledgement of the
// channel close. The second run restores the log again but does not repeat the pending count.
void CoreSession::OnConnectionEnded(UINT notice)
{
    if (!m_udbh)
        return;  // stopping: only the payloads are freed
    // Has to come before Restore: it takes the answered cells out of the ledger, which would
    // otherwise go back into the log as pending.
    if (m_changes.IsWriting())
        ReportOutcome(m_changes.InterruptWrite());
    if (m_changes.Empty())
        return;
    ReportCells("not-kept", m_changes.Restore(*m_udbh));
    if (notice != WM_LINK_CHANNEL_CLOSE_ACK)
        Report("pending changes %d", m_changes.Count());
}

void CoreSession::ReportOutcome(const CUdbhWriteOutcome& outcome)
{
    ReportCells("written", outcome.written);
    ReportCells("refused", outcome.refused);
    ReportCells("unsent", outcome.unsent);
    ReportCells("unconfirmed", outcome.unconfirmed);
    ReportCells("unwritten", outcome.unwritten);
}

void CoreSession::ReconcileChanges()
{
    if (!m_udbh)
        return;
    // One match per log-in is enough; later reads in the same session leave the ledger alone.
    m_reconcileAfterRead = false;
    std::vector<CUdbhChangedCell> notApplied;
    // This call also fills notApplied, so it must come before the line that reports it.
    ReportCells("already-written", m_changes.Reconcile(*m_udbh, notApplied));
    ReportCells("not-kept", notApplied);
    Report("pending changes %d", m_changes.Count());
}

void CoreSession::ReportPending()
{
    Report("pending changes %d", m_changes.Count());
    ReportCells("pending", m_changes.Cells());
}

bool CoreSession::LogIn(const char* password)
{
    m_typeBatches = 0;
    m_refusalReason = m_refusalArgument = 0;
    bool refused = false;
    const DWORD start = ::GetTickCount();
    m_udbh->LogIn(password);
    // Waits for the cache's own types-ready notice rather than for WM_LINK_LOGIN_ACCEPTED, so a
    // true result means that the types have arrived too. A refusal also makes RunUntil answer
    // true, which is why `refused` is tested first below.
    const bool answered = RunUntil([&refused](WPARAM kind, const MSG& block) {
        refused = IsRelay(kind, block, WM_LINK_LOGIN_REFUSED);
        return refused || Is(kind, block, UdbhNoticeInternal, WM_UDBH_TYPES_READY);
    });
    if (refused) {
        Report("login refused reason %u text %s", static_cast<unsigned>(m_refusalReason),
               QuotedReportText(LoginRefusalText(m_refusalReason, m_refusalArgument)).c_str());
        // The link closes the channel it opened; that must not meet the next log-in.
        WaitForChannelClose();
        return false;
    }
    if (!answered)
        return false;
    Report("login accepted types %d ms %lu", m_typeBatches, static_cast<unsigned long>(Elapsed(start)));
    return true;
}

// Unlike RunUntil, this looks only for the close and gives up without a report after
// kChannelCloseWaitMs; the notices it passes on the way are still handled and acknowledged.
void CoreSession::WaitForChannelClose()
{
    if (m_demonstration)
        return;  // the demonstration system holds no channel
    MSG msg;
    const DWORD deadline = ::GetTickCount() + kChannelCloseWaitMs;
    while (NextPostedMessage(msg, deadline)) {
        if (msg.message != WM_UDBH_NOTIFY)
            continue;
        MSG* block = reinterpret_cast<MSG*>(msg.lParam);
        const bool closed = ClosesChannel(msg.wParam, *block);
        Handle(msg.wParam, *block);
        m_udbh->Acknowledge(msg.wParam, msg.lParam);
        if (closed)
            break;
    }
}

bool CoreSession::ReadItems(const std::vector<int>& items)
{
    CMsgUsrIPbxIImportRowArray rows;
    for (int item : items)
        rows.AddId(static_cast<CTI_CFG_ID>(item));
    const DWORD start = ::GetTickCount();
    m_itemErrors = 0;
    if (!m_udbh->RequestData(rows)) {
        Report("read failed request");
        return false;
    }
    if (!RunUntil([](WPARAM kind, const MSG& block) { return IsRelay(kind, block, WM_LINK_READ_ITEMS_DONE); })) {
        Report("read incomplete ms %lu", static_cast<unsigned long>(Elapsed(start)));
        return false;
    }
    int cells = 0;
    // A negative count adds nothing: counts of 5, -1 and 3 give 8 cells, not 7.
    for (int item : items)
        cells += std::max(0, m_udbh->GetCellCount(static_cast<CTI_CFG_ID>(item)));
    Report("read done items %u cells %d errors %d ms %lu", static_cast<unsigned>(items.size()), cells, m_itemErrors,
           static_cast<unsigned long>(Elapsed(start)));
    // Item errors do not fail the step; they appear only in the "errors" figure.
    return true;
}

void CoreSession::Dump(const std::vector<int>& items)
{
    for (int item : items) {
        const CTI_CFG_ID id = static_cast<CTI_CFG_ID>(item);
        const int count = m_udbh->GetCellCount(id);
        Report("item %d cells %d", item, count);
        // Rows and columns may have gaps: scan until every cell held has been seen.
        const int maxRow = m_udbh->GetMaxRow(id);
        int found = 0;
        // Example: with two cells held, at 0/0 and 3/1, the scan passes the empty places, finds
        // the second at row 3, column 1, and stops there. A count of zero or less scans nothing.
        for (int row = 0; found < count && row <= maxRow; ++row) {
            for (int column = 0; found < count && column < kMaxColumns; ++column) {
                COleVariant value;
                if (!m_udbh->GetValue(id, row, column, value))
                    continue;
                ++found;
                Report("cell %d %d %d %s", item, row, column, DescribeVariant(value).c_str());
            }
        }
    }
}

bool CoreSession::Edit(int item, int row, int column, const VARIANT& value)
{
    const CTI_CFG_ID id = static_cast<CTI_CFG_ID>(item);
    COleVariant original;
    // Has to be read before SetValue replaces it, because the ledger needs the value from before
    // the change.
    m_udbh->GetValue(id, row, column, original);
    const bool ok = m_udbh->SetValue(id, row, column, value, true, false, true, false);
    // A refused edit stays out of the ledger, which keeps it in step with the cache.
    if (ok)
        m_changes.Record(id, row, column, original, value);
    Report("edit %d %d %d %s %s", item, row, column, DescribeVariant(value).c_str(), ok ? "ok" : "refused");
    return ok;
}

bool CoreSession::Undo()
{
    CUdbh::COperationItem operation;
    const bool ok = m_udbh->Undo(operation);
    if (!ok) {
        Report("undo nothing");
        return false;
    }
    // The ledger follows each undo by the value the cell got back: after edits from 5 to 7 to 9,
    // the first undo passes 7 and the second 5.
    m_changes.Revert(operation.m_item, operation.m_row, operation.m_column, operation.m_oldValue);
    Report("undo %d %d %d %s", operation.m_item, operation.m_row, operation.m_column,
           DescribeVariant(operation.m_oldValue).c_str());
    return true;
}

bool CoreSession::Update()
{
    if (m_demonstration) {
        // The demonstration system takes no writes (the manager disables the command).
        Report("update refused in demonstration mode");
        return false;
    }
    m_accepted = m_rejected = m_unsent = 0;
    // Built only to count the elements and to give the ledger their order; it is freed before
    // Export, which is called without it.
    CMsgUsrIPbxIExport* exported = m_udbh->BuildExportMessage();
    const int elements = exported ? exported->GetSize() : 0;
    // Nothing to send counts as success.
    if (elements == 0 || !m_udbh->IsModified()) {
        delete exported;
        Report("update nothing");
        return true;
    }
    // The ledger must know the elements before the first answer is handled, as answers are matched
    // to them by order alone.
    m_changes.BeginWrite(*exported);
    delete exported;
    const DWORD start = ::GetTickCount();
    bool incomplete = false;
    m_udbh->Export();
    // The write ends with WM_LINK_WRITE_DONE, or, when the cache reads refused items
    // back, with the end of that read once every element has had its answer.
    const bool done = RunUntil([this, &incomplete](WPARAM kind, const MSG& block) {
        if (IsRelay(kind, block, WM_LINK_WRITE_DONE)) {
            incomplete = block.wParam != 0;
            return true;
        }
        // Without the AllAnswered test, the end of a read could close the update while elements
        // still await their answer.
        return m_changes.AllAnswered() &&
               (IsRelay(kind, block, WM_LINK_READ_ITEMS_DONE) || IsRelay(kind, block, WM_LINK_READ_CELLS_DONE));
    });
    if (!done) {
        Report("update incomplete accepted %d rejected %d pending %d modified %d ms %lu", m_accepted, m_rejected,
               m_changes.Count(), m_udbh->IsModified() ? 1 : 0, static_cast<unsigned long>(Elapsed(start)));
        return false;
    }
    // Takes the written and refused cells out of the ledger, so that the Restore below puts back
    // just the unsent ones.
    const CUdbhWriteOutcome outcome = m_changes.EndWrite();
    if (incomplete) {
        // The cache keeps its whole log when an element could not be sent; only the
        // unsent cells are still changes, so the log is made of them alone.
        ReportOutcome(outcome);
        // Emptied first, or the old entries would stay in the log beside the restored ones. With
        // one element accepted, one refused and one unsent, only the cells of the third are in the
        // log afterwards.
        m_udbh->ClearHistory();
        ReportCells("not-kept", m_changes.Restore(*m_udbh));
    }
    Report("update done elements %d accepted %d rejected %d unsent %d modified %d ms %lu", elements, m_accepted,
           m_rejected, m_unsent, m_udbh->IsModified() ? 1 : 0, static_cast<unsigned long>(Elapsed(start)));
    // Refused elements do not fail the update: two accepted and one rejected answer true, a single
    // unsent one answers false.
    return m_unsent == 0;
}

bool CoreSession::LogOut()
{
    m_udbh->EndSession();
    return AwaitLogOut();
}

bool CoreSession::AwaitLogOut()
{
    const DWORD start = ::GetTickCount();
    bool refused = false;
    if (!RunUntil([&refused](WPARAM kind, const MSG& block) {
            refused = IsRelay(kind, block, WM_LINK_LOGOUT_REFUSED);
            return refused || IsRelay(kind, block, WM_LINK_LOGGED_OUT);
        }))
        return false;
    if (!refused)
        Report("logout done ms %lu", static_cast<unsigned long>(Elapsed(start)));
    // Waited for after a refusal as well, so that the close cannot cut into the next log-in.
    WaitForChannelClose();
    return !refused;
}
