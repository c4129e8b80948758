// A list box whose entries are edited in place: a caption strip with add, remove,
// up and down buttons above it, an item edit opened over an entry, and keyboard
// commands. It tells its owner (owner window, else parent) what changed with the
// notices of ItemEditNotice.h.
#pragma once
#include "StdListBox.h"
#include "StdEditGroup.h"

class CStdItemEdit;

class CStdBaseEditListBox : public CStdListBox {
    DECLARE_DYNAMIC(CStdBaseEditListBox)
public:
    // Style bits of SetCaption: the low three bits are the item edit's browse style.
    static const DWORD kNoEditGroup = 8;

    CStdBaseEditListBox();
    virtual ~CStdBaseEditListBox();

    void SetCaption(const char* caption, DWORD style);
    void SetCaption(UINT captionId, DWORD style);
    CStdEditGroup& GetEditGroup() { return m_editGroup; }
    CStdItemEdit* GetItemEdit() const { return m_itemEdit; }
    int GetEditedIndex() const { return m_editedIndex; }

    // Opens the item edit over the selected entry, or over a new one.
    void BeginEdit(bool addNew, const CString* initialText = nullptr);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    virtual void OnEditStarted() {}
    virtual void CreateEditGroup();
    bool OnSetUp() override;
    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The end of an in-place edit (0x7EF or 0x7F0 from the item edit).
    virtual void EndEdit(bool cancelled);
    virtual void OnAdd();
    virtual void OnRemove();
    virtual void OnMoveUp();
    virtual void OnMoveDown();
    void DeleteEntry(int index);
    void SwapEntries(int first, int second);
    void Notify(UINT code);

    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnNcMButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnNcRButtonDown(UINT hitTest, CPoint point);
    afx_msg LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void CloseItemEdit();
    // The trailing empty entry (empty text at the last position).
    bool IsTrailingEmpty(int index);

    bool m_trailingEmpty;
    int m_editedIndex;
    bool m_editSetUpPending;
    bool m_adding;
    CString m_editedText;
    CStdEditGroup m_editGroup;
    DWORD m_style;
    CString m_caption;
    CStdItemEdit* m_itemEdit;
};
