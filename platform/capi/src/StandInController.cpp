/*
 * Acts as a CAPI 2.0 driver whose telephone line is a set of TCP connections to the simulator.
 * Requests enter through PutMessage, which changes the call's state and queues the confirmations
 * and indications; GetMessage hands them out one at a time. Line traffic has no thread of its own:
 * it is read when the application calls GetMessage or WaitForSignal, which pump the listener and
 * then each call. The public calls that touch shared state take the one lock, and the private
 * methods rely on it being held. A call stays listed until its DISCONNECT_RESP, so the application
 * must answer indications.
 */
#include "StandInController.h"
#include <cstdio>

using namespace capi;

namespace {
const DWORD kListenRetryMs = 500;
const DWORD kWaitSliceMs = 10;
const size_t kMaxMessage = 256;  // the largest message the stand-in builds
// The leading octets of the two number structures. The calling number's first octet has its top
// bit clear, which announces the second one; CallingLeadCount reads the same rule.
const uint8_t kCalledLead[] = {0x80};
const uint8_t kCallingLead[] = {0x00, 0x80};
const size_t kMaxDigits = 64;

// RAII for the controller's lock.
class CLock {
public:
    // The destructor releases the lock on every way out, which the many early returns under the
    // lock depend on.
    explicit CLock(CRITICAL_SECTION& section) : m_section(section) { EnterCriticalSection(&m_section); }
    ~CLock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION& m_section;
};

// The signed difference keeps the test right when the tick count wraps: with when at 0xFFFFFFF0
// and the clock at 0x10 the difference is 0x20, so the time is reached. It holds for times less
// than 2^31 ms apart.
bool TimeReached(DWORD when) { return LONG(GetTickCount() - when) >= 0; }

// For the mutation tests' corpus: with the environment variable CAPI_STANDIN_RECORD
// naming a file, every message handed out is appended as a line "capi HEX"; a data
// indication carries its data block right behind the message's own octets.
void RecordHandedOut(const std::vector<uint8_t>& message, const std::vector<uint8_t>* data)
{
    // Runs once, on the first message handed out, so setting the variable later has no effect. The
    // file stays open for the life of the process.
    static FILE* file = [] {
        char path[MAX_PATH];
        DWORD n = GetEnvironmentVariableA("CAPI_STANDIN_RECORD", path, sizeof path);
        return n > 0 && n < sizeof path ? fopen(path, "a") : static_cast<FILE*>(nullptr);
    }();
    if (!file)
        return;
    fputs("capi ", file);
    for (uint8_t b : message)
        fprintf(file, "%02x", b);
    if (data)
        for (uint8_t b : *data)
            fprintf(file, "%02x", b);
    fputc('\n', file);
    // Flushed per message, so the lines written so far survive a process that ends abruptly.
    fflush(file);
}

// A calling party number has the presentation octet only when bit 8 of its first octet is clear.
size_t CallingLeadCount(const uint8_t* data, size_t n) { return (n > 0 && !(data[0] & 0x80)) ? 2 : 1; }
}  // namespace

CStandInController& CStandInController::Get()
{
    // Built on the first entry point that needs it and shared by all applications in the process.
    static CStandInController controller;
    return controller;
}

// The event is manual-reset and starts unsignalled: Queue sets it and WaitForSignal resets it.
// Application ids start at 1, as 0 is not given out.
CStandInController::CStandInController() : m_signal(CreateEvent(NULL, TRUE, FALSE, NULL)), m_nextApplicationId(1)
{
    InitializeCriticalSection(&m_lock);
}

CStandInController::Application* CStandInController::Find(DWORD applicationId)
{
    for (auto& app : m_applications)
        if (app->id == applicationId)
            return app.get();
    return nullptr;
}

// Takes either identifier: an NCCI carries its call's PLCI in the low 16 bits, and the mask drops
// the rest. The pointer is good until RemoveCall erases the call; null means no such call.
CStandInController::Call* CStandInController::FindCall(Application& app, uint32_t plciOrNcci)
{
    for (auto& call : app.calls)
        if (call->plci == (plciOrNcci & 0xFFFF))
            return call.get();
    return nullptr;
}

