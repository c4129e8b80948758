// CStdLdbh: the manager's language object. It adds the menu bar and tool-bar
// re-labelling (LoadMenuBar, SetToolBarTexts), which come with the toolkit's bars;
// their bodies are the manager shell's (manager/shell/app/StdLdbhBars.cpp), so the
// server's language object needs no toolkit.
#pragma once
#include "Ldbh.h"

class CXTMenuBar;
class CXTToolBar;

class CStdLdbh : public CLdbh
{
public:
    CStdLdbh() : CLdbh(kManagerDatabase) {}

    // Replaces the bar's menu by the database menu menuId in the current language;
    // without a language, by the menu resource menuId. FALSE when neither is there.
    BOOL LoadMenuBar(CXTMenuBar* bar, UINT menuId);
    // Each button's text becomes the part of its command's text after the first line
    // break (the tool tip's short name).
    void SetToolBarTexts(CXTToolBar* bar);
};
