// The key-programming screen: the telephone picture and the key form side by side,
// joined in one bind group so that each pane finds the other.
#pragma once
#include "StdSplitView.h"

class CAdvancedExtensionPhoneMainView : public CStdSplitView {
    DECLARE_DYNCREATE(CAdvancedExtensionPhoneMainView)
public:
    CAdvancedExtensionPhoneMainView();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    DECLARE_MESSAGE_MAP()
};
