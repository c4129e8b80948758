/*
 * A toolkit button that sets its pressed-highlight and flat styles when constructed.
 */
#include "StdButton.h"

IMPLEMENT_DYNCREATE(CStdButton, CXTButton)

CStdButton::CStdButton() { SetXButtonStyle(BS_XT_HILITEPRESSED | BS_XT_XPFLAT, TRUE); }

CStdButton::~CStdButton() {}
