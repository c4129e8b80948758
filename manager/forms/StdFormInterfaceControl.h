// One bound control of a form: which dialog control, of which kind, bound to which cell or
// cells through which exchange mode, with which behaviours (a sorted set of function
// codes) and states, and the small lists some behaviours need. Table builders fill one
// scratch record, hand a copy to the form and reset it for the next control.
#pragma once
#include "DataFormat.h"
#include "PbxTypes.h"
#include <afx.h>
#include <afx/coll_map.h>
#include <tolbak/Flags.h>
#include <functional>
#include <initializer_list>
#include <memory>

class CUdbh;
class CStdFormInterface;
class CStdFormInterfaceControlArray;

class CStdFormInterfaceControl : public CDataFormat {
public:
    enum EKind {
        EKindNone = 0,
        EKindEdit = 1,
        EKindComboBox = 2,
        EKindCheckBox = 3,
        EKindRadioButton = 4,
        EKindStatic = 5,
        EKindButton = 6,
        EKindEditListBox = 8,
        EKindListCtrl = 9,
        EKindDateTime = 10,
    };

    enum EState {
        EStateEditing = 0,
        EStateNoValue = 1,
        EStateDisabled = 2,
        EStateHidden = 3,
    };

    enum EFunction {
        EFunctionRowSelector = 1,
        EFunctionValue = 2,
        EFunctionByText = 3,
        EFunctionEditValue = 4,
        EFunctionTypeFromItem = 5,
        EFunctionNameChars = 6,
        EFunctionDecimal = 7,
        EFunctionDigits = 8,
        EFunctionDialDigits = 9,
        EFunctionAlphanumeric = 10,
        EFunctionDialString = 11,
        EFunctionUniqueText = 12,
        EFunctionAllowEmpty = 13,
        EFunctionDataState = 14,
        EFunctionEnableDependents = 15,
        EFunctionGroup = 16,
        EFunctionSourceList = 17,
        EFunctionSourceListAlt = 18,
        EFunctionMemberList = 19,
        EFunctionNoDblClk = 20,
        EFunctionArrayElement = 21,
        EFunctionAddSelected = 22,
        EFunctionAddSelected2 = 23,
        EFunctionRemoveSelected = 24,
        EFunctionFollowData = 25,
        EFunctionRemoveAll = 26,
        EFunctionUncheckOthers = 27,
        EFunctionCheckOthers = 28,
        EFunctionCaption = 29,
        EFunctionNext = 30,
        EFunctionSearch = 31,
        EFunctionNumberingPlan = 32,
        EFunctionDateDDMM = 33,
        EFunctionDateDDMMYY = 34,
        EFunctionDateDD = 35,
        EFunctionTimeHHMM = 36,
        EFunctionTimeOfDDMMYYHHMM = 37,
        EFunctionTimeOfDDMMHHMM = 38,
        EFunctionDateOfDDMMYYHHMM = 39,
        EFunctionDateOfDDMMHHMM = 40,
        EFunctionSaveOnClose = 41,
        EFunctionRememberSelection = 42,
        EFunctionEditableIfZero = 43,
        EFunctionEditableIfPositive = 44,
        EFunctionLongDate = 45,
        EFunctionChangeMessage = 46,
        EFunctionMinVersion = 47,
        EFunctionLinkedItem = 48,
        EFunctionReserved = 49,
        EFunctionConfirmWrite = 50,
    };

    // The controls a check box or radio button makes editable, and whether checked
    // (true) or unchecked permits them.
    struct CDependents {
        CDWordArray m_ids;
        bool m_mode = true;
    };
    // The edit whose text a search button looks for, and the items it searches.
    struct CSearch {
        UINT m_editId = static_cast<UINT>(-1);
        CDWordArray m_items;
    };
    typedef CArray<long, long> CValueList;

    CStdFormInterfaceControl();
    // A copy starts editable, whatever the source's flag.
    CStdFormInterfaceControl(const CStdFormInterfaceControl& other);
    virtual ~CStdFormInterfaceControl();
    CStdFormInterfaceControl& operator=(const CStdFormInterfaceControl& other);

    // Frees the owned lists and restores the fields each table row sets anew.
    void Reset();

    void SetKind(EKind kind) { m_kind = kind; }
    EKind GetKind() const { return m_kind; }
    bool IsKind(EKind kind) const { return m_kind == kind; }