// Returns the lowest free PLCI, or 0 when every B channel is taken. The id sits above the
// controller number, so id 3 gives 0x300 plus the controller. A call being cleared still holds its
// PLCI and its channel until it is removed.
uint32_t CStandInController::FreePlci(const Application& app) const
{
    if (app.calls.size() >= BChannels)
        return 0;
    for (uint32_t id = 1; id < 0x80; ++id) {
        uint32_t plci = Controller | id << 8;
        bool used = false;
        for (auto& call : app.calls)
            used = used || call->plci == plci;
        if (!used)
            return plci;
    }
    return 0;
}

DWORD CStandInController::Register(DWORD messageBufferSize, DWORD maxLogicalConnections, DWORD maxBlocks,
                                   DWORD maxBlockLength, DWORD* applicationId)
{
    // The arguments are checked before anything is acquired, so a refused registration has nothing
    // to undo.
    if (!applicationId)
        return InfoIllegalApplication;
    if (messageBufferSize < 1024)
        return InfoMessageBufferTooSmall;
    if (maxBlockLength < 128)
        return InfoLogicalBlockTooSmall;
    if (maxLogicalConnections == 0 || maxBlocks == 0)
        return InfoIllegalParameter;
    CLock lock(m_lock);
    WSADATA data;
    // Winsock counts its startups; each registered application holds one, given back in Release.
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return InfoNotInstalled;
    std::unique_ptr<Application> app(new Application);
    // Skips 0 and ids still in use, which matters once the counter has wrapped.
    while (m_nextApplicationId == 0 || Find(m_nextApplicationId))
        ++m_nextApplicationId;
    app->id = m_nextApplicationId++;
    app->maxBlocks = maxBlocks;
    app->maxBlockLength = maxBlockLength;
    *applicationId = app->id;
    m_applications.push_back(std::move(app));
    return InfoOk;
}

DWORD CStandInController::Release(DWORD applicationId)
{
    CLock lock(m_lock);
    for (size_t i = 0; i < m_applications.size(); ++i) {
        Application& app = *m_applications[i];
        if (app.id != applicationId)
            continue;
        // The far end hears a normal clearing of every call still up.
        for (auto& call : app.calls)
            if (call->line && call->line->IsOpen())
                call->line->Send(isdnline::EncodeCause(isdnline::HangUp, isdnline::CauseNormalClearing));
        // Destroys the application with its listener, calls and queued data, which closes their
        // sockets; this must come before WSACleanup. The reference app and any message pointer the
        // application still holds are dead from here on.
        m_applications.erase(m_applications.begin() + i);
        WSACleanup();
        return InfoOk;
    }
    return InfoIllegalApplication;
}

// Builds one message and appends it to the application's queue. The caller's fill writes just the
// parameters, between the header and the total length that Finish adds. Fill runs before Queue
// returns, so lambdas may capture locals by reference.
template <class Fill>
void CStandInController::Queue(Application& app, uint16_t command, uint16_t number, Fill fill)
{
    std::vector<uint8_t> message(kMaxMessage);
    MessageWriter writer(message.data(), message.size());
    writer.Header(app.id, command, number);
    fill(writer);
    if (!writer.Finish())
        return;
    message.resize(writer.Length());
    app.queue.push_back(std::move(message));
    // Wakes a thread in WaitForSignal. The event is shared by all applications, so a woken thread
    // checks its own queue again.
    SetEvent(m_signal);
}

void CStandInController::QueueConf(Application& app, uint16_t command, uint16_t number, uint32_t identifier,
                                   uint16_t info)
{
    Queue(app, command, number, [&](MessageWriter& w) {
        w.Dword(identifier);
        w.Word(info);
    });
}

// An indication whose only parameter is its identifier and some empty structures.
void CStandInController::QueueSimple(Application& app, uint16_t command, uint32_t identifier)
{
    Queue(app, command, app.nextNumber++ & 0x7FFF, [&](MessageWriter& w) {
        w.Dword(identifier);
        int empties = command == CONNECT_ACTIVE_IND ? 3 : 1;  // number, subaddress, LLC; or the NCPI
        for (int i = 0; i < empties; ++i)
            w.EmptyStruct();
    });
}

