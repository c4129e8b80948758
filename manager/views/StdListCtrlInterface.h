// The core of every editable list of the manager: configuration items (tables of cells
// addressed by item, row and column, held by the cache) shown as the rows and columns
// of an owner-data, owner-drawn report list. It stores no texts: every text, value,
// check and image is read from the cache when the control asks. It keeps a selection
// of cells, draws the cells itself and writes check clicks through the cache.
//
// The window that shows it (a list control on a form or a list view) supplies the
// control through GetListWnd. The virtual operations keep their order: screens
// override single steps of the chains (cell texts, images, bars, sorting).
#pragma once
#include "ImportExportRows.h"
#include "ListColours.h"
#include "ListColumns.h"
#include "ListItemRanges.h"
#include "ListMouseMachine.h"
#include "ListRowsPaint.h"
#include "StdViewInterface.h"
#include "StdHeaderCtrl.h"
#include <afx/listctrl.h>
#include <afx/sync.h>
#include <memory>
#include <vector>

class CPbxFormat;
class CPbxViewInfo;
class CStdListCtrlTip;
class CStdSelection;
class CStdViewUpdateHint;
class CStdFormInterfaceControl;
class CStdFormInterfaceControlArray;
class CTavrelDoc;
class CUdbh;

class CStdListCtrlInterface;

class CStdListCtrlInterfaceCallback {
public:
    virtual ~CStdListCtrlInterfaceCallback() {}
    virtual bool BuildColumns(DWORD_PTR /*cookie*/, CStdListCtrlInterface* /*list*/) { return true; }
    virtual void GetImportRows(DWORD_PTR /*cookie*/, CStdListCtrlInterface* /*list*/, CMsgUsrIPbxIImportRowArray& /*rows*/) {}
};

class CStdListCtrlInterface : public virtual CStdViewInterface, private CListMouseMachine::IActions {
public:
    typedef CListColumn CColumn;
    typedef CListColumnArray CColumnArray;
    typedef CListDataInfo CDataInfo;
    typedef CListDataInfoArray CDataInfoArray;
    typedef CListRow CRow;
    typedef CListRowArray CRowArray;
    typedef CListColumnData CColumnData;
    typedef CListRowData CRowData;
    typedef CListRowDataSet CRowDataSet;
    typedef ::CItemRangeArray CItemRangeArray;
    typedef EListDrawKind EDrawKind;

    enum EFunction { FunctionAppendItem = 0 };
    // Parts of a cell that hit tests report and the geometry answers.
    enum EPart {
        PartNone = 0, PartText = 1, PartValueArea = 2, PartCell = 3, PartImage = 4,
        PartCheck = 5, PartBar = 6, PartValueSlot = 7,
    };
    enum ETimer { TimerReload = 0, TimerDrag = 1 };
    static const int kNoPoint = INT_MIN;
    static const UINT kAfterInitialUpdate = 0x8565;   // WM_STDLIST_AFTER_INITIAL_UPDATE
    static const UINT kPaneFocusLeave = 0x80C9;       // WM_APP + 201
    static const UINT kFrameSetBusy = 0x8072;         // WM_FRAME_SET_BUSY
    static const UINT kCtrlTabFlag = 0x1000;
    static const UINT kStateBitmap = 306;
    static const UINT kTextOff = 62793;               // "Off"
    static const UINT kTextEditTip = 34;              // "Click inside the rectangle to edit"
    static const UINT kTextMaximum = 92;              // "It is not possible to set more items. Reached maximum."
    static const UINT kTextOutsideCellsLeft = 271;

    explicit CStdListCtrlInterface(bool mostDerived = true);
    virtual ~CStdListCtrlInterface();

