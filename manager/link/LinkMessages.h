// Thread messages between the configuration cache (CUdbh), the link thread
// (CMsgTransHdl, or the demonstration thread CMsgTransHdlVirtual) and the backup
// thread (CDatabaseBackup).
//
// Every message is posted with PostThreadMessage. A parameter described as "heap"
// points to an object made with plain `new` by the sender; the receiver owns it from
// the moment the post succeeds and deletes it once handled (a receiver that only
// relays a notice to the user-interface thread passes the ownership on). The sender
// keeps no pointer to it. Messages without parameters are posted with 0, 0.
//
// "Heap word": a `new DWORD` holding one byte of the telephone system's answer
// (0..255); the receiver reads its low byte. "Heap byte": a `new BYTE`.
// Use MakeLinkHeapWord/TakeLinkHeapWord and MakeLinkHeapByte/TakeLinkHeapByte below.
//
// The numbers 0xC00 to 0xC03 are reused by the socket transport threads for their
// own commands; those are not part of this family.
#pragma once
#include <windows.h>

class CString;
class CByteArray;
class CPbxParams;
class CPbxDataTypeSet;
class CMsgPbxIUsrIImport;
class CMsgUsrIPbxIImportRowArray;
class CMsgUsrIPbxIImportExArray;
class CMsgUsrIPbxIImportExRow;
class CMsgUsrIPbxIExport;
class CMsgPbxIStoInterfaceArray;

// ---------------------------------------------------------------------------
// Requests to the link thread (the demonstration thread answers a subset).
// ---------------------------------------------------------------------------

// wParam: heap CString* with the password (copied and deleted by the link). lParam 0.
constexpr UINT WM_LINK_LOGIN = 0xC00;
// From CUdbh (log-out) or the backup thread (end of a restore). No parameters.
constexpr UINT WM_LINK_LOGOUT = 0xC03;
// After WM_LINK_LOGIN_ACCEPTED. No parameters.
constexpr UINT WM_LINK_READ_PARAMS = 0xC06;
// wParam: heap BYTE* 0xFF (all types), sent as the request's data and deleted with it.
constexpr UINT WM_LINK_READ_TYPES = 0xC09;
// Link thread to itself: start the queued item read, which the handler takes from
// the thread's own slot. No parameters: a reset handled before this message frees
// the queued request, so its address must not travel in the queue.
constexpr UINT WM_LINK_READ_ITEMS_NEXT = 0xC0D;
// wParam: heap CMsgUsrIPbxIImportRowArray* (item ids); kept until answered, then deleted.
constexpr UINT WM_LINK_READ_ITEMS = 0xC0E;
// Link thread to itself: send the next waiting single-cell request. No parameters.
constexpr UINT WM_LINK_READ_CELLS_NEXT = 0xC12;
// wParam: heap CMsgUsrIPbxIImportExArray* (single cells); merged and deleted at once.
constexpr UINT WM_LINK_READ_CELLS = 0xC13;
// wParam: heap CMsgUsrIPbxIImportRowArray* (item ids); deleted when answered.
constexpr UINT WM_LINK_READ_FACTORY_VALUES = 0xC17;
// Link thread to itself: write the next item of the export. No parameters.
constexpr UINT WM_LINK_WRITE_NEXT = 0xC1A;
// wParam: heap CMsgUsrIPbxIExport*; kept until the last item is answered, then deleted.
constexpr UINT WM_LINK_WRITE_ITEMS = 0xC1B;
// No parameters.
constexpr UINT WM_LINK_FACTORY_RESET = 0xC20;
// Link thread to itself: drop all transactions. No parameters.
constexpr UINT WM_LINK_ABORT = 0xC24;
// Server mode on. No parameters.
constexpr UINT WM_LINK_GO_ONLINE = 0xC27;
// Server mode off, or refusing an indicated channel. No parameters.
constexpr UINT WM_LINK_GO_OFFLINE = 0xC2A;
// Backup thread. wParam: heap BYTE* 0xFF, sent as the request's data and deleted with it.
constexpr UINT WM_LINK_BACKUP_READ_SYSTEM = 0xC31;
// Backup thread. wParam: heap BYTE* 0xFF; the link deletes it.
constexpr UINT WM_LINK_BACKUP_READ_STATIONS = 0xC34;
// Backup thread. wParam: 1 more records follow, 0 last.
// lParam: heap CMsgPbxIStoInterfaceArray* (one stored record); deleted after encoding.
constexpr UINT WM_LINK_RESTORE_SYSTEM_RECORD = 0xC35;
// Backup thread. Parameters as WM_LINK_RESTORE_SYSTEM_RECORD.
constexpr UINT WM_LINK_RESTORE_STATION_RECORD = 0xC36;
// Backup thread: backup mode on, read the parameters. No parameters.
constexpr UINT WM_LINK_BACKUP_START = 0xC39;
// Backup thread. wParam: heap BYTE* 0xFF, sent as the request's data and deleted with it.
constexpr UINT WM_LINK_BACKUP_READ_TYPES = 0xC3C;
// Backup thread (restore of an older backup). wParam: heap CByteArray* of item
// numbers; copied and deleted by the link.
constexpr UINT WM_LINK_RESTORE_CONVERSION = 0xC40;
// Link thread to itself. wParam: the answer code '=' (61). lParam: the port-query byte.
constexpr UINT WM_LINK_PROBE_ANSWER = 0xC42;

