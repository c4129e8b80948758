// The application of the view tests: the manager's own, with a language object that
// answers every question with the test's answer instead of showing a box.
#pragma once
#include "StdLdbh.h"
#include "TavrelApp.h"
#include <vector>

class CAnsweringLdbh : public CStdLdbh {
public:
    int answer = IDNO;
    std::vector<UINT> asked;
    int ShowMessage(UINT id, UINT, UINT) override
    {
        asked.push_back(id);
        return answer;
    }
};

class CViewsTestApp : public CTavrelApp {
public:
    CViewsTestApp();
    CAnsweringLdbh& Texts() { return *m_texts; }

private:
    CAnsweringLdbh* m_texts;
};

extern CViewsTestApp theViewsApp;