void CStandInController::QueueDisconnectB3(Application& app, Call& call)
{
    // Lasts until DISCONNECT_B3_RESP sets it back to None. Meanwhile DATA_B3_REQ is refused,
    // received data is dropped and a second DISCONNECT_B3_REQ gets InfoWrongState.
    call.b3 = B3State::Disconnecting;
    Queue(app, DISCONNECT_B3_IND, app.nextNumber++ & 0x7FFF, [&](MessageWriter& w) {
        w.Dword(call.Ncci());
        w.Word(0);
        w.EmptyStruct();
    });
}

void CStandInController::QueueDisconnect(Application& app, Call& call, uint16_t reason)
{
    // Closes the line at once, so a HangUp or Reject for the far end must be sent before this
    // method is called. The call itself remains until DISCONNECT_RESP.
    call.state = CallState::Disconnecting;
    if (call.line)
        call.line->Close();
    Queue(app, DISCONNECT_IND, app.nextNumber++ & 0x7FFF, [&](MessageWriter& w) {
        w.Dword(call.plci);
        w.Word(reason);
    });
}

DWORD CStandInController::PutMessage(DWORD applicationId, const uint8_t* message)
{
    CLock lock(m_lock);
    Application* app = Find(applicationId);
    if (!app)
        return InfoIllegalApplication;
    // The caller gives no size, so 0xFFFF, the largest value the length field can hold, leaves the
    // header's total length as the limit.
    MessageReader request(message, 0xFFFF);
    // 12 octets are the 8 of the header and one dword, so the identifier that handlers read first
    // is there. Later parameters may still be cut off.
    if (!request.Ok() || request.Length() < 12)
        return InfoIllegalCommand;
    if (request.Application() != app->id)
        return InfoIllegalApplication;
    if (app->queue.size() >= MaxQueued)
        return InfoQueueFull;  // the application must fetch its messages first
    Call* call = nullptr;
    switch (request.Command()) {
    case LISTEN_REQ:
        return OnListen(*app, request);
    case CONNECT_REQ:
        return OnConnect(*app, request);
    case CONNECT_RESP:
        return OnConnectResponse(*app, request);
    case CONNECT_ACTIVE_RESP:
        // On a call it took, the far end opens the B3 connection next.
        call = FindCall(*app, request.Dword());
        // Only the first response on an active incoming call gets through: it moves b3 out of
        // None, so a repeated one does not announce a second B3 connection.
        if (call && !call->outgoing && call->state == CallState::Active && call->b3 == B3State::None) {
            call->b3 = B3State::Indicated;
            QueueSimple(*app, CONNECT_B3_IND, call->Ncci());
        }
        return InfoOk;
    case CONNECT_B3_REQ:
        return OnConnectB3(*app, request);
    case CONNECT_B3_RESP:
        return OnConnectB3Response(*app, request);
    case DATA_B3_REQ:
        return OnData(*app, request);
    case DATA_B3_RESP: {
        // The NCCI is passed over because data handles are counted per application. Erasing the
        // entry frees the block whose address DATA_B3_IND carried, and makes room for PumpCall to
        // read more; an unknown handle erases nothing.
        request.Dword();
        app->dataIndicated.erase(request.Word());
        return InfoOk;
    }
    case DISCONNECT_B3_REQ:
        return OnDisconnectB3(*app, request);
    case DISCONNECT_B3_RESP:
        call = FindCall(*app, request.Dword());
        if (call && call->b3 == B3State::Disconnecting) {
            call->b3 = B3State::None;
            // Completes what OnLineLost put off. If the application has already asked for the
            // disconnect, DISCONNECT_IND is queued and must not come twice.
            if (call->lineLost && call->state != CallState::Disconnecting)
                QueueDisconnect(*app, *call, call->lostReason);
        }
        return InfoOk;
    case DISCONNECT_REQ:
        return OnDisconnect(*app, request);
    case DISCONNECT_RESP: {
        uint32_t plci = request.Dword();
        call = FindCall(*app, plci);
        // A response that comes before any DISCONNECT_IND is ignored, so it cannot remove a call
        // still in use. RemoveCall destroys the call, and the pointer must not be used after it.
        if (call && call->state == CallState::Disconnecting)
            RemoveCall(*app, plci);
        return InfoOk;
    }
    case INFO_RESP:
    case CONNECT_B3_ACTIVE_RESP:
    case CONNECT_B3_T90_ACTIVE_RESP:
        return InfoOk;
    default:
        return InfoIllegalCommand;
    }
}

