// The look of the flat combo boxes and the flat date-time picker: a themed look drawn
// here, or the controls' own classic look. IStdSkin::GetInstance is the manager's one
// export, so that every module draws with the same skin.
#pragma once
#include <afx.h>

class IStdFlatComboProxy {
public:
    virtual void DrawComboBox(CWnd* control, CDC* dc, bool pressed) = 0;
    virtual void DrawComboBoxEx(CWnd* control, CDC* dc, bool pressed) = 0;
    virtual void DrawDateTimePicker(CWnd* control, CDC* dc, bool pressed) = 0;
protected:
    ~IStdFlatComboProxy() = default;
};

class IStdSkin {
public:
    // The flat-combo drawing of this skin; null means the controls draw their
    // classic border themselves.
    virtual IStdFlatComboProxy* GetFlatComboProxy() = 0;
    virtual bool SuppressPressed(bool suppress) = 0;

    // The themed skin while the toolkit's themed look is on, else the default skin;
    // asked anew at every drawing, so a change of look shows at the next paint.
    static __declspec(dllexport) IStdSkin* GetInstance();
protected:
    ~IStdSkin() = default;
};

class IStdProxySite {
public:
    virtual bool IsPressedSuppressed() = 0;
protected:
    ~IStdProxySite() = default;
};
