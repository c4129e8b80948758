// The push button of forms: the toolkit's button in its flat themed look.
#pragma once
#include <xt.h>

class CStdButton : public CXTButton {
    DECLARE_DYNCREATE(CStdButton)
public:
    CStdButton();
    virtual ~CStdButton();
};