DWORD CStandInController::OnListen(Application& app, MessageReader& request)
{
    uint32_t controller = request.Dword();
    request.Dword();  // info mask: the stand-in sends no information indications
    uint32_t cipMask = request.Dword();
    // The controller number is in the low 7 bits; the confirmation returns the whole value as
    // received.
    if ((controller & 0x7F) != Controller) {
        QueueConf(app, LISTEN_CONF, request.Number(), controller, InfoIllegalIdentifier);
        return InfoOk;
    }
    app.cipMask = cipMask;
    // An empty mask stops listening and drops the waiting connection. With a mask and no listener,
    // the retry time is set to now, so the pump below connects without waiting out an earlier
    // failure.
    if (!cipMask)
        app.listener.reset();
    else if (!app.listener)
        app.nextListenTry = GetTickCount();
    // Queued before the pump, so that LISTEN_CONF precedes a CONNECT_IND the pump may bring.
    QueueConf(app, LISTEN_CONF, request.Number(), controller, InfoOk);
    PumpListener(app);
    return InfoOk;
}

DWORD CStandInController::OnConnect(Application& app, MessageReader& request)
{
    uint32_t controller = request.Dword();
    request.Word();  // CIP value: every call is a digital data call here
    const uint8_t* called;
    const uint8_t* calling;
    size_t calledCount, callingCount;
    request.Struct(called, calledCount);
    request.Struct(calling, callingCount);
    // A failed read sticks in the reader, so one check covers everything read above. The
    // parameters behind the calling number are not read.
    if (!request.Ok())
        return InfoIllegalCommand;
    if ((controller & 0x7F) != Controller) {
        QueueConf(app, CONNECT_CONF, request.Number(), controller, InfoIllegalIdentifier);
        return InfoOk;
    }
    uint32_t plci = FreePlci(app);
    if (!plci) {
        QueueConf(app, CONNECT_CONF, request.Number(), controller, InfoOutOfPlci);
        return InfoOk;
    }
    char calledDigits[kMaxDigits], callingDigits[kMaxDigits];
    // At most 63 digits are kept. A calling number that starts 0x00 0x80 loses two leading octets,
    // one that starts with 0x81 only one.
    NumberDigits(called, calledCount, 1, calledDigits, sizeof calledDigits);
    NumberDigits(calling, callingCount, CallingLeadCount(calling, callingCount), callingDigits, sizeof callingDigits);

    std::unique_ptr<Call> call(new Call);
    call->plci = plci;
    call->outgoing = true;
    call->state = CallState::Outgoing;
    call->line.reset(new CLineConnection);
    // The call lives on the heap, so this reference stays valid when the pointer moves into the
    // list.
    Call& placed = *call;
    app.calls.push_back(std::move(call));
    // The confirmation goes first because it tells the application the PLCI; a failed connection
    // then queues DISCONNECT_IND for an identifier it knows.
    QueueConf(app, CONNECT_CONF, request.Number(), plci, InfoOk);
    if (!placed.line->Connect(SimulatorIsdnPort())
        || !placed.line->Send(isdnline::EncodeCall(calledDigits, callingDigits)))
        QueueDisconnect(app, placed, ReasonLayer1Error);  // nobody at the far end of the line
    return InfoOk;
}

