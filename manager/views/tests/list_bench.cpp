// The list benchmark (not a test): a list view in a frame over a cache holding an item
// of 5,000 rows. It times activation to the first full paint, scrolling page by page
// from the first row to the last and back, and sorting both ways, and prints the
// figures. Run it under Wine from the build's bin folder: wine list_bench.exe
#include "ListTestSupport.h"
#include "StdListView.h"
#include "TavrelDoc.h"
#include <cstdio>

namespace {

const CTI_CFG_ID kNames = 20, kNotes = 21, kLevels = 24;
const int kRows = 5000;

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("TavrelListBench") {}
};
CBenchApp theApp;

class CBenchView : public CStdListView {
public:
    bool CreateColumns() override
    {
        const struct {
            CTI_CFG_ID item;
            const char* caption;
        } columns[] = {{kNames, "Name"}, {kNotes, "Note"}, {kLevels, "Level"}};
        for (const auto& c : columns) {
            CColumn column;
            column.m_item = c.item;
            column.m_captionIsText = true;
            column.m_caption = c.caption;
            column.m_width = 120;
            AddColumn(column, false);
        }
        return true;
    }
    // Every forced paint is measured, not held back by the 50 ms throttle.
    void Paint()
    {
        m_lastPaint = GetTickCount() - 1000;
        Invalidate(FALSE);
        UpdateWindow();
    }
};

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * counter.QuadPart / frequency.QuadPart;
}

}  // namespace

int main()
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    CListTestTexts texts;
    CListTestCache cache;
    std::vector<std::string> names, notes;
    std::vector<COleVariant> levels;
    for (int row = 0; row < kRows; ++row) {
        char text[32];
        sprintf(text, "n%04d", (row * 7919) % kRows);
        names.push_back(text);
        notes.push_back("note " + std::to_string(row));
        levels.push_back(COleVariant(static_cast<long>(row % 9)));
    }
    cache.StoreTexts(kNames, names);
    cache.StoreTexts(kNotes, notes);
    cache.Store(kLevels, CListTestCache::kNumberBase, levels);

    CTavrelDoc* doc = new CTavrelDoc;
    doc->m_bAutoDelete = FALSE;
    doc->UseCache(&cache.m_udbh, &cache.m_format);
    CFrameWnd* frame = new CFrameWnd;
    frame->Create(nullptr, "List benchmark", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 520, 620));
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    CBenchView* view = new CBenchView;
    CRect client;
    frame->GetClientRect(&client);
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, frame, AFX_IDW_PANE_FIRST, &context);
    view->OnInitialUpdate();

    double start = Now();
    view->Activate();
    view->OnItemsChanged(CPbxCfgItemInfoArray());
    view->Paint();
    const double activation = Now() - start;

    CListCtrl& list = view->GetListCtrl();
    start = Now();
    int pages = 0;
    while (list.GetTopIndex() + list.GetCountPerPage() < list.GetItemCount()) {
        view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        view->Paint();
        ++pages;
    }
    while (list.GetTopIndex() > 0) {
        view->SendMessage(WM_VSCROLL, SB_PAGEUP);
        view->Paint();
        ++pages;
    }
    const double scrolling = Now() - start;

    start = Now();
    view->Sort(0, false);
    const double ascending = Now() - start;
    start = Now();
    view->Sort(0, true);
    const double descending = Now() - start;

    printf("rows %d (+1 append item: no)\n", list.GetItemCount());
    printf("activation to first full paint: %.1f ms\n", activation);
    printf("scrolling end to end and back: %.1f ms for %d pages (%.2f ms a page)\n", scrolling, pages,
           pages ? scrolling / pages : 0.0);
    printf("sorting by name: %.1f ms ascending, %.1f ms descending\n", ascending, descending);
    frame->DestroyWindow();
    doc->UseCache(nullptr, nullptr);
    delete doc;
    return 0;
}
