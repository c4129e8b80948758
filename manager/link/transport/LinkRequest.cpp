/*
 * Implements the reference-counted block through which a sender learns the outcome of a
 * socket-thread command. Result and reply are stored before the event is set, so a sender whose
 * Wait succeeded can read them.
 */
#include "LinkRequest.h"
#include <cstring>

CLinkRequest* CLinkRequest::Create(const void* pData, DWORD nLength, DWORD nResult) {
    return new CLinkRequest(pData, nLength, nResult);
}

// The event is manual-reset and starts unset, so a Wait that begins after Complete still returns
// at once.
CLinkRequest::CLinkRequest(const void* pData, DWORD nLength, DWORD nResult)
    : m_pData(new BYTE[nLength > 0 ? nLength : 1]), m_nLength(nLength), m_hEvent(::CreateEvent(NULL, TRUE, FALSE, NULL)), m_nResult(nResult),
      m_pReply(NULL), m_nReplyLength(0), m_nRefs(2) {
    if (nLength > 0 && pData != NULL)
        std::memcpy(m_pData, pData, nLength);
}

CLinkRequest::~CLinkRequest() {
    delete[] m_pData;
    delete[] m_pReply;
    if (m_hEvent != NULL)
        ::CloseHandle(m_hEvent);
}

void CLinkRequest::Release() {
    if (::InterlockedDecrement(&m_nRefs) == 0)
        delete this;
}

void CLinkRequest::Complete(DWORD nResult) {
    m_nResult = nResult;
    ::SetEvent(m_hEvent);
}

void CLinkRequest::CompleteWithReply(const BYTE* pReply, DWORD nLength) {
    delete[] m_pReply;
    m_pReply = new BYTE[nLength > 0 ? nLength : 1];
    if (nLength > 0)
        std::memcpy(m_pReply, pReply, nLength);
    m_nReplyLength = nLength;
    Complete(1);
}

// Ownership moves to the caller; without a reply, or on a second call, this gives NULL and length
// 0.
BYTE* CLinkRequest::TakeReply(DWORD* pLength) {
    BYTE* reply = m_pReply;
    if (pLength != NULL)
        *pLength = m_nReplyLength;
    m_pReply = NULL;
    m_nReplyLength = 0;
    return reply;
}
