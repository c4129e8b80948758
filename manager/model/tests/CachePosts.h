// Reads what the cache posted to the link and user-interface threads, takes the
// payloads over (as those threads would) and describes them for the tests.
#pragma once
#include "Udbh.h"
#include "LinkMessages.h"
#include <string>
#include <vector>

// The equality operator lets a test compare whole vectors of cells at once.
struct CPostedCell {
    CTI_CFG_ID item;
    long row;
    long column;
    bool operator==(const CPostedCell& o) const { return item == o.item && row == o.row && column == o.column; }
};

// One row of a write request, its value reduced to a number by NumberOf.
struct CPostedExportRow {
    CTI_CFG_ID item;
    long row;
    long column;
    long value;
};

// A flat record for every kind of message. Fields that do not apply keep their defaults, so a test
// should look at message, and for notices at kind, before the rest.
struct CPosted {
    UINT message = 0;         // a link request, or WM_UDBH_NOTIFY
    WPARAM kind = 0;          // notices: the kind
    UINT notice = 0;          // notices: block.message
    WPARAM wParam = 0;        // notices: block.wParam (freed payloads read as 0)
    LPARAM lParam = 0;
    std::vector<int> hintTypes;
    std::vector<CPostedCell> cells;   // hint cells, or single-cell requests
    // -1 stays when the message is not a hint, which keeps it distinct from the 0 that a hint can
    // carry.
    int enable = -1;
    int busy = -1;
    std::vector<CTI_CFG_ID> items;    // read requests
    std::vector<std::vector<CPostedExportRow>> exportElements;
    // Runs parallel to exportElements: grouped[i] belongs to exportElements[i].
    std::vector<DWORD> grouped;
    std::string text;                 // the log-in password

    // A hint can carry several types, and one match is enough. Other messages leave hintTypes
    // empty and give false.
    bool IsHint(int type) const
    {
        for (int t : hintTypes)
            if (t == type)
                return true;
        return false;
    }
    // Hints and relays share WM_UDBH_NOTIFY, so the kind has to match before the notice number
    // means anything.
    bool IsRelay(UINT number) const { return message == WM_UDBH_NOTIFY && kind == UdbhNoticeRelay && notice == number; }
};

// Only VT_I4 is read; an empty variant or one of another type gives -999. Test values should avoid
// that number, since it could not be told apart.
inline long NumberOf(const VARIANT& value) { return value.vt == VT_I4 ? value.lVal : -999; }

