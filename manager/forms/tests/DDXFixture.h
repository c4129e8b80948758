// A value exchange over a real cache on the test's own thread: items are stored as
// the link would deliver them, messages and questions are recorded and answered
// from a list, and controls are real (hidden) windows.
#pragma once
#include <gtest/gtest.h>
#include "StdDDX.h"
#include "Udbh.h"
#include "PbxFormat.h"
#include "PbxTextSource.h"
#include <vector>

// Replaces what the exchange takes from its surroundings: the cache and the format come from the
// constructor, while message boxes and view updates become records that a test can read. The
// pointers are borrowed.
class CTestDDX : public CStdDDX {
public:
    CTestDDX(CUdbh* udbh, CPbxFormat* format) : CStdDDX(nullptr), m_udbh(udbh), m_format(format) {}
    std::vector<UINT> m_messages;
    std::vector<int> m_answers;  // answers to questions, in order (IDNO when none left)
    int m_hints = 0;
    int m_hintsWithCell = 0;
    CImageList* m_images = nullptr;  // the image list of every kind; none by default

protected:
    CUdbh* GetUdbh() const override { return m_udbh; }
    CPbxFormat* GetFormat() const override { return m_format; }
    // Each message id is recorded, questions included. A message without the MB_YESNO bit gets
    // IDOK and uses up no answer; a question takes the front answer, so m_answers must be filled
    // in the order of the questions.
    int ShowMessage(UINT id, UINT type) override
    {
        m_messages.push_back(id);
        if ((type & MB_YESNO) == 0)
            return IDOK;
        if (m_answers.empty())
            return IDNO;
        const int answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    }
    CImageList* GetComboImageList(int) override { return m_images; }
    // Image of a value: 20 + value, selected 40 + value.
    int GetComboImage(int, CTI_CFG_DATA_TYPE, int state, long value) override { return (state ? 40 : 20) + value; }
    // Hints are counted and not passed on to views. A hint that names at least one item also
    // raises the second count.
    void UpdateAllViews(CStdViewUpdateHint& hint) override
    {
        ++m_hints;
        m_hintsWithCell += hint.m_items.GetSize() > 0 ? 1 : 0;
    }

private:
    CUdbh* m_udbh;
    CPbxFormat* m_format;
};

class CNoTexts : public IPbxTextSource {
public:
    // Any other id gives its own number, so 62000 becomes "#62000", and a test can tell which text
    // was asked for. The answer is TRUE for every id, so no text is ever reported missing.
    BOOL GetString(CString& text, UINT id) override
    {
        if (id == 62793)
            text = "Off";
        else
            text.Format("#%u", id);
        return TRUE;
    }
};

// A cell as the tests give it.
struct CCell {
    int row;
    int column;
    COleVariant value;
};

inline COleVariant Num(long n) { return COleVariant(n, VT_I4); }
inline COleVariant Str(const char* s) { return COleVariant(s); }
inline COleVariant Arr(std::initializer_list<long> elements) { return DDXValue::MakeArray(elements); }
inline COleVariant Null() { return DDXValue::NullValue(); }

