// The toolkit's shared look data: read from the system at load and again whenever
// a toolkit frame hears that the system's colours or settings changed.
#include "xt/base.h"

XT_AUX_DATA xtAfxData;

namespace {
COLORREF Blend(COLORREF a, COLORREF b, int percentA)
{
    int percentB = 100 - percentA;
    return RGB((GetRValue(a) * percentA + GetRValue(b) * percentB) / 100,
               (GetGValue(a) * percentA + GetGValue(b) * percentB) / 100,
               (GetBValue(a) * percentA + GetBValue(b) * percentB) / 100);
}
}  // namespace

XT_AUX_DATA::XT_AUX_DATA() : bXPMode(FALSE), bMenuShadows(FALSE), bToolBarVisualize(FALSE)
{
    UpdateSysColors();
    UpdateSysMetrics();
    LoadSysFonts();
}

XT_AUX_DATA::~XT_AUX_DATA() {}

void XT_AUX_DATA::UpdateSysColors()
{
    clr3DFace = ::GetSysColor(COLOR_3DFACE);
    clr3DShadow = ::GetSysColor(COLOR_3DSHADOW);
    clr3DHilight = ::GetSysColor(COLOR_3DHILIGHT);
    clr3DDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    clr3DLight = ::GetSysColor(COLOR_3DLIGHT);
    clrWindow = ::GetSysColor(COLOR_WINDOW);
    clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
    clrGrayText = ::GetSysColor(COLOR_GRAYTEXT);
    clrBackground = ::GetSysColor(COLOR_APPWORKSPACE);

    // Flat controls: a face-coloured frame at rest, the highlight when the pointer is
    // over them, a darker highlight while pressed; fills are light tints of the same.
    clrFrameNormal = clr3DFace;
    clrFrameHot = clrHighlight;
    clrFramePressed = Blend(clrHighlight, clrWindowText, 70);
    clrFillNormal = clr3DFace;
    clrFillHot = Blend(clrHighlight, clrWindow, 30);
    clrFillPressed = Blend(clrHighlight, clrWindow, 50);
    clrFillDropped = Blend(clrHighlight, clrWindow, 40);
    clrArrow = clrBtnText;

    penDark3D.DeleteObject();
    penDark3D.CreatePen(PS_SOLID, 1, clr3DShadow);
    penLight3D.DeleteObject();
    penLight3D.CreatePen(PS_SOLID, 1, clr3DHilight);
}

void XT_AUX_DATA::UpdateSysMetrics()
{
    cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    cxComboDropButton = cxVScroll + 1;
    cxSmIcon = ::GetSystemMetrics(SM_CXSMICON);
    cySmIcon = ::GetSystemMetrics(SM_CYSMICON);
}

void XT_AUX_DATA::LoadSysFonts()
{
    NONCLIENTMETRICSA ncm;
    ZeroMemory(&ncm, sizeof(ncm));
    ncm.cbSize = sizeof(ncm);
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONTA), &ncm.lfMessageFont);
        ncm.lfCaptionFont = ncm.lfMessageFont;
    }
    font.DeleteObject();
    font.CreateFontIndirect(&ncm.lfMessageFont);
    LOGFONTA bold = ncm.lfMessageFont;
    bold.lfWeight = FW_BOLD;
    fontBold.DeleteObject();
    fontBold.CreateFontIndirect(&bold);
    fontCaption.DeleteObject();
    fontCaption.CreateFontIndirect(&ncm.lfCaptionFont);
}
