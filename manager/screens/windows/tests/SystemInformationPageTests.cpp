// The system information page in a frame over a document whose parameter record is
// set: every label reads its text and value, the boards one line each.
#include "ScreenWindowFixture.h"
#include "AdvancedPbxInfoFormView.h"
#include "FormMessages.h"
#include "PbxParams.h"
#include <Screenshot.h>
#include <cstring>

namespace {

// Puts the page into a frame the way the program does: SetUp gives the format object a parameter
// record, lets the frame create the view over the fixture's document, and pumps until it is drawn.
// The tests then read the labels back as window text, by control id.
class SystemInformationPageTest : public ScreenWindowFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since the document and the format object used below belong to it.
        ScreenWindowFixture::SetUp();
        CPbxParams* params = new CPbxParams;
        strcpy(params->m_systemType, "K470 Compact");
        strcpy(params->m_release, "R2");
        strcpy(params->m_version, "21");
        strcpy(params->m_versionSpecific, "VS-0042");
        params->m_presentExtensions = 8;
        params->m_presentLines = 2;
        params->m_maxExtensions = 24;
        params->m_maxLines = 6;
        AddBoard(*params, 4, 1, "MB 1.2");
        AddBoard(*params, 5, 0, "");
        // The literal is split because a hex escape takes every hex digit after it: unsplit, \x01D
        // would be read as one character. The control character must not reach the label, which is
        // expected to show [ISDN].
        AddBoard(*params, 7, 4, "IS\x01" "DN");
        Format().SetParams(params);

        CCreateContext context;
        context.m_pCurrentDoc = Document();
        context.m_pNewViewClass = RUNTIME_CLASS(CAdvancedPbxInfoFormView);
        m_frame = new CFrameWnd;
        // The frame creates the view itself from the class in the context, as its first pane. A
        // failed assertion here leaves SetUp and skips the test body, but TearDown still runs,
        // hence its null check.
        ASSERT_TRUE(m_frame->Create(nullptr, "System information", WS_OVERLAPPEDWINDOW, CRect(30, 30, 620, 480), nullptr,
                                    nullptr, 0, &context));
        m_view = static_cast<CAdvancedPbxInfoFormView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, m_view);
        m_frame->InitialUpdateFrame(Document(), TRUE);
        m_frame->ShowWindow(SW_SHOW);
        Pump(100);
    }
    void TearDown() override
    {
        // A CFrameWnd deletes itself once its window is destroyed and takes the view with it, so
        // neither is deleted here. This happens before the base takes down what the view is
        // attached to.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        ScreenWindowFixture::TearDown();
    }
    static void AddBoard(CPbxParams& params, BYTE position, BYTE kind, const char* text)
    {
        TAG_EXTD_PBX_PARAMETERS board = {};
        board.position = position;
        board.moduleKind = kind;
        // strncpy fills the rest of the field with zeros, but adds no terminator when the text
        // takes up the whole field.
        strncpy(reinterpret_cast<char*>(board.text), text, sizeof(board.text));
        params.m_extended.Add(board);
    }
    CString Label(UINT id)
    {
        CString text;
        m_view->GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    CFrameWnd* m_frame = nullptr;
    CAdvancedPbxInfoFormView* m_view = nullptr;
};

TEST_F(SystemInformationPageTest, EveryLabelShowsItsTextAndValue)
{
    const struct {
        UINT id;
        const char* text;
    } labels[] = {
        {1379, "Ortavi K470 Type: K470 Compact"},
        {1380, "Ortavi K470 Release: R2"},
        {1381, "Ortavi K470 Version: 21"},
        {1382, "Version-specific number: VS-0042"},
        {1385, "Number of present extensions: 8"},
        {1387, "Maximum number of extensions: 24"},
        {1386, "Number of present lines: 2"},
        {1388, "Maximum number of lines: 6"},
    };
    for (const auto& label : labels)
        EXPECT_EQ(label.text, Label(label.id)) << label.id;
    // Find returns 0 only when the label begins with this text, so the country after it is left
    // open.
    EXPECT_EQ(0, Label(1383).Find("Country: "));
    // One line per record, in the order added: position 4 reads Main Board, 5 System Expansion and
    // 7 Slot 2. The space in "MB 1.2" is dropped, and kind 0 shows None without brackets.
    EXPECT_EQ("Boards: \n"
              "\tMain Board: Analogue Extensions [MB1.2]\n"
              "\tSystem Expansion: None\n"
              "\tSlot 2: ISDN Module [ISDN]\n",
              Label(1384));
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "system_information_page");
}

TEST_F(SystemInformationPageTest, OnlyAChangeOfTheShownLanguageFillsAgain)
{
    CPbxParams* params = Format().GetParams();
    // The record is changed in place, so the label goes on showing 8 until something fills the
    // page again: message value 3 must not, 12 must.
    params->m_presentExtensions = 9;
    m_view->SendMessage(WM_LANGUAGE_CHANGED, 3, 0);
    EXPECT_EQ("Number of present extensions: 8", Label(1385));
    m_view->SendMessage(WM_LANGUAGE_CHANGED, 12, 0);
    EXPECT_EQ("Number of present extensions: 9", Label(1385));
}

TEST_F(SystemInformationPageTest, WithoutARecordTheLabelsShowTheirTextsAlone)
{
    Format().SetParams(nullptr);
    m_view->Fill();
    EXPECT_EQ("Ortavi K470 Type: ", Label(1379));
    EXPECT_EQ("Boards: ", Label(1384));
}

}  // namespace
