/*
 * Picks the simulated or the real link thread class once, at construction; each later cast depends
 * on that same choice. If the thread could not be created, Bind does nothing and End answers true.
 */
#include "CoreLink.h"
#include "CoreThreadEnd.h"

#include <MsgTransHdl.h>
#include <MsgTransHdlVirtual.h>
#include <Udbh.h>

CoreLink::CoreLink(bool demonstration, DWORD replyTimeoutMs) : m_demonstration(demonstration)
{
    CRuntimeClass* threadClass = demonstration ? RUNTIME_CLASS(CMsgTransHdlVirtual) : RUNTIME_CLASS(CMsgTransHdl);
    m_thread = AfxBeginThread(threadClass, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!m_thread)
        return;
    // Keeps the object alive after its thread ends, so that the destructor's delete is the one
    // that frees it.
    m_thread->m_bAutoDelete = FALSE;
    if (!demonstration && replyTimeoutMs)
        static_cast<CMsgTransHdl*>(m_thread)->SetReplyTimeout(replyTimeoutMs);
}

CoreLink::~CoreLink()
{
    End();
    delete m_thread;
}

bool CoreLink::End()
{
    if (!m_thread || m_ended)
        return true;
    m_ended = true;
    return EndCoreThread(m_thread, 30000, "link");
}

void CoreLink::Bind(CUdbh* cache)
{
    if (!m_thread)
        return;
    if (m_demonstration)
        static_cast<CMsgTransHdlVirtual*>(m_thread)->SetUdbh(cache);
    else
        static_cast<CMsgTransHdl*>(m_thread)->SetUdbh(cache);
    m_thread->ResumeThread();
}
