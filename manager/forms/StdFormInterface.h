// The form-binding interface of every form (entry form views, dialogs, form lists): it
// owns the form's control records and read requests, and drives the form through its
// life: activation gets the control table and asks the cache for the items, the hosts
// then create or subclass the control windows, fill and load them; edits are saved to
// the cache and commands of bound controls run; deactivation releases everything.
#pragma once
#include "ImportExportRows.h"
#include "PbxCfgItemInfo.h"
#include "StdFormInterfaceCallback.h"
#include "StdFormInterfaceCallbackData.h"
#include "StdFormInterfaceControlArray.h"
#include "StdSelection.h"
#include "StdViewInterface.h"
#include "FormList.h"
#include "ControlWindowCache.h"
#include <functional>

class CDateTimeCtrl;
class CLdbh;
class CPbxFormat;
class CPbxRestrictDataType;
class CPbxViewInfo;
class CStdDDX;
class CStdListView;
class CStdViewUpdateHint;
class CUdbh;

class CStdFormInterface : public virtual CStdViewInterface {
public:
    typedef CStdFormInterfaceControl Control;

    CStdFormInterface();
    virtual ~CStdFormInterface();

    // Operations in their slot order.
    virtual CStdFormInterfaceControlArray* GetControls() { return m_controls; }
    virtual int GetListSelectionIndex(CTI_CFG_ID item);
    virtual int GetItemRow(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type);
    virtual int GetListSelectedRow(CTI_CFG_ID item);
    virtual int GetContextColumn(int /*selector*/) { return 0; }
    virtual int GetContextRow(int /*selector*/) { return 0; }
    virtual void CreateControlWindow(Control& record);
    virtual void CreateControlWindows(CStdFormInterfaceControlArray& controls);
    virtual bool ActivateForm();
    virtual void DeactivateControl(Control& record);
    virtual void DeactivateControls(CStdFormInterfaceControlArray& controls);
    virtual bool DeactivateForm();
    virtual void GetImportRows(CMsgUsrIPbxIImportRowArray& rows);
    virtual LRESULT ForwardCtrlTab(WPARAM flags);
    virtual bool IsComboControl(UINT controlId, NMHDR* header, LRESULT* result);
    virtual bool IsEditControl(UINT controlId, NMHDR* header, LRESULT* result);
    virtual bool OnControlDblClk(Control& record, UINT controlId, NMHDR* header, LRESULT* result);
    virtual bool SaveDateTime(Control& record, UINT controlId, NMHDR* header, LRESULT* result);
    virtual bool OnControlCommand(WPARAM wParam, LPARAM lParam);
    virtual bool SaveComboBox(Control& record, WPARAM wParam, LPARAM lParam);
    virtual bool SaveEdit(Control& record, WPARAM wParam, LPARAM lParam);
    virtual bool OnButtonCommand(Control& record, WPARAM wParam, LPARAM lParam);
    virtual bool SaveRadio(Control& record, WPARAM wParam, LPARAM lParam);
    virtual bool SaveRadioGroup(Control& record, WPARAM wParam, LPARAM lParam);
    virtual bool SaveCheckBox(Control& record, WPARAM wParam, LPARAM lParam);
    virtual bool SaveCheckGroup(Control& record, WPARAM wParam, LPARAM lParam);
    virtual bool OnChildNotification(WPARAM wParam, LPARAM lParam);
    virtual bool OnComboNotification(Control& record, WPARAM wParam, LPARAM lParam);
    virtual void Reserved() {}
    virtual void FillControl(Control& record);
    virtual void FillAllControls();
    virtual void FillControls(CPbxCfgItemInfoArray& cells);
    virtual void LoadControls(CPbxCfgItemInfoArray* cells);
    virtual bool LoadControl(Control& record);
    virtual void LoadCheckBox(Control& record);
    virtual void LoadCheckGroup(Control& record);
    virtual void LoadEdit(Control& record);
    virtual bool LoadComboBox(Control& record);
    virtual void LoadRadio(Control& record);
    virtual void LoadRadioGroup(Control& record);
    virtual void LoadListControl(Control& record);
    virtual void LoadDateTime(Control& record);
    virtual bool IsValueMissing(CTI_CFG_ID item, int row, int column);
    virtual void FocusCellControl(const CPbxCfgItemInfo* cell);
    virtual void GetListSelection(CStdSelection& selection);
    virtual void GetListSelectedRows(CDWordArray& rows, CTI_CFG_ID item);
    virtual bool BuildControls();
    virtual void CreateControls();
    virtual bool CanSaveControl(Control& /*record*/) { return true; }
    virtual void OnControlSaved(Control& record, CStdSelection* missing);
    virtual void OnFormUpdate(CView* sender, LPARAM code, CObject* hint);
    virtual void OnBindChanged(CView* sender, LPARAM code, CObject* hint);
    virtual void OnItemsChanged(CView* sender, LPARAM code, CObject* hint);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnFormMessage(WPARAM code, LPARAM lParam);
    virtual void OnFormReady(WPARAM wParam, LPARAM lParam);
    virtual bool OnNotify(WPARAM wParam, NMHDR* header, LRESULT* result);
    virtual void PrepareMissingCell(CTI_CFG_ID /*item*/, int /*row*/, int /*column*/, VARIANT& /*value*/) {}
    virtual void OnControlCreated(CWnd* window, Control& record);
    // The check of a bound edit's text as it is typed (the value exchange's rules).
    virtual bool CheckEditText(Control* record, CWnd* edit);

