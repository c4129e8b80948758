// The photograph of a desk telephone scaled to the window, with its programmable keys
// as clickable areas: a selected key is drawn lit (the lit-key image blended over the
// photograph through its grey alpha map), text labels lie beside the keys, a caption in
// the telephone's display and a line of text above the picture. The view knows nothing
// of telephones or items: a derived view loads the photograph, adds the key images,
// keys and labels and answers the texts and fonts.
#pragma once
#include "StdViewInterface.h"
#include <afx.h>
#include <tolbak/BaseArray.h>
#include <tolbak/Flags.h>

// Sent to the owner (else the parent) after a key's selection changed: wParam the
// view's control id, lParam the key index.
#define WM_PHONE_KEY_SELECTED (WM_USER + 117)

class CPhoneView : public CView, public CStdViewInterface {
    DECLARE_DYNCREATE(CPhoneView)
public:
    // Edges in doubles: picture pixels, or client pixels before the origin.
    struct CEdges {
        double left = 0, top = 0, right = 0, bottom = 0;
    };

    // One key image kind: the lit key, its alpha map (per channel the lit image's
    // weight) and its hit mask (white where a click selects), each with a copy at the
    // current scale.
    class CButtonBitmap {
    public:
        enum EImage { ImageLit = 0, ImageAlpha = 1, ImageHitMask = 2, ImageCount = 3 };
        CButtonBitmap() = default;
        ~CButtonBitmap();
        bool Create(CDC* windowDc, UINT litId, UINT alphaId, UINT hitMaskId);
        // Stretches each image to the scale (at least one pixel each way).
        void Scale(CDC* windowDc, double scale);
        CSize GetSize() const { return m_size; }
        CDC* GetScaledDC(EImage image) { return &m_images[image].scaledDc; }
        // The unscaled hit mask is exactly white at the picture offset.
        bool HitTest(double x, double y);

    private:
        CButtonBitmap(const CButtonBitmap&) = delete;
        CButtonBitmap& operator=(const CButtonBitmap&) = delete;
        struct CImage {
            CDC dc;
            CBitmap bitmap;
            CBitmap* previous = nullptr;
            CDC scaledDc;
            CBitmap scaled;
            CBitmap* scaledPrevious = nullptr;
        };
        CImage m_images[ImageCount];
        CSize m_size;
    };
    typedef CBaseArray<CButtonBitmap*, CButtonBitmap*> CButtonBitmapArray;

    struct CButton {
        enum EState { EStateSelected = 0 };
        int m_kind = 0;
        double m_x = 0, m_y = 0;
        CEdges m_picture;  // position plus the kind's image size
        CEdges m_client;   // picture edges x scale + margin (without the origin)
        CFlags<EState> m_states;

        void InitRect(const CButtonBitmap& kind);
        void Scale(double scale, double margin);
        bool IsSelected() const { return m_states.Has(EStateSelected); }
    };
    typedef CBaseArray<CButton, const CButton&> CButtonArray;

    struct CLabel {
        int m_keyNumber = 0;
        int m_kind = 0;
        double m_x = 0, m_y = 0;
        double m_scaledX = 0, m_scaledY = 0;
        double m_width = 0, m_height = 0;
        double m_scaledWidth = 0, m_scaledHeight = 0;

        void Scale(double scale, double margin);
    };
    typedef CBaseArray<CLabel, const CLabel&> CLabelArray;

    CPhoneView();
    virtual ~CPhoneView();

    virtual void SelectButton(int index);
    virtual void OnButtonSelected(int index);
    virtual CFont* GetCaptionFont() { return nullptr; }
    virtual CFont* GetTextFont() { return nullptr; }
    virtual void OnLayout() {}
    virtual CFont* GetLabelFont(int /*kind*/) { return nullptr; }
    virtual bool GetLabelText(CString& /*text*/, int /*keyNumber*/, int /*kind*/) { return false; }
    // Empties the view: picture, keys, key kinds and labels.
    virtual void RemoveAll();
    virtual void GetCaptionRect(CRect& /*box*/) {}
    virtual bool GetCaption(CString& /*text*/) { return false; }

    // The key under a client point, -1 when none.
    int HitTest(CPoint point);
    void ClientToPicture(CPoint point, double& x, double& y) const;
    CPoint PictureToClient(double x, double y) const;
    double GetScale() const;
    static int GetMargin();
    // After the contents changed: key rectangles from their kinds, then a new layout.
    void ResetLayout();
    void RecalcLayout();
    int AddButtonBitmap(UINT litId, UINT alphaId, UINT hitMaskId);
    // Loads the photograph (false when the resource is missing: the view stays empty).
    bool LoadPicture(UINT bitmapId);
    bool HasPicture() const { return m_picture.GetSafeHandle() != nullptr; }
    CSize GetPictureSize() const { return m_pictureSize; }
    // Appends a key of an existing kind; a key of a missing kind is refused (-1).
    int AddButton(int kind, double x, double y);
    int AddLabel(int keyNumber, int kind, double x, double y, double width, double height);
    void SetText(const CString& text);
    void GetText(CString& text) const { text = m_text; }
    const CButton& GetButton(int index) const { return m_buttons[index]; }
    int GetButtonCount() const { return m_buttons.GetSize(); }
    int GetButtonBitmapCount() const { return m_buttonBitmaps.GetSize(); }
    const CLabel& GetLabel(int index) const { return m_labels[index]; }
    int GetLabelCount() const { return m_labels.GetSize(); }
    CPoint GetOrigin() const { return m_origin; }
    // The client point at the middle of a key (for its hit mask's centre).
    CPoint GetButtonCenter(int index) const;

    // The view interface: always active, nothing to check, nothing vetoed.
    bool IsActive() override { return true; }
    void OnViewActivated(CView*, LPARAM, CObject*) override {}
    void OnViewDeactivated(CView*, LPARAM, CObject*) override {}
    CWnd* GetWnd() override { return this; }
    CDocument* GetDocument() override { return CView::GetDocument(); }
    CView* GetView() override { return this; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;
    void OnDraw(CDC* dc) override;

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg LRESULT OnPaneFocusEnter(WPARAM flags, LPARAM);
    DECLARE_MESSAGE_MAP()

    // A key's kind, null when its index has none.
    CButtonBitmap* GetKind(const CButton& button) const;

    bool m_singleSelection;

private:
    void DeletePicture();
    void MeasureText();
    void DrawButtons(CDC& dc);
    void DrawLabels(CDC& dc);
    void DrawCaption(CDC& dc);

    CBitmap m_picture;
    CDC m_pictureDc;
    CBitmap* m_picturePrevious;
    CSize m_pictureSize;
    CBitmap m_scaledPicture;
    CDC m_scaledDc;
    CBitmap* m_scaledPrevious;
    CPoint m_origin;
    CButtonBitmapArray m_buttonBitmaps;
    CButtonArray m_buttons;
    CLabelArray m_labels;
    CString m_text;
    CSize m_textExtent;
};
