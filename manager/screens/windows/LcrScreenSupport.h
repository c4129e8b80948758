// What the least-cost-routing screen's windows share: the view ids of its panes, the
// language texts shown as message boxes, the rule store of the tab a window sits in,
// and the document's write as the table commands need it.
#pragma once
#include <memory>
#include "LcrRuleStore.h"
#include "LcrTableCommands.h"
#include "PbxViewIds.h"
#include "UdbhScreenCells.h"

class CTavrelDoc;
class CAdvancedLCRView;

namespace LcrViews {
using _PbxViewInfo::EView;
constexpr EView Main = _PbxViewInfo::EViewLcr;  // 47
constexpr EView Form = static_cast<EView>(48);
constexpr EView TabView = static_cast<EView>(49);
constexpr EView Tab = static_cast<EView>(50);
constexpr EView TimeTable = static_cast<EView>(51);
constexpr EView CarrierDestination = static_cast<EView>(52);
constexpr EView CarrierList = static_cast<EView>(53);
constexpr EView DestinationList = static_cast<EView>(54);
}  // namespace LcrViews

// Shows a language text as a message box (information icon unless told otherwise);
// answers the box's button.
int ShowScreenText(UINT textId, UINT type = MB_OK | MB_ICONINFORMATION);

// The screens' notices as information boxes.
class CScreenMessageNotices : public IScreenNotices {
public:
    void Notify(UINT textId) override { ShowScreenText(textId); }
};

// The tab page (one LCR table) that holds a window; null outside the screen.
CAdvancedLCRView* FindLcrTab(CWnd* window);
// The LCR table of the tab that holds a window; -1 outside the screen.
int FindLcrTable(CWnd* window);

// The cells and the rule store over the document, for the table of a tab (-1 none).
class CLcrScreenContext {
public:
    CLcrScreenContext(CTavrelDoc& document, int table);
    // Not valid without a document (a window not yet in a frame).
    CLcrScreenContext(CTavrelDoc* document, int table);
    bool IsValid() const { return m_cells != nullptr; }
    CUdbhScreenCells& Cells() { return *m_cells; }
    CLcrRuleStore& Store() { return *m_store; }
    IScreenNotices& Notices() { return m_notices; }

private:
    void Open(CTavrelDoc& document, int table);

    CScreenMessageNotices m_notices;
    std::unique_ptr<CUdbhScreenCells> m_cells;
    std::unique_ptr<CLcrRuleStore> m_store;
};

// The document's update write; the demonstration system answers no write.
class CDocumentSystemWrite : public ILcrSystemWrite {
public:
    explicit CDocumentSystemWrite(CTavrelDoc& document) : m_document(document) {}
    bool IsDemonstration() override;
    bool UpdateSystem() override;

private:
    CTavrelDoc& m_document;
};

// The interval form below the tabs: the tab view enables its table controls while a
// table exists (everything but "Create new tab").
class ILcrTableControls {
public:
    virtual ~ILcrTableControls() {}
    virtual void EnableTableControls(bool enable) = 0;
};

// A pane of the screen by its class name (the time table and the interval form are
// modules of their own); a named placeholder while the program lacks the class.
CRuntimeClass* FindLcrPaneClass(const char* name);
