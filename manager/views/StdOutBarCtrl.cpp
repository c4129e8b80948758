/*
 * Recolours the bar's background whenever WM_ENABLE arrives.
 */
#include "StdOutBarCtrl.h"

BEGIN_MESSAGE_MAP(CStdOutBarCtrl, CXTOutBarCtrl)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

void CStdOutBarCtrl::OnEnable(BOOL enable)
{
    CXTOutBarCtrl::OnEnable(enable);
    // The system colour is looked up afresh at each switch.
    SetBackColor(::GetSysColor(enable ? COLOR_BTNFACE : COLOR_BTNSHADOW));
}
