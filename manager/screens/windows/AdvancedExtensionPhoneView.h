// The picture pane of the key-programming screen: the chosen extension's telephone or
// expansion module with its keys (one selected at a time), each key labelled with its
// service code, the extension in the telephone's display and the module's name above.
// The extension, model and module come from the form pane beside it.
#pragma once
#include "PhoneView.h"

class CAdvancedExtensionPhoneFormView;

class CAdvancedExtensionPhoneView : public CPhoneView {
    DECLARE_DYNCREATE(CAdvancedExtensionPhoneView)
public:
    CAdvancedExtensionPhoneView();

    // Lays out the chosen module's picture, keys and labels with key 0 selected.
    void LayoutKeys();
    void RefreshParameterControls();
    void UpdateFormStates();
    double GetFontFactor();
    int GetSelectedKeyNumber() const { return m_selectedKey; }

    void OnButtonSelected(int index) override;
    CFont* GetCaptionFont() override { return &m_captionFont; }
    CFont* GetTextFont() override { return &m_textFont; }
    CFont* GetLabelFont(int) override { return &m_labelFont; }
    void OnLayout() override;
    bool GetLabelText(CString& text, int keyNumber, int kind) override;
    void GetCaptionRect(CRect& box) override;
    bool GetCaption(CString& text) override;

protected:
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;

private:
    CAdvancedExtensionPhoneFormView* GetForm();
    int GetExtension();
    int GetModel();
    int GetExpansion();
    CString GetExtensionText(int extension);
    void UpdateHeader();

    CFont m_labelFont;
    CFont m_textFont;
    CFont m_captionFont;
    int m_selectedKey;
};