// Takes the payload of one posted message over and describes it. The block of a
// notice is answered through the cache (follow-up) when udbh is given, else freed.
inline CPosted DescribePost(const MSG& msg, CUdbh* udbh)
{
    // Everything kept is copied into post before its payload is freed. A message must be described
    // only once, because a second call would read freed memory.
    CPosted post;
    post.message = msg.message;
    switch (msg.message) {
    case WM_UDBH_NOTIFY: {
        // A notice is wrapped twice: the outer wParam holds the kind, and the outer lParam points
        // to a block with the inner message and its parameters.
        MSG* block = reinterpret_cast<MSG*>(msg.lParam);
        post.kind = msg.wParam;
        post.notice = block->message;
        post.wParam = block->wParam;
        post.lParam = block->lParam;
        if (post.kind == UdbhNoticeHint) {
            CStdViewUpdateHint* hint = reinterpret_cast<CStdViewUpdateHint*>(block->lParam);
            for (int i = 0; i < hint->m_types.GetCount(); ++i)
                post.hintTypes.push_back(static_cast<int>(hint->m_types.GetAt(i)));
            for (int i = 0; i < hint->m_items.GetSize(); ++i) {
                const CPbxCfgItemInfo& cell = hint->m_items.GetData()[i];
                post.cells.push_back({cell.m_item, cell.m_row, cell.m_column});
            }
            post.enable = hint->m_enable;
            post.busy = hint->m_busy;
            delete hint;
        } else if (post.kind == UdbhNoticeRelay) {
            // Which parameters own heap memory depends on the notice. The returned values are
            // dropped; the calls serve to take the memory over so that it does not leak.
            switch (post.notice) {
            case WM_LINK_ITEM_ERROR:
            case WM_LINK_ITEM_ERROR_EX:
                TakeLinkHeapWord(block->wParam);
                TakeLinkHeapWord(block->lParam);
                break;
            case WM_LINK_ITEM_REJECTED:
                TakeLinkHeapWord(block->lParam);
                break;
            case WM_LINK_LOGIN_REFUSED:
                TakeLinkHeapByte(block->wParam);
                TakeLinkHeapByte(block->lParam);
                break;
            case WM_LINK_ITEM_VALUE:
            case WM_LINK_LOGOUT_REFUSED:
            case WM_LINK_CALL_REFUSED:
            case WM_LINK_RELEASE_REFUSED:
                TakeLinkHeapWord(block->wParam);
                break;
            default:
                break;
            }
        }
        if (udbh)
            udbh->Acknowledge(msg.wParam, msg.lParam);  // the follow-up frees the block
        else {
            // Without a cache no one else consumes the import of an item-data notice, so it is
            // deleted here, before the block that holds its pointer.
            if (post.kind == UdbhNoticeRelay && post.notice == WM_LINK_ITEM_DATA)
                delete reinterpret_cast<CMsgPbxIUsrIImport*>(block->wParam);
            delete block;
        }
        break;
    }
    case WM_LINK_READ_ITEMS:
    case WM_LINK_READ_FACTORY_VALUES: {
        CMsgUsrIPbxIImportRowArray* rows = reinterpret_cast<CMsgUsrIPbxIImportRowArray*>(msg.wParam);
        for (int i = 0; i < rows->GetSize(); ++i)
            post.items.push_back(rows->GetData()[i].m_item);
        delete rows;
        break;
    }
    // Fills the same cells vector as a hint does; message tells the two apart.
    case WM_LINK_READ_CELLS: {
        CMsgUsrIPbxIImportExArray* cells = reinterpret_cast<CMsgUsrIPbxIImportExArray*>(msg.wParam);
        for (int i = 0; i < cells->GetSize(); ++i) {
            const CMsgUsrIPbxIImportExRow& cell = cells->GetData()[i];
            post.cells.push_back({cell.m_item, static_cast<long>(cell.m_row), static_cast<long>(cell.m_column)});
        }
        delete cells;
        break;
    }
    case WM_LINK_WRITE_ITEMS: {
        CMsgUsrIPbxIExport* message = reinterpret_cast<CMsgUsrIPbxIExport*>(msg.wParam);
        // Each element becomes one vector of rows: a message with elements of 3 and 1 rows gives
        // two vectors of those sizes and two grouped values.
        for (int e = 0; e < message->GetSize(); ++e) {
            const CMsgUsrIPbxIExportItemRowArray& element = message->GetData()[e];
            std::vector<CPostedExportRow> rows;
            for (int r = 0; r < element.GetSize(); ++r) {
                const CMsgUsrIPbxIExportItemRow& row = element.GetData()[r];
                rows.push_back({row.m_item, static_cast<long>(row.m_row), static_cast<long>(row.m_column),
                                NumberOf(row.m_value)});
            }
            post.exportElements.push_back(rows);
            post.grouped.push_back(element.m_grouped);
        }
        delete message;
        break;
    }
    case WM_LINK_LOGIN: {
        CString* password = reinterpret_cast<CString*>(msg.wParam);
        post.text = static_cast<const char*>(*password);
        delete password;
        break;
    }
    // The bytes are freed without being recorded, so a test sees only that the request was made.
    case WM_LINK_READ_TYPES:
        delete reinterpret_cast<BYTE*>(msg.wParam);
        break;
    // This payload travels in lParam, as RequestData posts it, whereas the link requests above
    // carry theirs in wParam.
    case WM_UDBH_IMPORT_ROWS:
        delete reinterpret_cast<CMsgUsrIPbxIImportRowArray*>(msg.lParam);
        break;
    // The raw parameters are kept and nothing is freed. A message that owns heap memory needs its
    // own case, or its payload leaks.
    default:
        post.wParam = msg.wParam;
        post.lParam = msg.lParam;
        break;
    }
    return post;
}

// An import of one item with the given cells (row, column, number).
inline CMsgPbxIUsrIImport* MakeImport(CTI_CFG_ID item, CTI_CFG_DATA_TYPE rowType, CTI_CFG_DATA_TYPE valueType,
                                      const std::vector<std::vector<long>>& cells)
{
    // The caller owns the result. StoreItems takes it by reference and does not delete it.
    CMsgPbxIUsrIImport* import = new CMsgPbxIUsrIImport;
    CMsgPbxIUsrIImportRowArray rows;
    rows.m_item = item;
    rows.m_rowDataType = rowType;
    rows.m_columnDataType = rowType;
    rows.m_valueDataType = valueType;
    rows.m_attribute = 4;
    // Each inner vector must hold at least three numbers, as the indexes are not checked. {2, 1,
    // 7} becomes row 2, column 1 with the value 7, stored as VT_I4, the type that NumberOf reads.
    for (const auto& c : cells) {
        CMsgPbxIUsrIImportRow row(static_cast<DWORD>(c[0]), static_cast<DWORD>(c[1]), COleVariant(c[2]));
        rows.Add(row);
    }
    import->Add(rows);
    return import;
}
