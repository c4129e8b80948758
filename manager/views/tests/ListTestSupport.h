// A cache with items made up by the test, and a list control that reads them: the
// list's document services answer from the fixture instead of a document.
#pragma once
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "PbxRestrictDataType.h"
#include "PbxTextSource.h"
#include "StdFormInterfaceControl.h"
#include "StdFormInterfaceControlArray.h"
#include "StdListCtrl.h"
#include "StdViewUpdateHint.h"
#include "Udbh.h"
#include "UdbhMessages.h"
#include <map>
#include <string>
#include <vector>

// Texts "#<id>" unless the test names one.
class CListTestTexts : public IPbxTextSource {
public:
    // The constructor makes this object the text source and the destructor sets null, not whatever
    // source was set before, so the lives of two such objects must not overlap.
    CListTestTexts() { PbxSetTextSource(this); }
    ~CListTestTexts() { PbxSetTextSource(nullptr); }
    // An id the test has not named still succeeds: with no entry for 57 the text is "#57", so a
    // test can tell from the text which id was asked for.
    BOOL GetString(CString& text, UINT id) override
    {
        auto known = m_texts.find(id);
        if (known != m_texts.end())
            text = known->second.c_str();
        else
            text.Format("#%u", id);
        return TRUE;
    }
    std::map<UINT, std::string> m_texts;
};

inline COleVariant IntList(const std::vector<long>& values)
{
    // The lower bound is 0, so {4, 6} becomes elements 0 and 1; an empty vector gives an array
    // without elements, not an empty variant.
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(values.size()));
    for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i) {
        long v = values[i];
        SafeArrayPutElement(array, &i, &v);
    }
    VARIANT holder;
    VariantInit(&holder);
    V_VT(&holder) = VT_ARRAY | VT_I4;
    // The holder owns the array from here on. COleVariant copies it, so VariantClear must still
    // free this first one or each call would leak an array.
    V_ARRAY(&holder) = array;
    COleVariant value(holder);
    VariantClear(&holder);
    return value;
}

// The cache of the test thread: the test stores items in it directly.
class CListTestCache {
public:
    static const CTI_CFG_DATA_TYPE kRowType = 11;     // rows 0 .. kMaxRows - 1
    static const CTI_CFG_DATA_TYPE kTextType = 247;
    static const CTI_CFG_DATA_TYPE kNumberBase = 10;  // values 0..8, shown "0".."8"
    static const CTI_CFG_DATA_TYPE kFiveOfNine = 150; // 1, 3, 5, 7 left out
    static const int kMaxRows = 6000;

    CListTestCache()
    {
        // Peeking makes Windows create this thread's message queue; a message posted to a thread
        // that has none yet is lost. PM_NOREMOVE leaves waiting messages in place.
        MSG msg;
        PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
        // No thread is started: all three objects carry the test thread's id, so what is posted to
        // them by that id lands in the queue Drain reads.
        m_link.m_nThreadID = m_ui.m_nThreadID = m_udbh.m_nThreadID = GetCurrentThreadId();
        // The cache is a member, so MFC must not delete it as a thread object.
        m_udbh.m_bAutoDelete = FALSE;
        m_format.Init(&m_udbh);
        m_udbh.Init(&m_link, &m_ui, &m_format);
        const BYTE first = 0;
        CPbxDataTypeSet* types = m_format.GetDataTypeSet();
        types->AddPrimitiveType(kTextType, kTextType);
        types->AddBasicType(kRowType, 241, &first, 1, kMaxRows, true);
        types->AddBasicType(kNumberBase, 241, &first, 1, 9, true);
        // Leaving 1, 3, 5 and 7 out of the base's 0..8 keeps 0, 2, 4, 6 and 8. The base type is
        // added before this restriction of it.
        CPbxRestrictDataType five(kFiveOfNine, kNumberBase, 0, 3);
        for (int left : {1, 3, 5, 7})
            five.AddExcluded(left);
        types->AddRestrict(five);
        types->BuildItemTypes(nullptr);
        // Draining after the login lets a test start without notices left over from the set-up.
        m_udbh.OnLoginAccepted(0, 0);
        Drain();
    }
    ~CListTestCache()
    {
        Drain();
        m_link.m_nThreadID = m_ui.m_nThreadID = m_udbh.m_nThreadID = 0;
    }
    // Drops the cache's notices unread; what they carry is freed as the document would
    // free it (a long mutation run would otherwise run out of memory).
    void Drain()
    {
        MSG msg;
        // The window handle -1 selects only messages posted to the thread itself; those for
        // windows stay queued for Pump.
        while (PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) {
            if (msg.message != WM_UDBH_NOTIFY)
                continue;
            // The hint hangs on the MSG the notice carries, so it is read and deleted before that
            // MSG is handed to OnNotifyDone.
            if (msg.wParam == UdbhNoticeHint)
                delete reinterpret_cast<CStdViewUpdateHint*>(reinterpret_cast<MSG*>(msg.lParam)->lParam);
            m_udbh.OnNotifyDone(UdbhNoticeInternal, msg.lParam);
        }
    }
    // One item: values[row] at column 0.
    void Store(CTI_CFG_ID item, CTI_CFG_DATA_TYPE valueType, const std::vector<COleVariant>& values, BYTE attribute = 4)
    {
        CMsgPbxIUsrIImport import;
        CMsgPbxIUsrIImportRowArray rows;
        rows.m_item = item;
        rows.m_rowDataType = kRowType;
        rows.m_columnDataType = kRowType;
        rows.m_valueDataType = valueType;
        rows.m_attribute = attribute;
        // The index in values is the row number, so a test cannot skip a row, and values must hold
        // no more than kMaxRows entries.
        for (size_t r = 0; r < values.size(); ++r) {
            CMsgPbxIUsrIImportRow row(static_cast<DWORD>(r), 0, values[r]);
            rows.Add(row);
        }
        import.Add(rows);
        m_udbh.StoreItems(import, true);
    }
    void StoreTexts(CTI_CFG_ID item, const std::vector<std::string>& texts)
    {
        std::vector<COleVariant> values;
        for (const std::string& text : texts)
            values.push_back(COleVariant(text.c_str()));
        Store(item, kTextType, values);
    }
    // A failed read or a value of another type gives {-1000}, which keeps it apart from a stored
    // empty list, returned as {}.
    std::vector<long> Ints(CTI_CFG_ID item, int row)
    {
        std::vector<long> out;
        COleVariant value;
        if (!m_udbh.GetValue(item, row, 0, value) || V_VT(&value) != (VT_ARRAY | VT_I4))
            return {-1000};
        // These bounds keep the loop from running if the calls below set nothing; an empty array,
        // whose upper bound is -1, also gives no pass.
        LONG lo = 0, hi = -1;
        SafeArrayGetLBound(V_ARRAY(&value), 1, &lo);
        SafeArrayGetUBound(V_ARRAY(&value), 1, &hi);
        for (LONG i = lo; i <= hi; ++i) {
            long v = 0;
            SafeArrayGetElement(V_ARRAY(&value), &i, &v);
            out.push_back(v);
        }
        return out;
    }
    // Answers "?" when the read fails or the value is no string, so tests should not store "?" as
    // a text.
    std::string Text(CTI_CFG_ID item, int row)
    {
        COleVariant value;
        if (!m_udbh.GetValue(item, row, 0, value) || V_VT(&value) != VT_BSTR)
            return "?";
        return std::string(CString(V_BSTR(&value)));
    }

