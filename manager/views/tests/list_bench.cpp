// The list benchmark (not a test): a list view in a frame, first over a cache holding an
// item of 5,000 rows, then over the demonstration system's data with its largest list
// (the row type of the item with the most cells, its items as the columns). For each it
// times activation to the first full paint, scrolling page by page from the first row
// to the last and back, and sorting by the first column both ways, and prints them.
//   scripts/list-bench.sh [RUNS]
#include "DemoDataTypeTable.h"
#include "ItemTableEntry.h"
#include "ListTestSupport.h"
#include "StdListView.h"
#include "TavrelDoc.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * counter.QuadPart / frequency.QuadPart;
}

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("TavrelListBench") {}
};
CBenchApp theApp;

struct CBenchColumn {
    CTI_CFG_ID item;
    std::string caption;
};

class CBenchView : public CStdListView {
public:
    explicit CBenchView(const std::vector<CBenchColumn>& columns) : m_columns(columns) {}
    bool CreateColumns() override
    {
        for (const CBenchColumn& c : m_columns) {
            CColumn column;
            column.m_item = c.item;
            column.m_captionIsText = true;
            column.m_caption = c.caption.c_str();
            column.m_width = 90;
            AddColumn(column, false);
        }
        return true;
    }
    // Every forced paint is measured, not held back by the 50 ms throttle: the rows
    // invalidated as the throttle's timer does.
    void Paint()
    {
        m_lastPaint = GetTickCount() - 1000;
        InvalidateRows();
        UpdateWindow();
    }
    // Our own drawing of the rows (the rest of a paint is the list control's, the
    // frame's and Wine's), and the rows drawn.
    void DrawItem(LPDRAWITEMSTRUCT draw) override
    {
        const double start = Now();
        CStdListView::DrawItem(draw);
        m_drawing += Now() - start;
        ++m_rowsDrawn;
    }
    double m_drawing = 0;
    int m_rowsDrawn = 0;

private:
    std::vector<CBenchColumn> m_columns;
};


struct CFigures {
    int items = 0;
    double activation = 0;
    double scrolling = 0;
    // Of the scrolling: the list control's scrolling (WM_VSCROLL: Wine scrolls the
    // window, draws the scroll bar and, 50 ms after the last paint, lets the view
    // paint), the forced paints, and our drawing of the rows in both.
    double scrollMessages = 0;
    double scrollDrawing = 0;
    double paints = 0;
    double paintDrawing = 0;
    int rowsDrawn = 0;
    int pages = 0;
    double ascending = 0;
    double descending = 0;
};

CFigures Measure(CUdbh& udbh, CPbxFormat& format, const std::vector<CBenchColumn>& columns)
{
    CTavrelDoc* doc = new CTavrelDoc;
    doc->m_bAutoDelete = FALSE;
    doc->UseCache(&udbh, &format);
    CFrameWnd* frame = new CFrameWnd;
    frame->Create(nullptr, "List benchmark", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 620, 620));
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    CBenchView* view = new CBenchView(columns);
    CRect client;
    frame->GetClientRect(&client);
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, frame, AFX_IDW_PANE_FIRST, &context);
    view->OnInitialUpdate();

    CFigures figures;
    double start = Now();
    view->Activate();
    view->OnItemsChanged(CPbxCfgItemInfoArray());
    view->Paint();
    figures.activation = Now() - start;

    CListCtrl& list = view->GetListCtrl();
    figures.items = list.GetItemCount();
    view->m_drawing = 0;
    view->m_rowsDrawn = 0;
    auto timed = [&](double& total, double& drawing, auto step) {
        const double from = Now(), drawn = view->m_drawing;
        step();
        total += Now() - from;
        drawing += view->m_drawing - drawn;
    };
    auto page = [&](UINT code) {
        timed(figures.scrollMessages, figures.scrollDrawing, [&] { view->SendMessage(WM_VSCROLL, code); });
        timed(figures.paints, figures.paintDrawing, [&] { view->Paint(); });
        ++figures.pages;
    };
    start = Now();
    while (list.GetTopIndex() + list.GetCountPerPage() < list.GetItemCount())
        page(SB_PAGEDOWN);
    while (list.GetTopIndex() > 0)
        page(SB_PAGEUP);
    figures.scrolling = Now() - start;
    figures.rowsDrawn = view->m_rowsDrawn;

    start = Now();
    view->Sort(0, false);
    figures.ascending = Now() - start;
    start = Now();
    view->Sort(0, true);
    figures.descending = Now() - start;

    frame->DestroyWindow();
    doc->UseCache(nullptr, nullptr);
    delete doc;
    return figures;
}