DWORD CStandInController::OnConnectResponse(Application& app, MessageReader& request)
{
    uint32_t plci = request.Dword();
    uint16_t reject = request.Word();
    Call* call = FindCall(app, plci);
    if (!call || call->state != CallState::Incoming)
        return InfoOk;  // the caller gave up meanwhile; its DISCONNECT_IND is queued
    // 0 accepts the call. CONNECT_ACTIVE_IND follows at once, as the line has no acknowledgement
    // of an Answer.
    if (reject == 0) {
        call->line->Send(isdnline::Encode(isdnline::Answer));
        call->state = CallState::Active;
        QueueSimple(app, CONNECT_ACTIVE_IND, plci);
        return InfoOk;
    }
    // Reject 1 becomes cause 18, 3 becomes 17, and any other value 21.
    uint8_t cause = reject == 1   ? isdnline::CauseNoUserResponding
                    : reject == 3 ? isdnline::CauseUserBusy
                                  : isdnline::CauseCallRejected;
    // Must go out before QueueDisconnect, which closes the line.
    call->line->Send(isdnline::EncodeCause(isdnline::Reject, cause));
    QueueDisconnect(app, *call, 0);
    return InfoOk;
}

DWORD CStandInController::OnConnectB3(Application& app, MessageReader& request)
{
    uint32_t plci = request.Dword();
    Call* call = FindCall(app, plci);
    // B3 can be opened once, on an active call. After a B3 disconnect has been answered, b3 is
    // None again and a new request is accepted.
    if (!call || call->state != CallState::Active || call->b3 != B3State::None) {
        QueueConf(app, CONNECT_B3_CONF, request.Number(), plci, InfoWrongState);
        return InfoOk;
    }
    // B3 has no block of its own on the line, so the connection is active at once and nothing is
    // sent to the far end.
    call->b3 = B3State::Active;
    QueueConf(app, CONNECT_B3_CONF, request.Number(), call->Ncci(), InfoOk);
    QueueSimple(app, CONNECT_B3_ACTIVE_IND, call->Ncci());
    return InfoOk;
}

DWORD CStandInController::OnConnectB3Response(Application& app, MessageReader& request)
{
    uint32_t ncci = request.Dword();
    uint16_t reject = request.Word();
    Call* call = FindCall(app, ncci);
    if (!call || call->b3 != B3State::Indicated)
        return InfoOk;
    if (reject == 0) {
        call->b3 = B3State::Active;
        QueueSimple(app, CONNECT_B3_ACTIVE_IND, ncci);
    } else {
        // Refusing B3 clears just that connection; the call stays active and can still be
        // disconnected or get a new B3 connection.
        QueueDisconnectB3(app, *call);
    }
    return InfoOk;
}

DWORD CStandInController::OnData(Application& app, MessageReader& request)
{
    DataB3 data;
    if (!ReadDataB3(request, data))
        return InfoIllegalCommand;
    uint32_t ncci = data.ncci;
    uint16_t handle = data.handle, length = data.length;
    uintptr_t address = data.address;
    // Each confirmation repeats the NCCI and the data handle, by which the application matches it
    // to its block.
    auto confirm = [&](uint16_t info) {
        Queue(app, DATA_B3_CONF, request.Number(), [&](MessageWriter& w) {
            w.Dword(ncci);
            w.Word(handle);
            w.Word(info);
        });
    };
    Call* call = FindCall(app, ncci);
    if (!call || call->b3 != B3State::Active) {
        confirm(InfoWrongState);
        return InfoOk;
    }
    // An empty block needs no address. When a block is both too long and without an address, the
    // length decides the info value.
    if (length > app.maxBlockLength || (length && !address)) {
        confirm(length > app.maxBlockLength ? InfoDataLengthNotSupported : InfoIllegalParameter);
        return InfoOk;
    }
    // The octets are copied out of the application's memory here, before the confirmation is
    // queued, so the application may reuse its buffer once it gets DATA_B3_CONF.
    bool sent = call->line->Send(isdnline::Encode(isdnline::Data, reinterpret_cast<const uint8_t*>(address), length));
    // Confirmed before a lost line is handled, so DATA_B3_CONF comes ahead of the disconnect
    // indications.
    confirm(InfoOk);
    if (!sent)
        OnLineLost(app, *call, 0);
    return InfoOk;
}

