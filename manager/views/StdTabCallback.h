// A view beside a tab view that hears of every page change of every tab view
// (through hintTabCallback).
#pragma once

class CStdTabView;

class CStdTabCallback {
public:
    virtual ~CStdTabCallback() {}
    virtual void OnTabPageChanged(CStdTabView*) {}
};
