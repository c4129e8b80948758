// The toolkit's export macro and its shared look data (xtAfxData): fonts, colours and
// metrics that its controls and the program's own drawing share, so that all of them
// follow the system's colours together.
#pragma once
#include <afx.h>
#include "xt/resource.h"

#ifdef XT_BUILDING_DLL
#define XT_API __declspec(dllexport)
#else
#define XT_API __declspec(dllimport)
#endif

// WM_USER-based notices the toolkit's controls send their owner.
#define XTWM_CAPTION_CLICK (WM_USER + 1016)    // the caption's text was clicked
#define XTWM_CAPTION_BUTTON (WM_USER + 1017)   // the caption's button was clicked
#define XTWM_OUTBAR_NOTIFY (WM_USER + 1018)    // wParam: OBN_XT_ code, lParam: details

class XT_API XT_AUX_DATA {
public:
    XT_AUX_DATA();
    ~XT_AUX_DATA();

    // Reads the system's colours, fonts and metrics again (also on WM_SYSCOLORCHANGE
    // and WM_SETTINGCHANGE of a toolkit frame).
    void UpdateSysColors();
    void UpdateSysMetrics();
    void LoadSysFonts();

    // Fonts
    CFont font;         // the controls' font (the system's message font)
    CFont fontBold;     // the same, bold
    CFont fontCaption;  // caption bars' font (the system's caption font)

    // Colours
    COLORREF clr3DFace, clr3DShadow, clr3DHilight, clr3DDkShadow, clr3DLight;
    COLORREF clrWindow, clrWindowText, clrHighlight, clrHighlightText, clrBtnText, clrGrayText;
    COLORREF clrBackground;    // the application workspace
    COLORREF clrFrameNormal, clrFrameHot, clrFramePressed;   // flat-control frames
    COLORREF clrFillNormal, clrFillHot, clrFillPressed;      // flat-control drop-button fills
    COLORREF clrFillDropped;   // drop-button fill while the list is open
    COLORREF clrArrow;         // drop arrows
    CPen penDark3D, penLight3D;  // shadow and highlight lines

    // Metrics
    int cxComboDropButton;  // width of a flat combo box's drop button
    int cxVScroll;          // width of a vertical scroll bar
    int cxSmIcon, cySmIcon;

    // Appearance: the themed look is off until the program turns it on.
    BOOL bXPMode;             // 32-bit themed look (the program's skin choice)
    BOOL bMenuShadows;        // appearance options a frame's creation turns on
    BOOL bToolBarVisualize;
};

XT_API extern XT_AUX_DATA xtAfxData;

// The module that holds the toolkit's resources (xt.dll).
XT_API HINSTANCE XTFuncGetResourceHandle();