DWORD CStandInController::OnDisconnectB3(Application& app, MessageReader& request)
{
    uint32_t ncci = request.Dword();
    Call* call = FindCall(app, ncci);
    // A B3 connection that is indicated but not yet answered can be cleared too.
    if (!call || call->b3 == B3State::None || call->b3 == B3State::Disconnecting) {
        QueueConf(app, DISCONNECT_B3_CONF, request.Number(), ncci, InfoWrongState);
        return InfoOk;
    }
    QueueConf(app, DISCONNECT_B3_CONF, request.Number(), ncci, InfoOk);
    QueueDisconnectB3(app, *call);
    return InfoOk;
}

DWORD CStandInController::OnDisconnect(Application& app, MessageReader& request)
{
    uint32_t plci = request.Dword();
    Call* call = FindCall(app, plci);
    if (!call) {
        QueueConf(app, DISCONNECT_CONF, request.Number(), plci, InfoIllegalIdentifier);
        return InfoOk;
    }
    // DISCONNECT_IND is already queued or handed out; a second one would leave the application
    // with an indication for a call that its first response removes.
    if (call->state == CallState::Disconnecting) {
        QueueConf(app, DISCONNECT_CONF, request.Number(), plci, InfoWrongState);
        return InfoOk;
    }
    QueueConf(app, DISCONNECT_CONF, request.Number(), plci, InfoOk);
    // The HangUp needs the line open, so it is sent before QueueDisconnect closes it.
    if (call->line && call->line->IsOpen())
        call->line->Send(isdnline::EncodeCause(isdnline::HangUp, isdnline::CauseNormalClearing));
    // Clearing the physical connection clears its B3 connection first.
    if (call->b3 == B3State::Active || call->b3 == B3State::Indicated)
        QueueDisconnectB3(app, *call);
    // Unlike OnLineLost, this does not wait for DISCONNECT_B3_RESP: both indications are queued
    // together, B3 first. If the line was lost before, its reason is reported instead of 0.
    QueueDisconnect(app, *call, call->lineLost ? call->lostReason : 0);
    return InfoOk;
}

void CStandInController::RemoveCall(Application& app, uint32_t plci)
{
    for (size_t i = 0; i < app.calls.size(); ++i)
        if (app.calls[i]->plci == plci) {
            app.calls.erase(app.calls.begin() + i);
            return;
        }
}

// Ends a call from the line's side. Without B3 the call is cleared at once; otherwise the reason
// is stored, and PutMessage queues DISCONNECT_IND when the B3 response arrives.
void CStandInController::OnLineLost(Application& app, Call& call, uint8_t cause)
{
    // Cause 16 gives 0x3410; cause 0, meaning the connection just ended, gives the layer 1 error
    // 0x3301.
    uint16_t reason = cause ? uint16_t(ReasonNetworkCause | cause) : uint16_t(ReasonLayer1Error);
    if (call.state == CallState::Disconnecting)
        return;
    call.line->Close();
    if (call.b3 == B3State::None) {
        QueueDisconnect(app, call, reason);
        return;
    }
    // The B3 connection is cleared first; DISCONNECT_IND follows its response.
    call.lineLost = true;
    call.lostReason = reason;
    if (call.b3 != B3State::Disconnecting)
        QueueDisconnectB3(app, call);
}

