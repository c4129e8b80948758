// The value exchange of the manager: the one place where the state of a control
// (an edit's text, a combo's selection, a button's check, an editable list box's
// entries) becomes a value in the cache and back, and where typed and pasted text
// is checked. The document owns one; every call runs on the user-interface thread.
//
// Every exchange takes `save` first: true stores the control's state in the cache,
// false shows the cached value in the control. A write is one undo step of one cell
// and tells the views (hint 5). No operation raises an error: a cell that is not
// cached, a type the data-type set lacks or a refused write gives false.
#pragma once
#include "DDXValue.h"
#include "EditText.h"
#include "StdSelection.h"
#include "StdViewUpdateHint.h"
#include <afx.h>
#include <map>
#include <memory>

class CTavrelDoc;
class CUdbh;
class CPbxFormat;
class CStdFormInterfaceControl;
class CDataFormat;

class CStdDDX {
public:
    // Button kinds of the radio and check-box exchanges.
    enum EButtonKind { ButtonCheckBox = 0, ButtonRadio = 1 };

    // Language texts of the exchange.
    enum ETextId : UINT {
        TextOff = 62793,
        TextOutOfRange = 62913,         // "The data is out of range."
        TextAmbiguousNumber = 62880,    // "You entered with an ambiguous number. ..."
        TextMembersFull = 50,           // "It is only possible to set 10 extensions or one group for each MSN."
        TextFirstBeforeDelayed = 51,    // "It is necessary have a first attend before one delayed."
        TextOneGroupFirst = 52,         // question: a group as the first attend
        TextExtensionsNoGroups = 53,    // question: extensions replace the group
        TextNoDelayedGroup = 57,        // "It is not possible to set a group with the delayed option."
    };

    explicit CStdDDX(CTavrelDoc* document);
    virtual ~CStdDDX();
    CStdDDX(const CStdDDX&) = delete;
    CStdDDX& operator=(const CStdDDX&) = delete;

    // With an item, the value and type of (rowOrNumber, 0); with item 0 the number
    // itself as a value of type.
    virtual bool GetItemValue(VARIANT& value, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, long rowOrNumber);
    bool GetValueText(CString& text, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, long rowOrNumber);
    bool GetTypeValueText(CString& text, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CTI_CFG_ID displayItem,
                          CTI_CFG_DATA_TYPE displayType, int index);
    int CompareValues(const VARIANT& a, const VARIANT& b) const { return DDXValue::Compare(a, b); }
    static int FindComboText(CWnd* combo);
    bool GetEditVariant(VARIANT& value, CWnd* edit);

    void BeginControlUpdate() { m_updatingControl = true; }
    void EndControlUpdate() { m_updatingControl = false; }
    bool IsUpdatingControl() const { return m_updatingControl; }
    bool IsExchanging() const { return m_exchanging; }

    // Fills (load only).
    bool FillComboBox(CWnd* combo, CStdFormInterfaceControl* record, int imageKind);
    bool FillComboBoxOfType(CWnd* combo, int imageKind, CStdFormInterfaceControl* record, CTI_CFG_DATA_TYPE type);
    bool FillComboBoxFromType(CWnd* combo, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CTI_CFG_ID displayItem,
                              CTI_CFG_DATA_TYPE displayType, int imageKind, CStdFormInterfaceControl* record);
    bool FillComboBoxItemNames(CWnd* combo, const CDWordArray& items, int imageKind, CStdFormInterfaceControl* record);
    bool FillComboBoxTypedByItem(CWnd* combo, CTI_CFG_ID displayItem, int imageKind, CStdFormInterfaceControl* record,
                                 int row, int column);
    bool SetTypeFromItem(CStdFormInterfaceControl* record, int row, int column);
    bool PrepareDateTimeTypedByItem(CWnd* picker, CStdFormInterfaceControl* record, int typeRow, int typeColumn,
                                    int row, int column);

