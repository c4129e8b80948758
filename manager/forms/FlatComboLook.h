// The flat look and behaviour that the plain flat combo box and the inner combo box of
// an image combo box share: hover tracking, buffered painting with a flat frame,
// auto-completion of typed text and the keyboard routing to the combo's edit.
#pragma once
#include <afx.h>
#include <functional>

class CFlatComboLook {
public:
    enum EState { StateNormal = 1, StateHot = 2, StatePressed = 3 };

    explicit CFlatComboLook(CComboBox& combo, bool imageChild) : m_combo(combo), m_imageChild(imageChild) {}

    bool m_buttonDown = false;
    bool m_hotDrawn = false;
    bool m_hasFocus = false;
    bool m_autoComplete = false;
    bool m_flatLook = true;
    bool m_deleting = false;

    bool IsPointerOver() const;
    // Starts the hover timer when the pointer moves onto the control.
    void OnSetCursor(UINT message);
    void OnButtonDown() { m_buttonDown = true; }
    void OnButtonUp();
    void OnTimerStep();
    void OnFocus(bool focus);
    // Completes the typed text with the first entry that begins with it; false when the
    // default handling should run instead.
    bool AutoComplete();
    // Keyboard messages go straight to the combo's edit; true when handled.
    bool PreTranslate(MSG* message);

    // paintDefault lets the standard combo box paint into a DC.
    typedef std::function<void(CDC*)> DefaultPaint;
    void Paint(CDC* dc, const DefaultPaint& paintDefault);
    void PaintClient(CDC* dc, const DefaultPaint& paintDefault);
    void DrawCombo(CDC* dc, int state, COLORREF topLeft, COLORREF bottomRight);
    void DrawState(CDC* dc, int state);

private:
    CComboBox& m_combo;
    bool m_imageChild;
};