    // Declared before m_udbh, which is given their addresses, so that they are destroyed after it.
    CWinThread m_link;
    CWinThread m_ui;
    CUdbh m_udbh;
    CPbxFormat m_format;
};

// A list control whose document is the test's cache.
class CListTestControl : public CStdListCtrl {
public:
    // Only a reference is kept: the cache must outlive the list.
    explicit CListTestControl(CListTestCache& cache) : m_cache(cache) {}
    CUdbh* GetListUdbh() override { return &m_cache.m_udbh; }
    CPbxFormat* GetListFormat() override { return &m_cache.m_format; }
    CString GetLanguageText(UINT id) override { return PbxGetText(id); }
    void ShowListMessage(UINT id, UINT) override { m_messages.push_back(id); }
    // Stores a copy, so a test can look at the hint after the sender's own is gone.
    void SendHintToViews(CStdViewUpdateHint& hint) override { m_hints.push_back(hint); }
    // The list core's own answer (the form's list control always selects rows).
    bool IsRowSelection() override { return m_bRowSelection; }
    void SetWholeRowsForTest(bool on) { m_bRowSelection = on; }
    bool CreateColumns() override
    {
        // Each column is passed as a copy, so m_columnsToAdd stays as the test filled it. Fill it
        // before the list creates its columns.
        for (CColumn column : m_columnsToAdd)
            AddColumn(column, false);
        return true;
    }

    CListTestCache& m_cache;
    std::vector<CColumn> m_columnsToAdd;
    std::vector<UINT> m_messages;
    std::vector<CStdViewUpdateHint> m_hints;
};

// A top-level window holding the list.
class CListTestHost {
public:
    explicit CListTestHost(CListTestControl& list, int width = 500, int height = 300)
    {
        const CString windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                                        reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        m_frame.CreateEx(0, windowClass, "List test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, width, height,
                         nullptr, nullptr);
        // Width and height are the frame's outer size, so the list, sized once to the client area,
        // is smaller than 500 by 300 by default.
        CRect client;
        m_frame.GetClientRect(&client);
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS, client,
                    &m_frame, 100);
    }
    ~CListTestHost()
    {
        // Destroying the frame also destroys the list's window, so the list object must still
        // exist here. The handle is null if the test has already destroyed the frame.
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
    }
    CWnd m_frame;
};

// Returns as soon as the queue is empty and does not wait for timers still to come. It also
// removes the cache's thread messages, which DispatchMessage delivers to no window, so a later
// Drain does not see them.
inline void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// A list whose text columns are edited by an in-cell edit (form record 0), its number
// column by a combo box (record 1).
class CEditedList : public CListTestControl {
public:
    explicit CEditedList(CListTestCache& cache) : CListTestControl(cache)
    {
        // The order of the Add calls sets the record numbers that a column's m_bindings refers to:
        // 0 for the edit, 1 for the combo box.
        CStdFormInterfaceControl edit;
        edit.SetKind(CStdFormInterfaceControl::EKindEdit);
        m_controls.Add(edit);
        CStdFormInterfaceControl combo;
        combo.SetKind(CStdFormInterfaceControl::EKindComboBox);
        m_controls.Add(combo);
    }
    CStdFormInterfaceControlArray* GetFormControls() override { return &m_controls; }
    CStdFormInterfaceControlArray m_controls;
};