    // The view interface's operations that a form answers.
    bool IsActive() override { return m_active; }
    bool CanWrite() override { return true; }
    void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam) override;

    void SetCallback(CStdFormInterfaceCallback* callback, CStdFormInterfaceCallbackData* cookie)
    {
        m_callback = callback;
        m_cookie = cookie;
    }
    // Appends a copy of the record; with reset the record is made ready for the next one.
    int AddControl(Control& record, bool reset = true);
    void UpdateControlStates();
    void UpdateControlState(Control& record);
    // Stores the control's state as the record's and recomputes the dependents.
    void EnableDependents(Control& record, bool state);
    bool ValidateControlText(Control& record);
    void ShowStoredValue(Control& record);
    // What every form does on a link notice: controls filled and loaded again once the
    // data types or items are read, states after an item error, queued updates replayed.
    void FollowLinkNotice(int notice);
    CStdListView* GetCompanionList();
    CTI_CFG_DATA_TYPE GetTypeFromItemValue(const Control& record);
    int GetEditableItemValue(int row);
    bool SaveEditValue(Control& record);
    void AddSourceSelection(int group);
    void RemoveMemberSelection(int group);
    void RemoveAllMembers(int group);
    CWnd* GetSourceListWindow(int group);
    CWnd* GetMemberListWindow(int group);

    bool AreCommandsEnabled() const { return m_commandsEnabled; }
    void EnableCommands(bool enable) { m_commandsEnabled = enable; }
    bool AreControlsCreated() const { return m_controlsCreated; }

    // The document's objects; null without a document.
    CUdbh* GetUdbh();
    CStdDDX* GetDDX();
    CPbxFormat* GetPbxFormat();
    CPbxViewInfo* GetViewInfo();
    static CLdbh* GetLdbh();

protected:
    CWnd* GetControlWindow(const Control& record);
    // A date-time picker window, with or without an object of its own; null for any other.
    static CDateTimeCtrl* AsDateTimePicker(CWnd* window);
    // The companion list, and the list bound under function 1 of the form's group.
    CFormList GetCompanionFormList();
    CFormList GetBoundFormList();
    int GetVersionIndex();
    // Hints of changed cells: to the views other than this form, or to all views.
    void SendValueHint(const CPbxCfgItemInfoArray& cells, bool toOthers);
    void SendValueHint(CTI_CFG_ID item, int row, int column, bool toOthers);
    void SendSelectionHint(CTI_CFG_ID item, int row, int column, bool toOthers);
    void SendHint(CStdViewUpdateHint& hint, bool toOthers);
    // The records of other boxes a check effect changed are saved too.
    void SaveCheckEffects(Control& record, CWnd* button);
    void SendRowsHint(CTI_CFG_ID item, const CDWordArray& rows, bool toOthers);
    void CheckPastedCells(const CStdViewUpdateHint& hint);
    void FillRowCaptions(CWnd* combo);
    void FinishButtonLoad(Control& record, CWnd* button, const CDWordArray& rows);
    void LoadGroupValue(Control& record);
    CPbxRestrictDataType* FindRestrictType(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type);
    // The selection of a combo box that shows no value: its empty first entry, or none.
    int GetComboNoneIndex(const Control& record);
    void SaveRowSelector(Control& record, int index, int selectedRow);
    void SaveComboValue(Control& record, CWnd* combo, int selected, int selectedRow);
    void SaveComboCell(Control& record, const std::function<void()>& write, int selectedRow);
    void ConfirmWrite(Control& record, CWnd* combo, int row, int column);
    bool IsEmptyNumber(const Control& record, CWnd* edit);
    bool WriteGroupValue(Control& record);
    void WriteCheckBox(Control& record, CWnd* button);
    void MoveToNextRow(Control& record, const CFormList& bound);
    void TransferMembers(int group, bool source, bool all);

    CMsgUsrIPbxIImportRowArray m_importRows;
    CStdFormInterfaceControlArray* m_controls;
    bool m_commandsEnabled;
    CStdFormInterfaceCallback* m_callback;
    CStdFormInterfaceCallbackData* m_cookie;
    bool m_active;
    bool m_controlsCreated;
    CControlWindowCache m_controlWindows;
};
