// Boolean implications.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CLogic
{
public:
    CLogic() {}
    CLogic(const CLogic&) {}
    CLogic& operator=(const CLogic&) { return *this; }
    virtual ~CLogic();

    // a implies b.
    static bool ForwardConditional(bool a, bool b);
    // The same value, written the other way round.
    static bool ReverseConditional(bool a, bool b);
};
