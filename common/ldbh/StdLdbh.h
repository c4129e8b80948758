// CStdLdbh: the manager's language object. It adds the menu bar and tool-bar
// re-labelling (LoadMenuBar, SetToolBarTexts), which come with the toolkit's bars.
#pragma once
#include "Ldbh.h"

class CStdLdbh : public CLdbh
{
public:
    CStdLdbh() : CLdbh(kManagerDatabase) {}
};
