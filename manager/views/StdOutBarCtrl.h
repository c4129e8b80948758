// The main frame's outlook bar: the toolkit's bar, whose background turns to the
// shadow colour while it is disabled.
#pragma once
#include <xt.h>

class CStdOutBarCtrl : public CXTOutBarCtrl {
public:
    CStdOutBarCtrl() {}
    virtual ~CStdOutBarCtrl() {}

protected:
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()
};