// Builds the cache, its format and an exchange on one thread for each test. SetUp runs the login,
// tests put cells in with Store, and Drain takes the place of the message loop. The exchange is
// declared after the cache and the format, so it is destroyed before them.
class DDXFixture : public ::testing::Test {
protected:
    // Row type 10 has 8 rows; 20 has 128 values (members below 64 are extensions).
    void SetUp() override
    {
        PbxSetTextSource(&m_texts);
        MSG msg;
        // Peeking once makes Windows create the message queue of this thread; messages posted to a
        // thread without a queue are lost.
        PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
        // The thread objects are never started. With the id of the running thread, what is posted
        // to them lands in this thread's own queue, where Drain finds it.
        m_link.m_nThreadID = GetCurrentThreadId();
        m_ui.m_nThreadID = GetCurrentThreadId();
        m_udbh.m_nThreadID = GetCurrentThreadId();
        // The cache is a member of the fixture and not a heap object, so it must not delete
        // itself.
        m_udbh.m_bAutoDelete = FALSE;
        m_format.Init(&m_udbh);
        ASSERT_TRUE(m_udbh.Init(&m_link, &m_ui, &m_format));
        CPbxDataTypeSet* types = m_format.GetDataTypeSet();
        const BYTE first = 0;
        types->AddPrimitiveType(242, 242);
        types->AddPrimitiveType(243, 243);
        types->AddBasicType(10, 241, &first, 1, 8, true);
        types->AddBasicType(20, 241, &first, 1, 128, true);
        m_udbh.OnLoginAccepted(0, 0);
        Drain();
        // Created without WS_VISIBLE, it stays hidden together with the controls placed in it.
        m_parent = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, NULL, NULL, NULL, NULL);
    }

    void TearDown() override
    {
        // This also destroys the child windows made by Control, so tests need not destroy them.
        DestroyWindow(m_parent);
        Drain();
        // The thread objects are about to be destroyed and should no longer name the running test
        // thread.
        m_link.m_nThreadID = 0;
        m_ui.m_nThreadID = 0;
        m_udbh.m_nThreadID = 0;
        // The text source is a member of this fixture, so the global pointer must not outlive it.
        PbxSetTextSource(nullptr);
    }

    void AddRestrict(const CPbxRestrictDataType& type) { m_format.GetDataTypeSet()->AddRestrict(type); }
    void AttachTypes() { m_format.GetDataTypeSet()->BuildItemTypes(nullptr); }
    void SetListMode(CTI_CFG_ID item, DWORD mode)
    {
        m_format.GetItemInfo()->Add(CPbxConfigurationItem(Num(0), item, mode, 0));
    }

    // Stores an item as the link delivers it.
    void Store(CTI_CFG_ID item, CTI_CFG_DATA_TYPE valueType, const std::vector<CCell>& cells, BYTE attribute = 0,
               CTI_CFG_DATA_TYPE rowType = 10)
    {
        CMsgPbxIUsrIImport import;
        CMsgPbxIUsrIImportRowArray rows;
        rows.m_item = item;
        rows.m_rowDataType = rowType;
        // One type serves for rows and columns alike.
        rows.m_columnDataType = rowType;
        rows.m_valueDataType = valueType;
        rows.m_attribute = attribute;
        for (const CCell& cell : cells) {
            CMsgPbxIUsrIImportRow row(static_cast<DWORD>(cell.row), static_cast<DWORD>(cell.column), cell.value);
            rows.Add(row);
        }
        import.Add(rows);
        // Storing posts notices that own heap blocks, so they are drained at once and do not pile
        // up in the queue.
        m_udbh.StoreItems(import, true);
        Drain();
    }

    COleVariant Cell(CTI_CFG_ID item, int row, int column = 0)
    {
        COleVariant value;
        // VT_ERROR marks a cell the cache does not hold, so that it is not taken for a stored
        // number or text.
        if (!m_udbh.GetValue(item, row, column, value))
            value.vt = VT_ERROR;
        return value;
    }
    std::vector<long> Elements(CTI_CFG_ID item, int row)
    {
        CDWArray elements;
        std::vector<long> out;
        // The -999 stands for a cell without an array, which keeps it apart from an empty array,
        // returned as an empty vector.
        if (!DDXValue::ReadArray(Cell(item, row), elements))
            return {-999};
        for (int i = 0; i < elements.GetSize(); ++i)
            out.push_back(static_cast<long>(elements[i]));
        return out;
    }
    CString Text(CTI_CFG_ID item, int row)
    {
        const COleVariant value = Cell(item, row);
        // The marker keeps a cell without text apart from one that holds an empty text.
        return value.vt == VT_BSTR ? CString(value.bstrVal) : CString("<none>");
    }
    // Counts by undoing until nothing is left and then redoing the same number of steps, so the
    // cache ends as it began. The notices posted on the way are drained.
    int UndoSteps()
    {
        int steps = 0;
        CUdbh::COperationItem operation;
        while (m_udbh.CanUndo() && m_udbh.Undo(operation))
            ++steps;
        for (int i = 0; i < steps; ++i)
            m_udbh.Redo(operation);
        Drain();
        return steps;
    }

    // Frees what the cache posted (hints, notices) as the user-interface thread would.
    void Drain()
    {
        MSG msg;
        // A window handle of -1 restricts the peek to messages posted to the thread itself, so
        // messages for the controls stay in the queue. Thread messages other than WM_UDBH_NOTIFY
        // are removed and dropped.
        while (PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) {
            if (msg.message != WM_UDBH_NOTIFY)
                continue;
            MSG* block = reinterpret_cast<MSG*>(msg.lParam);
            // A hint notice carries a second heap object in the block's lParam. It must be freed
            // before the block, which holds the pointer to it.
            if (msg.wParam == UdbhNoticeHint)
                delete reinterpret_cast<CStdViewUpdateHint*>(block->lParam);
            delete block;
        }
    }

    // The control is a child of m_parent and is destroyed with it. For a combo box the height of
    // 120 includes the drop-down list.
    HWND Control(const char* windowClass, DWORD style, const char* text = "")
    {
        return CreateWindowEx(0, windowClass, text, WS_CHILD | style, 0, 0, 200, 120, m_parent, NULL, NULL, NULL);
    }

    CNoTexts m_texts;
    CWinThread m_link;
    CWinThread m_ui;
    CUdbh m_udbh;
    CPbxFormat m_format;
    // The constructor is given the addresses of the members above. SetUp initialises them later,
    // before a test uses the exchange.
    CTestDDX m_ddx{&m_udbh, &m_format};
    HWND m_parent = NULL;
};