// ---------------------------------------------------------------------------
// Notices from the link thread to CUdbh.
// ---------------------------------------------------------------------------

// No parameters.
constexpr UINT WM_LINK_LOGIN_ACCEPTED = 0xC01;
// wParam: heap BYTE* reason code (see ELinkLoginRefusal).
// lParam: heap BYTE* with the server's refusal argument when the channel was refused,
// else 0.
constexpr UINT WM_LINK_LOGIN_REFUSED = 0xC02;
// No parameters.
constexpr UINT WM_LINK_LOGGED_OUT = 0xC04;
// wParam: heap word, the reason byte. lParam 0.
constexpr UINT WM_LINK_LOGOUT_REFUSED = 0xC05;
// wParam: CPbxParams* built for this answer; the receiver takes ownership. lParam 0.
constexpr UINT WM_LINK_SYSTEM_PARAMS = 0xC08;
// wParam: heap CPbxDataTypeSet* holding one batch of data types. lParam 0.
constexpr UINT WM_LINK_DATA_TYPE = 0xC0B;
// No parameters.
constexpr UINT WM_LINK_DATA_TYPES_END = 0xC0C;
// wParam: heap word (data byte 0). lParam: heap word (data byte 1).
constexpr UINT WM_LINK_ITEM_ERROR = 0xC0F;
// wParam: heap CMsgPbxIUsrIImport* with the rows of one item (three items for the
// answer that stands for items 27, 28 and 29). lParam 0.
constexpr UINT WM_LINK_ITEM_DATA = 0xC10;
// The read request queue ran empty. No parameters.
constexpr UINT WM_LINK_READ_ITEMS_DONE = 0xC11;
// The single-cell list ran empty. No parameters.
constexpr UINT WM_LINK_READ_CELLS_DONE = 0xC16;
// wParam: heap CMsgPbxIUsrIImport* with factory values. lParam 0.
constexpr UINT WM_LINK_ITEM_DATA_EX = 0xC18;
// wParam: heap word (data byte 0). lParam: heap word (data byte 1).
constexpr UINT WM_LINK_ITEM_ERROR_EX = 0xC19;
// wParam: heap word (item). lParam: heap word (cause).
constexpr UINT WM_LINK_ITEM_REJECTED = 0xC1C;
// wParam: heap word (status). lParam: heap CMsgUsrIPbxIImportExRow*, the cell to read back.
constexpr UINT WM_LINK_ITEM_VALUE = 0xC1D;
// No parameters.
constexpr UINT WM_LINK_ITEM_ACCEPTED = 0xC1E;
// wParam: 0 when every item of the export was sent; 1 when an item could not be
// sent (WM_LINK_WRITE_ITEM_UNSENT came before): the changes must then be kept.
constexpr UINT WM_LINK_WRITE_DONE = 0xC1F;
// wParam: ELinkTimeoutCause (0 no answer in time; 1 an answer that could not be read
// was refused). lParam: for cause 1 the data code of the refused answer, else 0.
// Either way the exchange has failed and the channel is closed when a log-in had started.
constexpr UINT WM_LINK_TIMEOUT = 0xC23;
// No parameters.
constexpr UINT WM_LINK_CONNECTION_LOST = 0xC25;
// wParam: heap word (the server's reason byte). lParam: 0xC29.
constexpr UINT WM_LINK_CALL_REFUSED = 0xC29;
// No parameters.
constexpr UINT WM_LINK_CALL_RELEASED = 0xC2B;
// wParam: heap word (the server's reason byte). lParam: 0xC2C.
constexpr UINT WM_LINK_RELEASE_REFUSED = 0xC2C;
// No parameters.
constexpr UINT WM_LINK_CHANNEL_INDICATED = 0xC2D;
// No parameters.
constexpr UINT WM_LINK_CHANNEL_CLOSED = 0xC2E;
// No parameters.
constexpr UINT WM_LINK_CHANNEL_CLOSE_ACK = 0xC2F;