    // 0 .. 13: activation, columns, selection.
    virtual bool Activate();
    virtual bool CreateColumns();
    virtual bool InitializeColumns();
    virtual void BuildImportRows(CMsgUsrIPbxIImportRowArray& rows);
    virtual CStdFormInterfaceControlArray* GetFormControls() { return nullptr; }
    virtual bool Deactivate();
    virtual void GetSelectedItems(CBaseArray<int, int>& items);
    virtual void GetSelectedItemRowsOf(CTI_CFG_ID item, CBaseArray<int, int>& rows);
    virtual void GetSelectedRows(CBaseArray<int, int>& rows);
    virtual void GetSelectedCells(CStdSelection& cells);
    virtual bool IsRowSelection() { return m_bRowSelection; }
    virtual bool IsCellInRanges(int item, int column, int part);
    virtual bool IsEditorClosed() { return true; }
    virtual void OnSelectionChanged() {}
    // 14 .. 31: texts, values, images.
    virtual bool GetItemText(CString& text, int item, int column);
    virtual bool GetColumnCellText(CString& text, CColumn* column, int row, int listColumn);
    virtual bool FormatItemCell(CString& text, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column);
    virtual bool GetCellText(CString& text, int row, int listColumn);
    virtual bool FormatDataInfoCell(CString& text, const CDataInfo& info, int row);
    virtual bool FormatColumnCell(CString& text, CColumn* column, int row, int cellColumn);
    virtual bool FormatCellValue(CString& text, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column);
    virtual bool GetRowText(CString& text, int row, int dataInfo);
    virtual bool GetValueText(CString& text, int row, int listColumn, int index);
    virtual bool GetDataInfoValue(VARIANT& value, const CDataInfo& info, int row, int column);
    virtual bool GetColumnValue(VARIANT& value, CColumn* column, int row, int listColumn);
    virtual bool GetItemValue(VARIANT& value, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column);
    virtual bool GetCellValue(VARIANT& value, int row, int listColumn);
    virtual int GetCellImageEx(int item, int column, int flag);
    virtual int GetCellImage(int item, int column) { return GetCellImageEx(item, column, 0); }
    virtual int GetCellCheckState(int item, int column);
    virtual int GetValueImage(int item, int column, int index) { return GetValueImageEx(item, column, index, 0); }
    virtual int GetValueImageEx(int item, int column, int index, int flag);
    // 32 .. 48: columns, rows, value types.
    virtual bool BuildHeaderColumns(int count, int* widths, CString* captions);
    virtual bool RebuildColumns();
    virtual int AddColumn(CColumn& column, bool reset);
    virtual void GetColumnWidths(CBaseArray<int, int>& widths);
    virtual void GetColumnCaptions(CStringArray& captions);
    virtual int GetCellRow(int item, int /*column*/) { return ItemToRow(item); }
    virtual void GetRowOrder(CDWordArray& rows);
    virtual int GetRowCount();
    virtual void GetCellValues(int row, int column, CDWordArray& values);
    virtual CStdFormInterfaceControl* GetEditingControl() { return nullptr; }
    virtual CWnd* GetEditingWnd() { return nullptr; }
    virtual void ForwardEditCommand(int command);
    virtual CTI_CFG_DATA_TYPE GetListValueDataType(int row, int column, int index);
    virtual CTI_CFG_DATA_TYPE GetValueDataType(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column);
    virtual CTI_CFG_DATA_TYPE GetColumnValueDataType(CColumn* column, int row, int listColumn);
    virtual CTI_CFG_DATA_TYPE GetCellDataType(int item, int column);
    virtual void SetColumnImageLists();
    // 49 .. 79: timers, clicks, bars, updates, sorting, commands.
    virtual void OnTimer(UINT id);
    virtual int OnCellClick(const CPoint& /*point*/) { return 0; }
    virtual void ToggleCellCheck(int item, int column);
    virtual double GetCellBarStart(int item, int column) { return GetBarStart(item, column, -1); }
    virtual double GetBarStart(int /*item*/, int /*column*/, int /*value*/) { return 0.1; }
    virtual double GetCellBarEnd(int item, int column) { return GetBarEnd(item, column, -1); }
    virtual double GetBarEnd(int /*item*/, int /*column*/, int /*value*/) { return 0.9; }
    virtual int GetCellBarMarker(int item, int column) { return GetBarMarker(item, column, -1); }
    virtual int GetBarMarker(int /*item*/, int /*column*/, int /*value*/) { return -1; }
    virtual void OnItemsChanged(const CPbxCfgItemInfoArray& cells);
    virtual bool GetCellPartRect(CDC* dc, CRect* out, int item, int column, int part);
    virtual bool GetValuePartRect(CDC* dc, CRect* out, int item, int column, int value, int part, bool whole);
    virtual void HitTestValue(int x, int y, int* item, int* column, int* value, int* part);
    virtual void HitTest(int x, int y, int* item, int* column, int* part);
    virtual int AddDataInfo(const CDataInfo& info);
    virtual CListCtrl* GetListWnd() = 0;
    virtual int GetValueCount(int row, int column);
    virtual int RefreshRows();
    virtual void SetRowCount(int count);
    virtual void Sort(int column, bool descending);
    virtual void Resort();
    virtual void EndEdit() {}
    virtual int CompareCells(int /*item1*/, int /*item2*/, int /*column*/) { return 0; }
    virtual LRESULT ForwardCtrlTab(UINT flags);
    virtual bool CanDeleteRows(const CDWordArray& /*rows*/) { return true; }
    virtual void DeleteRows(const CDWordArray& /*rows*/) {}
    virtual void OnRowsDeleted(const CDWordArray& /*rows*/) {}
    virtual bool CanClearCells(const CStdSelection& /*cells*/) { return true; }
    virtual void ClearCells(const CStdSelection& cells);
    virtual void OnCellsCleared(const CStdSelection& /*cells*/) {}
    virtual void OnRangeSelected() {}
    // The tip's text over a cell (base: the edit tip); screens show their own.
    virtual bool GetCellTipText(CString& text, int item, int column) { return GetEditTipText(text, item, column); }

