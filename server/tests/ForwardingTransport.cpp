/*
 * Passes layer 3's thread messages to the thread in g_testThread without acting on them:
 * PreTranslateMessage catches them before they are dispatched, and ExitInstance confirms the quit.
 */
#include "ForwardingTransport.h"
#include "Layer3Messages.h"

IMPLEMENT_DYNCREATE(CForwardingTransport, CServerThread)

namespace {
volatile DWORD g_testThread = 0;
}

void CForwardingTransport::SetTestThread(DWORD thread) { g_testThread = thread; }

CWinThread* CForwardingTransport::Create(int, DWORD)
{
    return AfxBeginThread(RUNTIME_CLASS(CForwardingTransport));
}

int CForwardingTransport::ExitInstance()
{
    SignalQuitDone();
    return CWinThread::ExitInstance();
}

BOOL CForwardingTransport::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd != NULL)
        return CWinThread::PreTranslateMessage(pMsg);
    LPARAM lParam = pMsg->lParam;
    if (pMsg->message == WM_TRANSPORT_SEND) {
        // Layer 3 may reuse its buffer once the test answers; the copy outlives that.
        CByteArray* copy = new CByteArray;
        copy->Copy(*reinterpret_cast<const CByteArray*>(pMsg->lParam));
        lParam = reinterpret_cast<LPARAM>(copy);
    }
    ::PostThreadMessage(g_testThread, pMsg->message, pMsg->wParam, lParam);
    // TRUE ends the handling here, so layer 3 gets no answer to the message until the test thread
    // posts one.
    return TRUE;
}
