// A list whose cells are edited by form controls: every column binds, per row, a record
// of the form's control array, whose window is laid over the cell while it is edited.
// It is the base of the list views and so of every list screen. Its list, form and view
// parts share one view interface.
#pragma once
#include "CellNavigation.h"
#include "StdFormInterface.h"
#include "StdFormListInterfaceCallback.h"
#include "StdListCtrlInterface.h"

class CStdFormListInterface : public virtual CStdListCtrlInterface, public virtual CStdFormInterface {
public:
    // The opening mode of an editor: by a click or F2 (a combo drops down), or by keys.
    enum EOpening { OpenedByMouse = 0, OpenedByKeyboard = 1 };

    CStdFormListInterface();
    virtual ~CStdFormListInterface();

    // Own operations in slot order.
    virtual bool OnListKeyDown(UINT key, UINT repeat, UINT flags);
    virtual bool OnListKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void HideEditors() { HideCellEditors(); }
    virtual void Reserved(int) {}
    virtual void InsertValue(CTI_CFG_ID item, int row, int column);

    void SetCallback(CStdFormListInterfaceCallback* callback, CStdFormListInterfaceCallbackData* cookie)
    {
        m_listCallback = callback;
        if (cookie != m_listCookie)
            delete m_listCookie;
        m_listCookie = cookie;
    }
    // The multi-valued item whose value lists the rows in use (InsertValue).
    void SetArrayCell(CTI_CFG_ID item, int row, int column)
    {
        m_arrayItem = item;
        m_arrayRow = row;
        m_arrayColumn = column;
    }
    bool IsMouseOrigin() const { return m_mouseOrigin; }
    void SetMouseOrigin(bool on) { m_mouseOrigin = on; }
    int GetEditedRecordIndex() const { return m_editedRecord; }
    int GetNavigationMode() const { return m_navigationMode; }

    // One activation serves the list and the form part.
    bool Activate() override;
    bool ActivateForm() override { return Activate(); }
    bool Deactivate() override;
    bool DeactivateForm() override;
    bool CreateColumns() override;
    bool BuildControls() override { return CreateColumns(); }
    void BuildImportRows(CMsgUsrIPbxIImportRowArray& rows) override;
    void GetImportRows(CMsgUsrIPbxIImportRowArray& rows) override { BuildImportRows(rows); }
    CStdFormInterfaceControlArray* GetFormControls() override { return m_controls; }
    void GetSelectedCells(CStdSelection& cells) override { CStdListCtrlInterface::GetSelectedCells(cells); }
    void GetListSelection(CStdSelection& selection) override { CStdListCtrlInterface::GetSelectedCells(selection); }
    bool IsEditorClosed() override;
    CStdFormInterfaceControl* GetEditingControl() override;
    CWnd* GetEditingWnd() override;
    void OnTimer(UINT id) override;
#ifdef _WIN64
    void OnTimer(UINT_PTR id) override { OnTimer(static_cast<UINT>(id)); }
#endif
    int RefreshRows() override;
    int OnCellClick(const CPoint& point) override { return OnCellImageClick(point); }
    void EndEdit() override { HideCellEditors(); }
    LRESULT ForwardCtrlTab(UINT flags) override;
#ifdef _WIN64
    LRESULT ForwardCtrlTab(WPARAM flags) override { return ForwardCtrlTab(static_cast<UINT>(flags)); }
#endif
    void OnFormReady(WPARAM wParam, LPARAM lParam) override;
    bool CanSaveControl(Control& record) override;
    void OnItemsChanged(CView*, LPARAM, CObject*) override {}

    // The view part.
    bool IsActive() override { return m_formListActive; }
    void OnViewActivated(CView* sender, LPARAM code, CObject* hint) override;
    void OnViewDeactivated(CView*, LPARAM, CObject*) override { Deactivate(); }
    bool CanWrite() override;
    void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam) override;
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;

    // In-cell editors and keyboard navigation.
    bool BeginCellEdit(Control& record, int item, int column, int opening);
    void PlaceCellEditor(Control& record, CWnd* window, const CRect& cell, int opening);
    void HideCellEditors();
    bool EndCellEdit(HWND editor, UINT controlId);
    void GoToCell(int item, int column, int opening);
    bool IsCellEditableAt(int item, int column);
    void FindNextEditableCell(int item, int column, int& nextItem, int& nextColumn);
    void FindPreviousEditableCell(int item, int column, int& nextItem, int& nextColumn);
    int FindEditableCellBelow(int item, int column);
    int FindEditableCellAbove(int item, int column);
    void EditFirstCell(int opening);
    // 2 when an editor opened (the list then keeps it open), else 0.
    int OnCellImageClick(const CPoint& point);
    bool PreTranslateEditMessage(MSG* message);
    bool PreTranslateValueControlMessage(MSG* message);

protected:
    bool EditKeyDown(CWnd* window, UINT key, LPARAM data);
    bool ValueControlKeyDown(CWnd* window, UINT key, LPARAM data);
    bool KeyUp(CWnd* window, UINT key, LPARAM data);
    // The record bound to a display column for a list item; null when none.
    Control* GetCellRecord(int item, int column);
    CWnd* GetRecordWindow(const Control& record);
    // The cell of the open editor, (-1, -1) when none.
    void GetCurrentCell(int& item, int& column);
    CCellNavigation GetNavigation();
    void SelectOneCell(int item, int column);
    // Tab, Shift+Tab, Enter and the arrows move to a cell; false for other keys.
    bool MoveByKey(UINT key);

    CStdFormListInterfaceCallback* m_listCallback;
    CStdFormListInterfaceCallbackData* m_listCookie;
    bool m_formListActive;
    CCriticalSection m_activationLock;
    CCriticalSection m_rowLock;
    int m_editedRecord;
    int m_navigationMode;
    bool m_shiftDown;
    bool m_focusPending;
    bool m_mouseOrigin;
    CTI_CFG_ID m_arrayItem;
    int m_arrayRow;
    int m_arrayColumn;
};
