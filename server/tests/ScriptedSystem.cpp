/*
 * Plays the transport and the system behind it for layer 3. Each thread takes the transport
 * messages posted to it and answers with posts of its own: an open with up or listening, a send
 * with done and, for four primitives, a reply frame. HoldOpens, ReleaseOpens and PlaceCall steer
 * the threads from outside, through g_holdOpens and posts to the ids in g_threads.
 */
#include "ScriptedSystem.h"
#include "CmIpcFrame.h"
#include "Layer3Messages.h"
#include "LinkValues.h"
#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CScriptedSystem, CServerThread)

BEGIN_MESSAGE_MAP(CScriptedSystem, CServerThread)
    ON_THREAD_MESSAGE(WM_TRANSPORT_OPEN, OnOpen)
    ON_THREAD_MESSAGE(WM_TRANSPORT_SEND, OnSend)
    ON_THREAD_MESSAGE(WM_TRANSPORT_CLOSE, OnClose)
    ON_THREAD_MESSAGE(WM_APP + 1, OnRelease)
    ON_THREAD_MESSAGE(WM_APP + 2, OnCall)
END_MESSAGE_MAP()

namespace {
volatile bool g_holdOpens = false;
volatile DWORD g_threads[2] = {0, 0};
}  // namespace

CWinThread* CScriptedSystem::Start(int type, DWORD layer3Thread)
{
    // Created suspended so that m_layer3, m_type and the id in g_threads are set before the thread
    // handles its first message.
    CScriptedSystem* thread = static_cast<CScriptedSystem*>(
        AfxBeginThread(RUNTIME_CLASS(CScriptedSystem), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    thread->m_layer3 = layer3Thread;
    thread->m_type = type;
    g_threads[type] = thread->m_nThreadID;
    thread->ResumeThread();
    return thread;
}

CWinThread* CScriptedSystem::Create(int type, DWORD layer3Thread)
{
    return type == 0 ? Start(type, layer3Thread) : nullptr;
}

CWinThread* CScriptedSystem::CreateWithIsdn(int type, DWORD layer3Thread)
{
    // Posted before the thread starts, so layer 3 has the driver's status queued ahead of anything
    // the new transport posts.
    if (type == 1)
        ::PostThreadMessage(layer3Thread, WM_L3_CAPI_STATUS, TRANSPORT_DRIVER_LOADED, 0);
    return type == 0 || type == 1 ? Start(type, layer3Thread) : nullptr;
}

void CScriptedSystem::HoldOpens(bool hold) { g_holdOpens = hold; }

void CScriptedSystem::ReleaseOpens()
{
    // The flag is cleared before the posts, so an open handled after the release message sees
    // false and is answered at once. In the other order such an open could still be held with no
    // release left to come.
    g_holdOpens = false;
    for (DWORD thread : g_threads)
        ::PostThreadMessage(thread, WM_APP + 1, 0, 0);
}

// In waiting mode the open of the ISDN link is answered with listening only; this call is what
// later brings WM_L3_TRANSPORT_UP.
void CScriptedSystem::PlaceCall() { ::PostThreadMessage(g_threads[1], WM_APP + 2, 0, 0); }

// Layer 3 waits for its transports at exit: the quit is confirmed.
int CScriptedSystem::ExitInstance()
{
    SignalQuitDone();
    return CWinThread::ExitInstance();
}

void CScriptedSystem::Reply(unsigned primitive, unsigned channel, const BYTE* data, int n)
{
    CByteArray* frame = new CByteArray;
    CCmIpcFrame::Build(*frame, primitive, channel, data, n);
    ::PostThreadMessage(m_layer3, WM_L3_FRAME_RECEIVED, WM_L3_FRAME_RECEIVED, reinterpret_cast<LPARAM>(frame));
}

void CScriptedSystem::OnOpen(WPARAM, LPARAM)
{
    m_openPending = true;
    if (!g_holdOpens)
        AnswerOpen();
}

// An ISDN link in waiting mode listens for the system's call; any other opens.
void CScriptedSystem::AnswerOpen()
{
    m_openPending = false;
    UINT answer = m_type == 1 && g_callWaitMode == 1 ? WM_L3_LISTENING : WM_L3_TRANSPORT_UP;
    ::PostThreadMessage(m_layer3, answer, answer, 0);
}

void CScriptedSystem::OnRelease(WPARAM, LPARAM)
{
    // A release with no held open does nothing, so an open that was already answered is not
    // answered twice.
    if (m_openPending)
        AnswerOpen();
}

void CScriptedSystem::OnCall(WPARAM, LPARAM)
{
    ::PostThreadMessage(m_layer3, WM_L3_TRANSPORT_UP, WM_L3_TRANSPORT_UP, 0);
}

void CScriptedSystem::OnSend(WPARAM, LPARAM buffer)
{
    CByteArray frame;
    // The frame is copied before WM_L3_SEND_DONE is posted, because layer 3 may reuse its buffer
    // from then on while the replies below still read the data.
    frame.Copy(*reinterpret_cast<CByteArray*>(buffer));
    ::PostThreadMessage(m_layer3, WM_L3_SEND_DONE, WM_L3_SEND_DONE, 0);
    unsigned channel = CCmIpcFrame::Channel(frame);
    const BYTE* data = frame.GetData() + CCmIpcFrame::HeaderSize;
    int n = int(CCmIpcFrame::Length(frame));
    switch (CCmIpcFrame::Primitive(frame)) {
    case PrimVersion: {
        const BYTE version[4] = {1, 0, 5, 0};
        Reply(PrimVersion, CCmIpcFrame::LinkChannel, version, 4);
        break;
    }
    case PrimOpenChannel: {
        // An open of channel 3 is acknowledged with 34 12 03 00: a fixed pair, then the low byte
        // of the channel.
        const BYTE words[4] = {0x34, 0x12, BYTE(channel), 0};
        Reply(PrimOpenChannelAck, channel, words, 4);
        break;
    }
    case PrimCloseChannel:
        Reply(PrimCloseChannelAck, channel, nullptr, 0);
        break;
    case PrimData: {
        // Data 01 02 03 comes back as 03 02 01, so a test can tell the answer from its own bytes.
        std::vector<BYTE> reversed(data, data + n);
        std::reverse(reversed.begin(), reversed.end());
        Reply(PrimData, channel, reversed.data(), n);
        break;
    }
    default:
        break;
    }
}

void CScriptedSystem::OnClose(WPARAM, LPARAM)
{
    // Closing drops an open that is still held; otherwise a later ReleaseOpens would report the
    // closed link as up or listening.
    m_openPending = false;
    ::PostThreadMessage(m_layer3, WM_L3_TRANSPORT_CLOSED, WM_L3_TRANSPORT_CLOSED, 0);
}