void Print(const char* what, const CFigures& f)
{
    printf("%s: %d list items\n", what, f.items);
    printf("  activation to first full paint: %.1f ms\n", f.activation);
    printf("  scrolling end to end and back: %.1f ms for %d pages (%.2f ms a page)\n", f.scrolling, f.pages,
           f.pages ? f.scrolling / f.pages : 0.0);
    if (f.pages) {
        const double n = f.pages;
        printf("    a page: scroll message %.2f ms (our drawing %.2f), paint %.2f ms (our drawing %.2f); "
               "%.1f rows drawn\n",
               f.scrollMessages / n, f.scrollDrawing / n, f.paints / n, f.paintDrawing / n, f.rowsDrawn / n);
    }
    printf("  sorting by the first column: %.1f ms ascending, %.1f ms descending\n", f.ascending, f.descending);
}

const CTI_CFG_ID kNames = 20, kNotes = 21, kLevels = 24;
const int kRows = 5000;

CFigures MeasureLargeItem()
{
    CListTestCache cache;
    CMsgPbxIUsrIImport import;
    for (CTI_CFG_ID item : {kNames, kNotes, kLevels}) {
        CMsgPbxIUsrIImportRowArray rows;
        rows.m_item = item;
        rows.m_rowDataType = rows.m_columnDataType = CListTestCache::kRowType;
        rows.m_valueDataType = item == kLevels ? CListTestCache::kNumberBase : CListTestCache::kTextType;
        rows.m_attribute = 4;
        for (int row = 0; row < kRows; ++row) {
            char text[32];
            sprintf(text, item == kNames ? "n%04d" : "note %d", item == kNames ? (row * 7919) % kRows : row);
            const COleVariant value = item == kLevels ? COleVariant(static_cast<long>(row % 9)) : COleVariant(text);
            CMsgPbxIUsrIImportRow cell(static_cast<DWORD>(row), 0, value);
            rows.Add(cell);
        }
        import.Add(rows);
    }
    cache.m_udbh.StoreItems(import, true);
    return Measure(cache.m_udbh, cache.m_format, {{kNames, "Name"}, {kNotes, "Note"}, {kLevels, "Level"}});
}

// The demonstration system's largest list: the row type that most rows share, and up
// to eight items over it as the columns, the item with the most cells first.
CFigures MeasureDemonstrationList(std::string& described)
{
    using namespace _MsgTransHdlVirtualConfigurationItem;
    CListTestCache cache([](CPbxDataTypeSet& types) {
        for (const CDataTypeTableEntry* table = GetDataTypeTable(); !table->IsEnd(); ++table)
            for (int i = 0; table->At(i).GetId() != PBX_NO_TYPE; ++i)
                table->AddTo(types, i);
    });
    CMsgPbxIUsrIImport import;
    std::map<CTI_CFG_DATA_TYPE, std::vector<std::pair<int, CTI_CFG_ID>>> byRowType;
    for (const CItemTableEntry* entry = GetItemTable(); !entry->IsEnd(); ++entry) {
        CMsgPbxIUsrIImportRowArray rows;
        entry->BuildImport(rows, nullptr);
        byRowType[rows.m_rowDataType].push_back({static_cast<int>(rows.GetSize()), entry->m_item});
        import.Add(rows);
    }
    cache.m_udbh.StoreItems(import, true);
    CTI_CFG_DATA_TYPE largest = PBX_NO_TYPE;
    int mostRows = -1;
    for (auto& kind : byRowType) {
        std::sort(kind.second.rbegin(), kind.second.rend());
        if (kind.second.front().first > mostRows) {
            mostRows = kind.second.front().first;
            largest = kind.first;
        }
    }
    std::vector<CBenchColumn> columns;
    described = "row type " + std::to_string(largest) + ", items";
    for (const auto& item : byRowType[largest]) {
        if (columns.size() == 8)
            break;
        columns.push_back({item.second, "item " + std::to_string(item.second)});
        described += " " + std::to_string(item.second) + " (" + std::to_string(item.first) + " cells)";
    }
    return Measure(cache.m_udbh, cache.m_format, columns);
}

}  // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    CListTestTexts texts;
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    for (int run = 1; run <= runs; ++run) {
        printf("run %d\n", run);
        Print("item of 5,000 rows (3 columns)", MeasureLargeItem());
        std::string described;
        const CFigures demo = MeasureDemonstrationList(described);
        Print(("demonstration data's largest list (" + described + ")").c_str(), demo);
        fflush(stdout);
    }
    return 0;
}