// Notices that CUdbh handles but no thread of the system posts.
constexpr UINT WM_LINK_NOTICE_C07 = 0xC07;
constexpr UINT WM_LINK_NOTICE_C14 = 0xC14;
constexpr UINT WM_LINK_NOTICE_C21 = 0xC21;
constexpr UINT WM_LINK_NOTICE_C22 = 0xC22;
constexpr UINT WM_LINK_NOTICE_C26 = 0xC26;

// ---------------------------------------------------------------------------
// Backup results from the link thread to the registered backup thread.
// ---------------------------------------------------------------------------

// wParam: the record's trailing flag (ELinkSectionFlag).
// lParam: heap CMsgPbxIStoInterfaceArray*.
constexpr UINT WM_BACKUP_SECTION_RECORD = 0xC32;
// No parameters.
constexpr UINT WM_BACKUP_SECTION_END = 0xC33;
// wParam: heap word (item). lParam: heap word (cause).
constexpr UINT WM_BACKUP_RESTORE_ITEM_FAILED = 0xC37;
// No parameters.
constexpr UINT WM_BACKUP_RESTORE_NEXT = 0xC38;
// wParam: CPbxParams*, owned and deleted by the backup thread. lParam 0.
constexpr UINT WM_BACKUP_SYSTEM_PARAMS = 0xC3B;
// wParam: the descriptor's continuation byte. lParam: heap descriptor
// (CBasicDataTypeInterface, CHybridDataTypeInterface, CAliasDataTypeInterface or
// CRestrictDataTypeInterface).
constexpr UINT WM_BACKUP_DATA_TYPE = 0xC3E;
// No parameters.
constexpr UINT WM_BACKUP_SECTION_START = 0xC3F;
// No parameters.
constexpr UINT WM_BACKUP_CONVERSION_DONE = 0xC41;

// An item of an export could not be sent and was left out of the write; the user
// must be told, and the changes are kept (WM_LINK_WRITE_DONE follows with wParam 1).
// wParam: the item. lParam: the cause: 1 the item does not fit in one message, 2 a
// value does not fit its cell (a number too large, or a text in a numeric cell). Plain values, nothing to free.
constexpr UINT WM_LINK_WRITE_ITEM_UNSENT = 0xC43;

// The running backup or restore step failed; the backup thread ends the run with an
// error. wParam: ELinkBackupFailure. lParam: the item concerned (a read error), else
// 0. Plain values, nothing to free. A record that does not fit one message is not a
// failure of the run: it is answered with WM_BACKUP_RESTORE_ITEM_FAILED and the
// cause LINK_RESTORE_CAUSE_TOO_LARGE, and the restore goes on.
constexpr UINT WM_BACKUP_FAILED = 0xC44;

