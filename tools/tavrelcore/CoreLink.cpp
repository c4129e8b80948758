#include "CoreLink.h"

#include <MsgTransHdl.h>
#include <MsgTransHdlVirtual.h>
#include <Udbh.h>

CoreLink::CoreLink(bool demonstration, DWORD replyTimeoutMs) : m_demonstration(demonstration)
{
    CRuntimeClass* threadClass = demonstration ? RUNTIME_CLASS(CMsgTransHdlVirtual) : RUNTIME_CLASS(CMsgTransHdl);
    m_thread = AfxBeginThread(threadClass, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!m_thread)
        return;
    m_thread->m_bAutoDelete = FALSE;
    if (!demonstration && replyTimeoutMs)
        static_cast<CMsgTransHdl*>(m_thread)->SetReplyTimeout(replyTimeoutMs);
}

CoreLink::~CoreLink()
{
    if (!m_thread)
        return;
    if (!m_bound)
        m_thread->ResumeThread();  // a suspended thread could not take the quit
    m_thread->PostThreadMessage(WM_QUIT, 0, 0);
    ::WaitForSingleObject(m_thread->m_hThread, 30000);
    delete m_thread;
}

void CoreLink::Bind(CUdbh* cache)
{
    if (!m_thread)
        return;
    if (m_demonstration)
        static_cast<CMsgTransHdlVirtual*>(m_thread)->SetUdbh(cache);
    else
        static_cast<CMsgTransHdl*>(m_thread)->SetUdbh(cache);
    m_bound = true;
    m_thread->ResumeThread();
}
