#include "ScriptedSystem.h"
#include "CmIpcFrame.h"
#include "Layer3Messages.h"
#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CScriptedSystem, CWinThread)

BEGIN_MESSAGE_MAP(CScriptedSystem, CWinThread)
    ON_THREAD_MESSAGE(WM_TRANSPORT_OPEN, OnOpen)
    ON_THREAD_MESSAGE(WM_TRANSPORT_SEND, OnSend)
    ON_THREAD_MESSAGE(WM_TRANSPORT_CLOSE, OnClose)
END_MESSAGE_MAP()

CWinThread* CScriptedSystem::Create(int type, DWORD layer3Thread)
{
    if (type != 0)
        return nullptr;
    CScriptedSystem* thread = static_cast<CScriptedSystem*>(
        AfxBeginThread(RUNTIME_CLASS(CScriptedSystem), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    thread->m_layer3 = layer3Thread;
    thread->ResumeThread();
    return thread;
}

BOOL CScriptedSystem::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == NULL && pMsg->message == WM_QUIT && pMsg->lParam)
        SetEvent(reinterpret_cast<HANDLE>(pMsg->lParam));
    return CWinThread::PreTranslateMessage(pMsg);
}

void CScriptedSystem::Reply(unsigned primitive, unsigned channel, const BYTE* data, int n)
{
    CByteArray* frame = new CByteArray;
    CCmIpcFrame::Build(*frame, primitive, channel, data, n);
    ::PostThreadMessage(m_layer3, WM_L3_FRAME_RECEIVED, WM_L3_FRAME_RECEIVED, reinterpret_cast<LPARAM>(frame));
}

void CScriptedSystem::OnOpen(WPARAM, LPARAM)
{
    ::PostThreadMessage(m_layer3, WM_L3_TRANSPORT_UP, WM_L3_TRANSPORT_UP, 0);
}

void CScriptedSystem::OnSend(WPARAM, LPARAM buffer)
{
    CByteArray frame;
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
        const BYTE words[4] = {0x34, 0x12, BYTE(channel), 0};
        Reply(PrimOpenChannelAck, channel, words, 4);
        break;
    }
    case PrimCloseChannel:
        Reply(PrimCloseChannelAck, channel, nullptr, 0);
        break;
    case PrimData: {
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
    ::PostThreadMessage(m_layer3, WM_L3_TRANSPORT_CLOSED, WM_L3_TRANSPORT_CLOSED, 0);
}
