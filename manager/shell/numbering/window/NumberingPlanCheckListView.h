// The list of the numbering-plan check window: per conflict group one row holding the
// number that overlaps (column 0), then one row per number of the group holding its
// label (column 1), each with the icon of its kind. It binds no configuration item:
// texts and icons are read from the document's CNumberingPlan whenever a cell is
// drawn, and the row count follows the plan only when the document announces a new
// check (hintCheckNumberingPlan).
#pragma once
#include "StdListView.h"

class CNumberingPlan;

class CNumberingPlanCheckListView : public CStdListView {
    DECLARE_DYNCREATE(CNumberingPlanCheckListView)
public:
    enum EColumn { ColumnNumber = 0, ColumnReference = 1 };
    static const int kColumnWidth = 200;
    static const long kGroupIcon = 213;          // the image table's value of the group icon

    CNumberingPlanCheckListView();

    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override;
    // The two columns; the list builds them on every activation.
    bool CreateColumns() override;
    int RefreshRows() override;
    bool GetCellText(CString& text, int row, int listColumn) override;
    bool GetCellTipText(CString& text, int item, int column) override;
    int GetCellImage(int item, int column) override;
    // The groups keep their order: a header click does not sort them.
    bool SortList(int column, bool ascending) override;

protected:
    // The document's plan; null without a document.
    virtual const CNumberingPlan* GetPlan();

private:
    // The text of a plan row in a column: only the column of the row's kind holds one.
    bool GetPlanText(CString& text, int row, int column);
    void AddPlanColumn(UINT caption, int imageList);
};
