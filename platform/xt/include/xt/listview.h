// Report lists with a flat, sortable header: the list base (columns, sort state,
// header subclassing, header clicks turned into SortList calls) shared by the list
// view and the list control, and the flat header that shows the sort arrow.
#pragma once
#include "xt/base.h"

class XT_API CXTFlatHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CXTFlatHeaderCtrl)
public:
    CXTFlatHeaderCtrl();
    virtual ~CXTFlatHeaderCtrl();

    // The toolkit's font (bold when asked) and the sort arrow's place.
    void InitializeHeader(bool bBoldFont);
    void ShowSortArrow(BOOL bShow);
    // The arrow at nCol, up for ascending; the previous column loses it.
    int SetSortImage(int nCol, BOOL bAsc);
    int GetSortedCol() const { return m_nSortCol; }
    BOOL GetAscending() const { return m_bAscending; }
    BOOL IsSortArrowShown() const { return m_bSortArrow; }
    // HDF_SORTUP, HDF_SORTDOWN or 0 of a column as the header shows it.
    int GetArrowOf(int nCol) const;

    int m_nMargin;  // space between text and arrow

protected:
    int m_nSortCol;
    BOOL m_bAscending;
    BOOL m_bSortArrow;
    void ShowArrowAt(int nCol, int nArrow);
    DECLARE_MESSAGE_MAP()
};

class XT_API CXTListCtrlBase {
public:
    CXTListCtrlBase();
    virtual ~CXTListCtrlBase();

    virtual CListCtrl& GetListCtrlImpl() = 0;

    // The list's header becomes the flat header; a second subclassing fails and the
    // first stays.
    virtual bool SubclassHeader(bool bBoldFont = false);
    // Sorts by nCol; the base knows no data, so it sorts nothing (false).
    virtual bool SortList(int nCol, bool bAscending);
    // nCols columns with the given widths and captions.
    bool BuildColumns(int nCols, int* nWidth, CString* strColString);
    DWORD SetExtendedStyle(DWORD dwExStyle);
    void RefreshColumns();

    CXTFlatHeaderCtrl& GetFlatHeaderCtrl() { return m_flatHeader; }
    int GetSortedCol() const { return m_nSortedCol; }
    bool GetAscending() const { return m_bAscending; }

    int m_nSortedCol;      // -1 until sorted
    bool m_bAscending;
    WORD m_wHeaderWord;    // free for the header's owner
    bool m_bNoColSizing;   // the columns' widths are fixed

protected:
    CXTFlatHeaderCtrl m_flatHeader;
    // A header item was clicked: the next sort by that column, the arrow when sorted.
    void OnHeaderClick(int nCol);
    // Header notices handled by the base; TRUE when consumed.
    BOOL OnNotifyImpl(NMHDR* pNMHDR, LRESULT* pResult);
};

class XT_API CXTListView : public CListView, public CXTListCtrlBase {
    DECLARE_DYNCREATE(CXTListView)
public:
    CXTListView();
    virtual ~CXTListView();
    virtual CListCtrl& GetListCtrlImpl() override { return GetListCtrl(); }
    using CXTListCtrlBase::SetExtendedStyle;
    virtual void OnInitialUpdate() override;

protected:
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class XT_API CXTListCtrl : public CListCtrl, public CXTListCtrlBase {
    DECLARE_DYNAMIC(CXTListCtrl)
public:
    CXTListCtrl();
    virtual ~CXTListCtrl();
    virtual CListCtrl& GetListCtrlImpl() override { return *this; }
    using CXTListCtrlBase::SetExtendedStyle;

protected:
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