    void AddFunction(EFunction function);
    // The owned list of the code stays until the next AddFunction or assignment.
    void RemoveFunction(EFunction function) { m_functions.Remove(function); }
    bool HasFunction(EFunction function) const { return m_functions.Has(function); }
    void AddState(EState state) { m_states.Add(state); }
    void RemoveState(EState state) { m_states.Remove(state); }
    bool HasState(EState state) const { return m_states.Has(state); }
    // True when any of the codes is set.
    bool HasAnyFunction(std::initializer_list<EFunction> functions) const;

    void SetFunctionParam(EFunction function, UINT value) { m_params.SetAt(function, value); }
    bool GetFunctionParam(EFunction function, UINT& value) const;

    void SetDataType(CTI_CFG_DATA_TYPE type) { m_dataType = type; }
    // The explicit type, else the cache's value type of the item (255 when not cached).
    CTI_CFG_DATA_TYPE GetDataType(CUdbh* cache) const;
    CTI_CFG_DATA_TYPE GetDisplayDataType() const { return m_displayDataType; }
    CTI_CFG_ID GetDisplayItem() const { return m_displayItem; }

    // Need their function code first; without it they do nothing.
    void AddDependent(UINT controlId);
    void SetDependentMode(bool mode);
    void SetSearchEdit(UINT controlId);
    void AddSearchItem(CTI_CFG_ID item);
    void AddGroupValue(long value);
    void AddUncheck(UINT controlId);
    void AddCheck(UINT controlId);

    // Creates or frees each owned list by its function code.
    void UpdateOwnedLists();

    // After a load or a click: dependents follow the button, codes 27 and 28 uncheck and
    // check the listed controls when it is checked. Answers the records of the controls
    // whose check state it changed (the caller saves them).
    void ApplyCheckEffects(CStdFormInterfaceControlArray& controls, CWnd* form, CWnd* button,
                           CArray<CStdFormInterfaceControl*, CStdFormInterfaceControl*>* changed = nullptr);

    // The row whose search item text holds the search edit's text, after start row and
    // wrapping to it; -1 when none.
    int SearchItems(int startRow, CStdFormInterface* form);

    // The search's walk: rows after start to the last, then from row 0 through start;
    // the first whose text (any of the row's texts, lowered) holds search. rowTexts gives
    // the texts of a row that could be formatted.
    static int SearchRowTexts(int startRow, int rowCount, const CString& search,
                              const std::function<void(int row, CStringArray& texts)>& rowTexts);

    CString GetText() const { return m_text; }

    const CDependents* GetDependents() const { return m_dependents.get(); }
    const CSearch* GetSearch() const { return m_search.get(); }
    const CValueList* GetGroupValues() const { return m_groupValues.get(); }
    const CDWordArray* GetUncheckList() const { return m_uncheck.get(); }
    const CDWordArray* GetCheckList() const { return m_check.get(); }
    const CFlags<EFunction>& GetFunctions() const { return m_functions; }
    const CFlags<EState>& GetStates() const { return m_states; }

    // Fields that table builders and the form set directly.
    int m_exchangeMode;
    UINT m_controlId;
    CTI_CFG_ID m_item;
    CTI_CFG_ID m_displayItem;
    int m_group;
    int m_ownValue;
    UINT m_captionId;
    CRuntimeClass* m_windowClass;
    CWnd* m_window;  // not owned
    int m_imageKind;
    int m_row;
    int m_column;
    bool m_editable;
    bool m_checked;
    int m_contextSelector;
    UINT m_imageId;
    CDWordArray m_items;
    CTI_CFG_ID m_guardItem;
    UINT m_guardMessage;
    int m_reservedControl;
    CTI_CFG_ID m_reservedItem;
    UINT m_reservedMessage;
    int m_minVersion;
    UINT m_noticeId;
    COleVariant m_value;
    CTI_CFG_DATA_TYPE m_dataType;
    CTI_CFG_DATA_TYPE m_displayDataType;
    CString m_text;
    // The cell of a form list whose in-cell editor this record's window is: list item
    // and display column, written when the editor opens.
    int m_editItem;
    int m_editColumn;

private:
    void CopyOwnedLists(const CStdFormInterfaceControl& other);

    std::unique_ptr<CDependents> m_dependents;
    std::unique_ptr<CSearch> m_search;
    std::unique_ptr<CValueList> m_groupValues;
    CFlags<EFunction> m_functions;
    EKind m_kind;
    std::unique_ptr<CDWordArray> m_uncheck;
    std::unique_ptr<CDWordArray> m_check;
    CFlags<EState> m_states;
    CMap<UINT, UINT, UINT, UINT> m_params;
};