void CStandInController::OnIncomingCall(Application& app, const isdnline::Block& block)
{
    // The connection that waited now belongs to this call. If the call is refused below, line goes
    // out of scope and closes it.
    std::unique_ptr<CLineConnection> line = std::move(app.listener);
    app.nextListenTry = GetTickCount();  // the next caller needs a new listener at once
    std::string called, calling;
    isdnline::DecodeCall(block, called, calling);
    // Bit 0 or bit 2 of the mask admits the call: masks 1 and 4 do, mask 2 does not.
    if (!(app.cipMask & (CipMaskUnrestrictedDigital | 1))) {
        line->Send(isdnline::EncodeCause(isdnline::Reject, isdnline::CauseIncompatibleDestination));
        return;
    }
    uint32_t plci = FreePlci(app);
    if (!plci) {
        line->Send(isdnline::EncodeCause(isdnline::Reject, isdnline::CauseUserBusy));
        return;
    }
    std::unique_ptr<Call> call(new Call);
    call->plci = plci;
    call->outgoing = false;
    call->state = CallState::Incoming;
    call->line = std::move(line);
    // Stored before CONNECT_IND is queued, so the response finds the call.
    app.calls.push_back(std::move(call));
    Queue(app, CONNECT_IND, app.nextNumber++ & 0x7FFF, [&](MessageWriter& w) {
        w.Dword(plci);
        w.Word(CipUnrestrictedDigital);
        // Called digits 123 become the octets 4, 0x80, '1', '2', '3'; calling digits 55 become 4,
        // 0x00, 0x80, '5', '5'.
        w.Number(kCalledLead, sizeof kCalledLead, called.c_str());
        w.Number(kCallingLead, sizeof kCallingLead, calling.c_str());
        for (int i = 0; i < 6; ++i)  // subaddresses, BC, LLC, HLC, additional info
            w.EmptyStruct();
    });
}

void CStandInController::OnLineBlock(Application& app, Call& call, const isdnline::Block& block)
{
    switch (block.type) {
    case isdnline::Answer:
        // An Answer counts once, and only for a call placed from here; otherwise it is ignored.
        if (call.outgoing && call.state == CallState::Outgoing) {
            call.state = CallState::Active;
            QueueSimple(app, CONNECT_ACTIVE_IND, call.plci);
        }
        break;
    case isdnline::Reject:
        // Cause 17 is reported as 0x3411. QueueDisconnect is enough, as an outgoing call that was
        // not answered has no B3 connection.
        if (call.state == CallState::Outgoing)
            QueueDisconnect(app, call, uint16_t(ReasonNetworkCause | isdnline::CauseOf(block)));
        break;
    case isdnline::HangUp:
        // A HangUp without a cause counts as normal clearing, which keeps it apart from a
        // connection that simply ended.
        OnLineLost(app, call, isdnline::CauseOf(block) ? isdnline::CauseOf(block) : isdnline::CauseNormalClearing);
        break;
    case isdnline::Data: {
        // Data is dropped unless B3 is active and the block fits the length the application
        // registered.
        if (call.b3 != B3State::Active || block.payload.size() > app.maxBlockLength)
            break;
        uint16_t handle = app.nextDataHandle++;
        // The message carries just the address of the data, so the block is kept here under its
        // handle until DATA_B3_RESP.
        std::vector<uint8_t>& data = app.dataIndicated[handle];
        data = block.payload;
        DataB3 indication;
        indication.ncci = call.Ncci();
        indication.address = reinterpret_cast<uintptr_t>(data.data());
        indication.length = uint16_t(data.size());
        indication.handle = handle;
        Queue(app, DATA_B3_IND, app.nextNumber++ & 0x7FFF, [&](MessageWriter& w) { WriteDataB3(w, indication); });
        break;
    }
    default:
        break;
    }
}

void CStandInController::PumpListener(Application& app)
{
    if (!app.cipMask) {
        app.listener.reset();
        return;
    }
    if (!app.listener) {
        // After a failure the next try waits kListenRetryMs, so frequent polling does not become a
        // stream of connection attempts.
        if (!TimeReached(app.nextListenTry))
            return;
        app.listener.reset(new CLineConnection);
        if (!app.listener->Connect(SimulatorIsdnPort()) || !app.listener->Send(isdnline::Encode(isdnline::Listen))) {
            app.listener.reset();
            app.nextListenTry = GetTickCount() + kListenRetryMs;
            return;
        }
    }
    // The result is acted on after the loop, so a call that arrived just before the connection
    // closed is still taken.
    bool open = app.listener->Receive();
    isdnline::Block block;
    // OnIncomingCall moves the listener away, hence the test on each round. Blocks behind the Call
    // stay in that connection's reader, and PumpCall finds them later.
    while (app.listener && app.listener->NextBlock(block))
        if (block.type == isdnline::Call)
            OnIncomingCall(app, block);
    // If the connection has become a call, its end is left for PumpCall to notice.
    if (!open && app.listener) {
        app.listener.reset();
        app.nextListenTry = GetTickCount() + kListenRetryMs;
    }
}