    // The view interface.
    bool IsActive() override { return m_bActive; }
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;
    void OnViewActivated(CView*, LPARAM, CObject*) override { Activate(); }
    void OnViewDeactivated(CView*, LPARAM, CObject*) override { Deactivate(); }
    void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam) override;

    // Mouse and selection.
    void OnMouseEvent(int event, const CPoint* point);
    void SetMouseMode(int mode) { m_mouse.SetMode(mode); }
    int GetMouseMode() const { return m_mouse.GetMode(); }
    void SetMouseFlags(UINT flags) { m_nMouseFlags = flags; }
    void OnClickAt(int x, int y);
    int ItemToRow(int item);
    int RowToItem(int row);
    int GetSelectedItem();
    int GetSelectedRow() { return ItemToRow(GetSelectedItem()); }
    bool IsCellMarked(int item, int column);
    bool IsCellSelected(int item, int column);
    bool IsItemSelected(int item);
    void GetSelection(CItemRangeArray& ranges) { ranges.Copy(m_selection); }
    void SetSelection(const CItemRangeArray& ranges);
    void SelectCells(const CStdSelection& cells);
    void SelectAllRows();
    void ClearSelection();
    void UpdateDragRange();
    void SelectSingleItem(int item);
    void SelectRow(int row) { SelectSingleItem(RowToItem(row)); }
    void SetItemSelection(const CBaseArray<int, int>& items);
    void SelectItems(const CBaseArray<int, int>& rows);
    void GetSelectedRowCells(CStdSelection& cells);
    bool CanEditItem(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, bool checkValues);
    int GetSelectedItemIndex(CTI_CFG_ID item);
    void ClearSelectedCells();
    void DeleteSelectedRows();
    static CBaseArray<CTI_CFG_ID, CTI_CFG_ID>* FilterItems(const CBaseArray<CTI_CFG_ID, CTI_CFG_ID>& items,
                                                          const CBaseArray<CTI_CFG_ID, CTI_CFG_ID>& others);
    CItemRangeArray& GetEditRanges() { return m_editRanges; }

    // Drawing. A window's paint handler opens a scope around the control's own paint:
    // its rows then share what DrawItem asks of the windows (CListRowsPaint).
    class CRowsPaintScope {
    public:
        explicit CRowsPaintScope(CStdListCtrlInterface& list);
        ~CRowsPaintScope();
        CRowsPaintScope(const CRowsPaintScope&) = delete;
        CRowsPaintScope& operator=(const CRowsPaintScope&) = delete;
    private:
        CStdListCtrlInterface& m_list;
    };
    void DrawItem(LPDRAWITEMSTRUCT draw);
    void RedrawItems(int first, int last);
    // The first and last item around which a paint drew the hover frame since the last
    // call, false when none did: wherever a paint put a frame (the first paint reads
    // the cursor as well as a hover redraw does), a hover redraw is to clear it.
    bool TakeFramedItems(int& first, int& last);
    void DrawComboButton(CDC* dc, const CRect& rect, bool hot);
    void DrawDropArrow(CDC* dc, const CRect& rect);
    void OnGetDispInfo(NMLVDISPINFOA* info, LRESULT* result);
    int GetCellFitWidth(int item, int column);
    int GetColumnFitWidth(int column);
    int GetValueListWidth(CDC* dc, int item, int column);
    CDC& GetArrowDC() { return m_dcArrow; }
    CBitmap& GetArrowBitmap() { return m_arrow; }

    // Rows and modes.
    void BuildRowMap();
    void BuildValueLists();
    void SetListMode(int mode) { m_nListMode = mode; }
    void SetRowMode(int mode) { m_nRowMode = mode; }
    int GetRowMode() const { return m_nRowMode; }
    int GetListMode() const { return m_nListMode; }
    void SetRowDataType(CTI_CFG_DATA_TYPE type) { m_rowDataType = type; }
    void SetRowSource(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column);
    void SetImageListId(int id) { m_imageListId = id; }
    void SetAppendCaptions(UINT caption, UINT fullCaption) { m_appendCaption = caption; m_appendFullCaption = fullCaption; }
    UINT GetAppendFullCaption() const { return m_appendFullCaption; }
    void SetMultiItem(bool on) { m_bMultiItem = on; }

    // Values, editing, commands.
    bool GetColumnCaption(int column, CString& caption);
    bool HasDataInfo(CTI_CFG_ID item) { return FindDataInfo(item) >= 0; }
    int FindDataInfo(CTI_CFG_ID item);
    int FindColumnOfItem(CTI_CFG_ID item);
    int FindColumnOfItemEntry(CTI_CFG_ID item);
    int FindColumnOfTypeEntry(CTI_CFG_DATA_TYPE type);
    bool HasColumnOfItem(CTI_CFG_ID item) { return FindColumnOfItemEntry(item) >= 0; }
    bool HasColumnOfType(CTI_CFG_DATA_TYPE type) { return FindColumnOfTypeEntry(type) >= 0; }
    int GetFirstListColumnOfEntry(int dataInfo);
    int GetSubColumn(int listColumn);
    void AddRow(const CRow& row);
    bool GetRow(int index, CRow& row);
    int GetListValue(int row, int column, int index);
    bool IsCellEditable(int item, int column);
    bool GetEditTipText(CString& text, int item, int column);
    CStdFormInterfaceControl* GetColumnControl(int item, int column);
    bool CanUseClipboard();
    bool CanClear();
    void EnableClear(bool on) { m_bClear = on; }
    void EnableClipboard(bool on) { m_bClipboard = on; }
    void SetOptionFlag1(bool on) { m_bDeleteRows = on; }
    void SetOptionFlag2(bool on) { m_bReset = on; }
    bool GetOptionFlag1() const { return m_bDeleteRows; }
    bool GetOptionFlag2() const { return m_bReset; }
    bool IsClearEnabled() const { return m_bClear; }
    bool CanSelectAll() const { return m_bSelectAll; }
    CFlags<EFunction>& GetFunctions() { return m_functions; }
    CView* GetViewDocument();
    CColumnArray& GetColumns() { return m_columns; }
    CColumn* GetColumn(int index) { return index >= 0 && index < m_columns.GetSize() ? m_columns.GetColumn(index) : nullptr; }
    CColumn* GetDisplayColumn(int listColumn) { return m_columns.GetDisplayColumn(listColumn); }
    int GetColumnCount() const { return m_columns.GetColumnCount(); }
    CDataInfo* GetDataInfo(int index);
    void AddColumnBinding(int column, int value);
    CMsgUsrIPbxIImportRowArray& GetImportRows() { return m_importRows; }
    void SetCallback(CStdListCtrlInterfaceCallback* callback, DWORD_PTR cookie) { m_callback = callback; m_cookie = cookie; }
    CStdListCtrlTip* GetTip() { return m_pTip.get(); }
    CBrush& GetTintBrush() { return m_brTint; }
    CBrush& GetTintGreyBrush() { return m_brTintGrey; }
    const CListColours& GetColours() const { return m_colours; }
    CImageList& GetStateImages() { return m_stateImages; }
    CStdHeaderCtrl& GetHeader() { return m_wndHeader; }

    // What the list needs of its document and application; a window test gives a list
    // a document of its own through these.
    virtual CUdbh* GetListUdbh();
    virtual CPbxFormat* GetListFormat();
    virtual CPbxViewInfo* GetListViewInfo();
    // The image list of an image-list id of the registry; null when it has none.
    virtual CImageList* GetImageListOf(int id);
    virtual CString GetLanguageText(UINT id);
    virtual void ShowListMessage(UINT textId, UINT icon);
    virtual void SendHintToViews(CStdViewUpdateHint& hint);
    // The document posts a copy: the hint stays the caller's.
    virtual void PostHintToViews(CStdViewUpdateHint& hint);
    const CPbxDataTypeSet* GetDataTypes();

