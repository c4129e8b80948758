// Finding the popup menu that holds a command, or a given popup, in a menu tree.
// A returned CMenu* may be a temporary object of the framework.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CMenuUtil
{
public:
    CMenuUtil() {}
    CMenuUtil(const CMenuUtil&) {}
    CMenuUtil& operator=(const CMenuUtil&) { return *this; }
    virtual ~CMenuUtil();

    // The popup attached to the item with command id, or null.
    static HMENU _GetMenuFromID(HMENU menu, UINT id);
    static CMenu* _GetMenuFromID(CMenu* menu, UINT id);
    // The popup the command opens, else the menu that holds the command, searched
    // depth-first; null when none.
    static CMenu* FindPopupMenuFromID(CMenu* menu, UINT id);
};

// The permanent menu object that holds the command (null when that menu has none).
TOLBAK_API CMenu* FindPopupMenuFromID(CMenu* menu, UINT id);
// The popup with this handle anywhere below the menu; id is not compared.
TOLBAK_API CMenu* FindPopupMenuFromID(CMenu* menu, UINT id, UINT popup);
