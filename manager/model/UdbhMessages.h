// The cache thread's own messages with the user-interface thread.
#pragma once
#include <windows.h>

// To the user-interface thread: wParam the notice kind (EUdbhNoticeKind), lParam a heap
// MSG block (message, wParam, lParam). The receiver answers once with
// CUdbh::Acknowledge(kind, block); the cache frees the block.
constexpr UINT WM_UDBH_NOTIFY = 0x83E9;
// To the cache thread: the acknowledgement of a notice (same two words).
constexpr UINT WM_UDBH_NOTIFY_DONE = 0x480;
// To the cache thread: lParam a heap CMsgUsrIPbxIImportRowArray (the views' requests).
constexpr UINT WM_UDBH_IMPORT_ROWS = 0x481;
// To the cache thread: the user-interface thread has handled its messages after asking
// for items; the demonstration system's reads go out now (CUdbh::OnRequesterIdle).
constexpr UINT WM_UDBH_SEND_READS = 0x482;
// Internal notice (kind 2): the data types are complete.
constexpr UINT WM_UDBH_TYPES_READY = 0x8073;

enum EUdbhNoticeKind {
    UdbhNoticeRelay = 0,  // a link notice passed on
    UdbhNoticeHint = 1,   // block.lParam: heap CStdViewUpdateHint*, owned by the receiver
    UdbhNoticeInternal = 2,
};