void CStandInController::PumpCall(Application& app, Call& call)
{
    if (!call.line || !call.line->IsOpen())
        return;
    // The application must take what it was given before more is read.
    if (app.queue.size() >= MaxQueued / 2 || app.dataIndicated.size() >= app.maxBlocks)
        return;
    bool open = call.line->Receive();
    isdnline::Block block;
    // Blocks received before the close are handled first, so a final HangUp can give its cause.
    while (call.line->NextBlock(block))
        OnLineBlock(app, call, block);
    if (!open)
        OnLineLost(app, call, 0);
}

void CStandInController::Pump(Application& app)
{
    PumpListener(app);
    // Pumping does not remove calls; that happens in response to DISCONNECT_RESP, so the index
    // stays valid.
    for (size_t i = 0; i < app.calls.size(); ++i)
        PumpCall(app, *app.calls[i]);
}

DWORD CStandInController::GetMessage(DWORD applicationId, void** message)
{
    CLock lock(m_lock);
    Application* app = Find(applicationId);
    if (!app)
        return InfoIllegalApplication;
    if (!message)
        return InfoIllegalParameter;
    Pump(*app);
    if (app->queue.empty())
        return InfoQueueEmpty;
    // Moving the message into current keeps its octets alive after it leaves the queue. The
    // pointer handed out is valid until the application's next message is fetched or it is
    // released.
    app->current = std::move(app->queue.front());
    app->queue.pop_front();
    *message = app->current.data();
    const std::vector<uint8_t>* data = nullptr;
    MessageReader handedOut(app->current.data(), app->current.size());
    // The lookup serves the recording alone; the application reads the block through the address
    // in the message.
    if (handedOut.Command() == DATA_B3_IND) {
        DataB3 indication;
        if (ReadDataB3(handedOut, indication)) {
            auto found = app->dataIndicated.find(indication.handle);
            if (found != app->dataIndicated.end())
                data = &found->second;
        }
    }
    RecordHandedOut(app->current, data);
    return InfoOk;
}

DWORD CStandInController::WaitForSignal(DWORD applicationId)
{
    for (;;) {
        {
            CLock lock(m_lock);
            Application* app = Find(applicationId);
            if (!app)
                return InfoIllegalApplication;
            Pump(*app);
            if (!app->queue.empty())
                return InfoOk;
            // Done under the lock with the queue empty. Queue also runs under the lock, so a
            // message queued after this sets the event again and is not missed.
            ResetEvent(m_signal);
        }
        // The lock is free during the wait, so other threads can put messages. The sockets do not
        // signal the event, so the short slice is what gets the line polled; it also limits the
        // delay when another application's thread resets the shared event.
        WaitForSingleObject(m_signal, kWaitSliceMs);
    }
}

DWORD CStandInController::GetProfile(uint8_t* buffer, DWORD controller)
{
    if (!buffer)
        return InfoIllegalParameter;
    // Controller 0 is allowed and asks just for the number of controllers.
    if (controller > Controller)
        return InfoIllegalIdentifier;
    // Fields not written below read as 0, such as everything after the count for controller 0.
    memset(buffer, 0, 64);
    // Used for its little-endian fields only. Without Header and Finish no message header is
    // written, and the count stays in the first two octets.
    MessageWriter w(buffer, 64);
    w.Word(1);  // one controller
    if (controller == Controller) {
        w.Word(BChannels);
        w.Dword(0x1);  // internal controller
        w.Dword(0x3);  // B1: 64 kbit/s with HDLC framing, transparent
        w.Dword(0x3);  // B2: X.75 SLP, transparent
        w.Dword(0x1);  // B3: transparent
    }
    return InfoOk;
}
