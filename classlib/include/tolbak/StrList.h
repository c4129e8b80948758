// A virtual list control (owner data) that shows one column of strings, the
// strings of a CStrArray it owns, each row with the same image.
#pragma once
#include "tolbak/StrArray.h"
#include <afx/listctrl.h>

class TOLBAK_API CStrList : public CListCtrl
{
public:
    CStrList();
    virtual ~CStrList();

    // Shows the image on every row and puts the one column back with this heading.
    void Initialize(const CString& heading, int imageIndex);
    // The list shows as many rows as there are strings.
    void UpdateList();
    CStrArray& GetStrings() { return m_arStrings; }

    CStrArray m_arStrings;
    int m_nImage;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void InsertStringColumn(LPCSTR heading);
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnGetDispInfoA(NMHDR* header, LRESULT* result);
    afx_msg void OnGetDispInfoW(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