    // Exchanges.
    bool DDXEditCell(bool save, CWnd* edit, CTI_CFG_ID item, int row, int column, bool showRangeMessage);
    bool DDXEditSelection(bool save, CWnd* edit, CTI_CFG_ID item, const CStdSelection& selection,
                          bool showRangeMessage);
    bool DDXComboBoxCellIndex(bool save, CWnd* combo, CTI_CFG_ID item, int row, int column, bool byText);
    bool DDXComboBoxSelection(bool save, CWnd* combo, CTI_CFG_ID item, const CStdSelection& selection, bool byText);
    bool DDXComboBoxTyped(bool save, CWnd* combo, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column);
    bool DDXComboBoxValue(bool save, CWnd* combo, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, COleVariant& value);
    bool DDXComboBoxIndex(bool save, CWnd* combo, CTI_CFG_DATA_TYPE type, int index, int);
    bool DDXRadioCell(bool save, CWnd* button, int buttonKind, CTI_CFG_ID item, int row, int column, long ownValue);
    bool DDXRadioRows(bool save, CWnd* button, int buttonKind, CTI_CFG_ID item, const CDWordArray& rows,
                      long ownValue);
    bool DDXCheckBoxCell(bool save, CWnd* button, int buttonKind, CTI_CFG_ID item, int row, int);
    bool DDXCheckBoxRows(bool save, CWnd* button, int buttonKind, CTI_CFG_ID item, const CDWordArray& rows);
    bool DDXItemLong(bool save, CTI_CFG_ID item, long& value);
    bool DDXCellLong(bool save, CTI_CFG_ID item, int row, long& value);
    bool SetRowsLong(CTI_CFG_ID item, const CDWordArray& rows, long value);
    bool FocusControlByValue(CWnd* control, int, CTI_CFG_ID item, int row, long value);

    // Edit checks.
    bool CheckEditText(CStdFormInterfaceControl* record, CWnd* edit);
    bool CheckNumberRange(CWnd* edit, CTI_CFG_ID item, bool = false);
    bool FilterDecimal(CWnd* edit, CTI_CFG_ID item, bool beep);
    static bool CheckNameChars(CWnd* edit, bool beep);
    static bool FilterDialString(CWnd* edit, bool = true);
    static bool FilterDigits(CWnd* edit);
    static bool FilterDialDigits(CWnd* edit, bool = true);
    static bool CheckAlphanumeric(CWnd* edit, bool beep);
    // True when no other row of the item holds the text. The row of the one selected
    // cell is the text's own; without a selected cell of the item, ownRow is (the
    // record's row of a form without a list).
    bool IsTextUnique(const char* text, CTI_CFG_ID item, const CStdSelection& selection, int ownRow = -1);
    // The pasted-text check of a record's edit (see CheckPastedText).
    bool CheckPasted(CStdFormInterfaceControl* record, CString& text);
    // The number of rows of an item (its row type's value count), -1 when not known.
    int GetRowCount(CTI_CFG_ID item);
    // What the value type of an item allows of an edit's text.
    EditText::CLimits GetTextLimits(CTI_CFG_ID item);

    // List-valued items.
    bool GetFreeArrayValues(CTI_CFG_ID item, int row, CDWordArray& free, int index, long& current);
    bool FillComboBoxArrayElement(CWnd* combo, CTI_CFG_ID item, int row, int index, int imageKind,
                                  CStdFormInterfaceControl* record);
    bool DDXComboBoxArrayElement(bool save, CWnd* combo, CTI_CFG_ID item, int row, int index);
    bool AppendArrayValues(CTI_CFG_ID item, int row, const CDWordArray& values);
    bool SetArrayElement(CTI_CFG_ID item, int row, long value, int index);
    bool RemoveArrayValues(CTI_CFG_ID item, int row, const CDWordArray& values);
    bool DDXComboBoxCell(bool save, CWnd* combo, const CDWordArray& items, int row, long member);
    bool DDXComboBoxCells(bool save, CWnd* combo, const CDWordArray& items, const CStdSelection& selection);
    bool FillEditListBox(CWnd* listBox, CTI_CFG_ID item, bool trailingEmpty);
    // entered: the entry just typed in (-1 none); only it is tested for a prefix conflict.
    bool SaveEditListBox(bool save, CWnd* listBox, CTI_CFG_ID item, bool trailingEmpty, int entered = -1);
    bool MoveEditListEntry(bool save, CWnd* listBox, CTI_CFG_ID item, int from, int to);
    bool HasPrefixConflict(CListBox* listBox, int count, CTI_CFG_ID item, int index);