protected:
    // The mouse machine's actions.
    DWORD Now() override { return GetTickCount(); }
    CListMouseMachine::EPressKind GetPressKind() override;
    int OnCellClick(const POINT* point) override;
    void SetWholeRows(bool on) override { m_bRowSelection = on; }
    void ReleaseMouse() override;
    void StartDrag() override;
    void DragStep() override;
    void EndDrag() override;
    void ApplyMode(int mode) override;

    CPoint GetCursorInList();
    CStdListCtrlInterface* FindCompanionList(_PbxViewInfo::CBind* bind);
    bool ReadIntList(CTI_CFG_ID item, int row, int column, std::vector<long>& values);
    bool WriteIntList(CTI_CFG_ID item, int row, int column, const std::vector<long>& values, bool notify, bool force,
                      bool record);
    void DropExcluded(CTI_CFG_ID item, std::vector<long>& values, bool* changed);
    long CellColumnOf(CColumn* column, int listColumn);
    CPbxRestrictDataType* FindRestricted(CTI_CFG_DATA_TYPE type);
    // The type a restricted type restricts, else the type itself: the type values are shown in.
    CTI_CFG_DATA_TYPE ShownType(CTI_CFG_DATA_TYPE type);
    // In the value-row modes every data row is a value of the first data info's type:
    // that type as shown, false without a data info.
    bool ValueRowType(CTI_CFG_DATA_TYPE& type);
    // A cell is filled in the rectangle the row gives it; its parts lie in its geometry
    // (GetCellPartRect's whole cell), null when the control gives the item no bounds.
    void DrawCell(CDC& dc, int item, int column, const CRect& cell, const CRect* geometry, bool focused, bool selected,
                  int ellipsisWidth);
    void DrawValueCell(CDC& dc, int item, int column, const CRect& cell, const CRect& geometry, bool focused,
                       int ellipsisWidth);
    void DrawHoverFrame(CDC& dc, int hotItem, int hotColumn);
    // What the rows of the open paint share, read with the first of them.
    CListRowsPaint& ReadRowsPaint(CDC& dc);
    void FindHotCell(CListRowsPaint& paint);
    // The whole cell (part 3), and a part of a cell whose whole rectangle is known.
    bool GetCellRect(int item, int column, CRect& cell);
    bool GetCellPartRectIn(CDC* dc, CRect* out, int item, int column, const CRect& cell, int part);
    // A column of the header as a rebuild plans it: the list's columns are replaced only
    // when the plan differs from what the header shows (a wide time table took 0.3 to
    // 0.7 s to delete and insert its 25 columns again after each read).
    struct CHeaderColumn {
        CString caption;
        int width;
        bool image;
        int imageIndex;
    };
    static void PlanImageColumn(std::vector<CHeaderColumn>& planned, const CColumn& column, const CString& caption, int image);
    static void PlanTextColumn(std::vector<CHeaderColumn>& planned, const CColumn& column, const CString& caption);
    bool HeaderShows(const std::vector<CHeaderColumn>& planned);
    void ShowHeaderColumns(const std::vector<CHeaderColumn>& planned);
    // The columns the last rebuild inserted.
    std::vector<CHeaderColumn> m_headerColumns;
    int GetControlItemCount();

    // Fields, in the order of the data model.
    CTI_CFG_DATA_TYPE m_rowDataType;
    int m_imageListId;
    CStdHeaderCtrl m_wndHeader;
    std::unique_ptr<CStdListCtrlTip> m_pTip;
    CMsgUsrIPbxIImportRowArray m_importRows;
    std::vector<int> m_itemMap;
    std::vector<int> m_rowMap;
    CFlags<EFunction> m_functions;
    CCriticalSection m_lock;
    CTI_CFG_ID m_rowSourceItem;
    CTI_CFG_DATA_TYPE m_rowSourceType;
    CRowArray m_rows;
    CColumnArray m_columns;
    CDataInfoArray m_dataInfos;
    int m_nListMode;
    CListMouseMachine m_mouse;
    CBitmap m_arrow;
    CDC m_dcArrow;
    int m_nSortColumn;
    bool m_bSortDescending;
    bool m_bSorted;
    bool m_bDataColumns;
    bool m_bDataColumnsBuilt;
    UINT m_appendCaption;
    UINT m_appendFullCaption;
    CItemRangeArray m_selection;
    CItemRangeArray m_dragRanges;
    CItemRangeArray m_editRanges;
    CRect m_rcRedraw;
    CPoint m_ptAnchor;
    CPoint m_ptCurrent;
    CPoint m_ptAnchorTested;
    CPoint m_ptCurrentTested;
    int m_anchorHit[3];   // item, column, value
    int m_currentHit[3];
    int m_dragBlock[6];   // first and last item, column, part of the drag
    CListRowsPaint m_rowsPaint;
    CPoint m_hotCursor;   // where the hot cell was last tested, and at which top item
    int m_hotTop;
    int m_hotCell[3];
    int m_framedItems[2];  // first and last item framed since TakeFramedItems; -1 when none
    bool m_bRowSelection;
    bool m_bMultiItem;
    UINT m_nMouseFlags;
    int m_nRowMode;
    bool m_bActive;
    bool m_bSelectAll;
    CListColours m_colours;
    CBrush m_brTint;
    CBrush m_brTintGrey;
    CBrush m_brMarkedImage;
    COLORREF m_clrComboSelected;
    CImageList m_stateImages;
    bool m_bDeleteRows;
    bool m_bClear;
    bool m_bClipboard;
    bool m_bReset;
    int m_rowSourceRow;
    int m_rowSourceColumn;
    CStdListCtrlInterfaceCallback* m_callback;
    DWORD_PTR m_cookie;
};
