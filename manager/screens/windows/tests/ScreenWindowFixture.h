// What the screens' window tests share: an application whose language object gives
// the English texts and records the messages it would show, a document over a cache
// with values, the program's pump, and a modal window driven step by step with real
// input (each step runs from a timer inside the modal loop, on the window in front).
#pragma once
#include "StdLdbh.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "PbxFormat.h"
#include "Udbh.h"
#include <afx.h>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

class CStdEntryFormView;

class CScreenTestLdbh : public CStdLdbh {
public:
    struct Shown {
        UINT id;
        UINT type;
    };
    std::vector<Shown> shown;
    // The answer to a question (Yes/No boxes); other boxes answer IDOK.
    int questionAnswer = IDYES;
    int ShowMessage(UINT id, UINT type, UINT) override
    {
        shown.push_back(Shown{id, type});
        return (type & MB_TYPEMASK) == MB_YESNO ? questionAnswer : IDOK;
    }
};

class CScreenTestApp : public CTavrelApp {
public:
    CScreenTestApp();
    CScreenTestLdbh& Texts() { return *m_texts; }

private:
    CScreenTestLdbh* m_texts;
};
extern CScreenTestApp theScreenTestApp;

class ScreenWindowFixture : public ::testing::Test {
public:
    typedef std::function<void(HWND front)> Step;

protected:
    void SetUp() override;
    void TearDown() override;

    CUdbh& Cache() { return m_udbh; }
    CPbxFormat& Format() { return m_format; }
    CTavrelDoc* Document() { return m_doc; }
    CScreenTestLdbh& Texts() { return theScreenTestApp.Texts(); }

    struct TextCell {
        int row;
        const char* text;
    };
    void StoreTexts(CTI_CFG_ID item, const std::vector<TextCell>& cells);
    CString CachedText(CTI_CFG_ID item, int row);

    void Pump(int ms = 0);
    // Opens a form view of viewClass over the document in a frame of its own, in front,
    // activated until its controls exist, with the views enabled and a completed read
    // announced as after a log-in, then pumps settleMs. The frame is the test's to destroy.
    void OpenFormInFrame(CRuntimeClass* viewClass, const char* title, const CRect& rc, CFrameWnd*& frame,
                         CStdEntryFormView*& view, int settleMs);
    // Runs the dialog modally; the steps run one by one, each after the input of the
    // one before was handled. Fails when the dialog outlives its steps.
    void RunModal(CDialog& dialog, const std::vector<Step>& steps);
    // The same for a modal window that start opens (a click on a button, say).
    void DriveModal(const std::function<void()>& start, const std::vector<Step>& steps);

private:
    CUdbh m_udbh;
    CWinThread m_link;
    CPbxFormat m_format;
    CTavrelDoc* m_doc = nullptr;
};