    // MessageBeep(-1) for rejected input; a test may count them instead.
    static void Beep();
    static void SetBeepHook(void (*hook)());
    // Each edit keeps the last text its cutting filter left; a closing edit forgets it.
    static void ForgetEdit(HWND edit);

    // List modes of an item's catalogue entry.
    enum EListMode { ListModeNone = 0, ListModeExclusive = 1, ListModePositional = 2 };
    // Attribute bits of a cached item.
    enum EItemAttribute : BYTE { AttributeNoPrefixes = 8, AttributePurgeExcluded = 64 };

protected:
    // The document's cache, catalogue, language and views; a test gives its own.
    virtual CUdbh* GetUdbh() const;
    virtual CPbxFormat* GetFormat() const;
    virtual int ShowMessage(UINT id, UINT type);
    virtual void UpdateAllViews(CStdViewUpdateHint& hint);
    // The image list of an image kind (the view registry's icons), null when the
    // registry has none; and the image of a value in it, -1 for none.
    virtual CImageList* GetComboImageList(int imageKind);
    virtual int GetComboImage(int imageKind, CTI_CFG_DATA_TYPE type, int state, long value);

private:
    // Sets a flag for the length of one operation and restores false after it.
    class CFlagKeep {
    public:
        explicit CFlagKeep(bool& flag) : m_flag(flag) { m_flag = true; }
        ~CFlagKeep() { m_flag = false; }
        CFlagKeep(const CFlagKeep&) = delete;
        CFlagKeep& operator=(const CFlagKeep&) = delete;

    private:
        bool& m_flag;
    };

    CPbxDataTypeSet* GetTypes() const;
    DDXValue::CTypeInfo DescribeItemType(CTI_CFG_ID item);
    DDXValue::CTypeInfo DescribeType(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type);
    bool Write(CTI_CFG_ID item, int row, int column, const VARIANT& value, bool notify = true);
    bool ReadArray(CTI_CFG_ID item, int row, CDWArray& elements);
    bool WriteArray(CTI_CFG_ID item, int row, const CDWArray& elements, bool notify = true);
    int GetListMode(CTI_CFG_ID item) const;
    void BroadcastCell(CTI_CFG_ID item, int row, int column, bool withCell = true);
    bool RemoveFromOtherRows(CTI_CFG_ID item, int row, const CDWArray& values);
    // Sets an edit's text (and the kept selection, clamped to it) while the
    // control-update flag is set.
    void ShowEditText(CWnd* edit, const CString& text, DWORD selection);
    void ShowComboEditText(CWnd* combo, const CString& text, DWORD selection);
    void AddComboEntry(CWnd* combo, const CString& text, int image, int selectedImage, bool imageCombo);
    // Entries of a choice combo: "Off" first when the type has it, then the text of
    // each value (all of the type's, or the given ones), formatted by the record.
    bool FillComboWithValues(CWnd* combo, const DDXValue::CTypeInfo& type, const CDWArray* values,
                             CTI_CFG_ID displayItem, CTI_CFG_DATA_TYPE displayType, int imageKind,
                             const CDataFormat* format);
    static const CDataFormat* FormatOf(const CStdFormInterfaceControl* record);
    static bool RunCuttingFilter(CWnd* edit, EditText::ECharSet set);
    static bool CheckCharsOf(CWnd* edit, EditText::ECharSet set, bool beep);
    // The rows whose texts an editable list box shows, in entry order.
    bool ListRowsOf(CTI_CFG_ID item, CDWArray& rows);
    // A list whose entries are the elements of one array at (0, 0).
    bool IsArrayList(CTI_CFG_ID item);
    bool SaveMembership(CWnd* combo, const CDWordArray& items, int row, long member);

    CTavrelDoc* m_document;
    bool m_exchanging;
    bool m_updatingControl;
};

// Checks a text pasted into a list cell that the record shows in an edit: true when it
// may stand unchanged, false after it was emptied or cut.
bool CheckPastedText(CStdFormInterfaceControl* record, CString& text, CTavrelDoc* document);