// The first and the last number of the family.
constexpr UINT WM_LINK_FIRST = 0xC00;
constexpr UINT WM_LINK_LAST = 0xC42;

// Reason codes of WM_LINK_LOGIN_REFUSED (wParam, one heap byte).
// 1..12 are the telephone system's own reason bytes.
enum ELinkLoginRefusal : BYTE {
    LINK_REFUSED_WRONG_PASSWORD = 1,
    LINK_REFUSED_ADMINISTRATION_BUSY = 2,  // also: the server's first slot is taken
    LINK_REFUSED_LAST_SYSTEM_REASON = 12,  // the system's own reasons are 1..12; others arrive as 0
    LINK_REFUSED_CHANNEL = 13,             // lParam: server argument byte, or 0 when the connection closed
    LINK_REFUSED_NO_CONNECTION = 14,
    LINK_REFUSED_MANAGER_TOO_OLD = 16,
    LINK_REFUSED_INCOMPATIBLE = 17,
    LINK_REFUSED_MANAGER_TOO_NEW = 18,
};

// Server argument bytes that may come with LINK_REFUSED_CHANNEL.
enum ELinkChannelRefusal : BYTE {
    LINK_CHANNEL_SWITCH_UNAVAILABLE = 30,
    LINK_CHANNEL_TOO_MANY_APPLICATIONS = 31,
    LINK_CHANNEL_NO_SWITCH_COMMUNICATION = 32,
};

// wParam of WM_LINK_TIMEOUT.
enum ELinkTimeoutCause : BYTE {
    LINK_TIMEOUT_NO_ANSWER = 0,
    LINK_TIMEOUT_ANSWER_REFUSED = 1,  // an answer too short, or longer than a message can be
};

// wParam of WM_BACKUP_FAILED.
enum ELinkBackupFailure : BYTE {
    LINK_BACKUP_TIMEOUT = 1,          // the telephone system did not answer in time
    LINK_BACKUP_READ_ERROR = 2,       // the system could not read an item (lParam: the item)
    LINK_BACKUP_CONNECTION_LOST = 3,  // the connection closed, or the link was reset
    LINK_BACKUP_ANSWER_REFUSED = 4,   // an answer that could not be read
};

// Cause of WM_BACKUP_RESTORE_ITEM_FAILED given by the link itself (the telephone
// system's causes are below it): the stored record does not fit one data message
// and was not sent.
constexpr BYTE LINK_RESTORE_CAUSE_TOO_LARGE = 0xFF;

// wParam of WM_BACKUP_SECTION_RECORD.
enum ELinkSectionFlag : BYTE {
    LINK_SECTION_LAST = 0,
    LINK_SECTION_MORE_ITEMS = 1,
    LINK_SECTION_MORE_ROWS = 2,
};

// Heap words and heap bytes: single answer bytes carried as heap objects.
inline WPARAM MakeLinkHeapWord(BYTE value) { return reinterpret_cast<WPARAM>(new DWORD(value)); }
inline WPARAM MakeLinkHeapByte(BYTE value) { return reinterpret_cast<WPARAM>(new BYTE(value)); }

// Reads the low byte of a heap word and frees it; 0 for a null parameter.
inline BYTE TakeLinkHeapWord(UINT_PTR parameter)
{
    DWORD* word = reinterpret_cast<DWORD*>(parameter);
    if (!word)
        return 0;
    BYTE value = static_cast<BYTE>(*word & 0xFF);
    delete word;
    return value;
}

// Reads a heap byte and frees it; 0 for a null parameter.
inline BYTE TakeLinkHeapByte(UINT_PTR parameter)
{
    BYTE* byte = reinterpret_cast<BYTE*>(parameter);
    if (!byte)
        return 0;
    BYTE value = *byte;
    delete byte;
    return value;
}
