// CLinkRequest: the block a thread hands to the socket thread with a command and
// then waits on (a send, a connect, a send that waits for its reply).
//
// The block lives on the heap and is shared by the sender and the socket thread;
// each holds one reference and the last release frees it. A sender that stops
// waiting simply releases its reference: a command still queued, or a reply that
// comes late, then writes into a block that is still alive and nobody reads, and
// the reply copy is freed with the block.
#pragma once
#include <windows.h>

class CLinkRequest {
public:
    // A new block with two references: the sender's and the socket thread's. The
    // block keeps its own copy of the nLength bytes at pData.
    static CLinkRequest* Create(const void* pData, DWORD nLength, DWORD nResult);

    void AddRef() { ::InterlockedIncrement(&m_nRefs); }
    void Release();

    // Socket thread: the command is done with this result; wakes the sender.
    void Complete(DWORD nResult);
    // Socket thread: the reply to a send-and-wait arrived; a heap copy is kept.
    void CompleteWithReply(const BYTE* pReply, DWORD nLength);

    // Sender: waits for completion; false when the time ran out.
    bool Wait(DWORD nMilliseconds) const { return ::WaitForSingleObject(m_hEvent, nMilliseconds) == WAIT_OBJECT_0; }

    const BYTE* GetData() const { return m_pData; }
    DWORD GetLength() const { return m_nLength; }
    void SetLength(DWORD n) { m_nLength = n; }
    DWORD GetResult() const { return m_nResult; }
    void SetResult(DWORD n) { m_nResult = n; }
    // Sender: takes the reply over (a heap block to free with delete[]).
    BYTE* TakeReply(DWORD* pLength);

private:
    CLinkRequest(const void* pData, DWORD nLength, DWORD nResult);
    ~CLinkRequest();
    CLinkRequest(const CLinkRequest&) = delete;
    CLinkRequest& operator=(const CLinkRequest&) = delete;

    BYTE* m_pData;
    DWORD m_nLength;
    HANDLE m_hEvent;
    volatile DWORD m_nResult;
    BYTE* m_pReply;
    DWORD m_nReplyLength;
    volatile LONG m_nRefs;
};
