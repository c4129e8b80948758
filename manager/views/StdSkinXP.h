// The themed skin: flat frames and a drop button in the toolkit's colours.
#pragma once
#include "StdSkin.h"

class CStdFlatComboProxyXP : public IStdFlatComboProxy {
public:
    explicit CStdFlatComboProxyXP(IStdProxySite* site) : m_site(site), m_suppressPressed(false) {}

    void DrawComboBox(CWnd* control, CDC* dc, bool pressed) override;
    void DrawComboBoxEx(CWnd* control, CDC* dc, bool pressed) override;
    void DrawDateTimePicker(CWnd* control, CDC* dc, bool pressed) override;

    // The 5-3-1 downward triangle centred in the button, in the DC's text colour.
    static void DrawDropArrow(CDC* dc, const CRect& button);
    // Where DrawDropArrow puts the glyph's top-left pixel.
    static CPoint ArrowOrigin(const CRect& button);

private:
    friend class CStdSkinXP;
    void Draw(CDC* dc, CRect rect, bool pressed, bool droppedDown, bool withButton);

    IStdProxySite* m_site;
    bool m_suppressPressed;
};

class CStdSkinXP : public IStdSkin, public IStdProxySite {
public:
    CStdSkinXP() : m_proxy(this) {}

    IStdFlatComboProxy* GetFlatComboProxy() override { return &m_proxy; }
    bool SuppressPressed(bool suppress) override { return m_proxy.m_suppressPressed = suppress; }
    bool IsPressedSuppressed() override { return m_proxy.m_suppressPressed; }

private:
    CStdFlatComboProxyXP m_proxy;
};

// The classic skin: no proxy, the controls draw their own 3-D border.
class CStdSkinDefault : public IStdSkin {
public:
    IStdFlatComboProxy* GetFlatComboProxy() override { return nullptr; }
    bool SuppressPressed(bool) override { return false; }
};
