/*
 * Draws a telephone picture with selectable keys, key labels, a line of text and a caption, and
 * tells the owner window when a key is toggled. Keys and labels are stored in picture pixels;
 * ResetLayout and RecalcLayout turn them into client positions and make scaled copies of the
 * bitmaps, also on each size change. OnDraw composes from those copies, while HitTest takes the
 * mouse point back to picture pixels. MeasureText sets m_origin, which keeps the picture below the
 * text. After adding a picture, key or label, call ResetLayout before painting.
 */
#include "PhoneView.h"
#include "PhoneKeyLayout.h"
#include "ViewMessages.h"
#include <pirsel/Imaging.h>

namespace {

const UINT kKeyCursor = 391;
const COLORREF kLabelColour = RGB(100, 100, 100);
const COLORREF kCaptionColour = RGB(70, 70, 70);
const COLORREF kHitColour = RGB(255, 255, 255);
// The view's own key kind, present from creation on.
const UINT kDefaultLit = 384, kDefaultAlpha = 388, kDefaultHitMask = 390;

// A scaled size: rounded half up, and never empty (a bitmap of no pixels cannot be made).
int ScaledLength(int length, double scale)
{
    // For example, 3 pixels at scale 0.5 give 1.5 and so 2, while 1 pixel at 0.25 rounds to 0 and
    // is raised to 1.
    const int scaled = PhoneKeys::RoundHalfUp(length * scale);
    return scaled < 1 ? 1 : scaled;
}

// Replaces the scaled copy in scaledDc with image stretched to the scale.
void StretchInto(CDC* windowDc, CDC& source, CSize size, CDC& scaledDc, CBitmap& scaled, CBitmap*& previous,
                 double scale, int mode)
{
    // The old copy has to leave the device context first, since GDI does not delete a bitmap that
    // is still selected.
    if (previous != nullptr)
        scaledDc.SelectObject(previous);
    previous = nullptr;
    scaled.DeleteObject();
    const int width = ScaledLength(size.cx, scale), height = ScaledLength(size.cy, scale);
    // On failure previous stays null, which marks the device context as holding no copy; OnDraw
    // checks this before it paints the picture.
    if (!scaled.CreateCompatibleBitmap(windowDc, width, height))
        return;
    previous = scaledDc.SelectObject(&scaled);
    scaledDc.SetStretchBltMode(mode);
    // Stretches from the unscaled source each time, so repeated resizing does not add up losses.
    scaledDc.StretchBlt(0, 0, width, height, &source, 0, 0, size.cx, size.cy, SRCCOPY);
}

}  // namespace

// ---------------------------------------------------------------------------
// Key kinds, keys and labels
// ---------------------------------------------------------------------------

CPhoneView::CButtonBitmap::~CButtonBitmap()
{
    // A bitmap still selected into a device context cannot be deleted.
    for (CImage& image : m_images) {
        if (image.previous != nullptr)
            image.dc.SelectObject(image.previous);
        if (image.scaledPrevious != nullptr)
            image.scaledDc.SelectObject(image.scaledPrevious);
    }
}

bool CPhoneView::CButtonBitmap::Create(CDC* windowDc, UINT litId, UINT alphaId, UINT hitMaskId)
{
    const UINT ids[ImageCount] = {litId, alphaId, hitMaskId};
    for (int i = 0; i < ImageCount; ++i) {
        CImage& image = m_images[i];
        if (!image.dc.CreateCompatibleDC(windowDc) || !image.scaledDc.CreateCompatibleDC(windowDc))
            return false;
        if (!image.bitmap.LoadBitmap(ids[i]))
            return false;
        image.previous = image.dc.SelectObject(&image.bitmap);
    }
    // The lit image alone sets the size of the kind, and the key's rectangle follows from it.
    BITMAP info = {};
    m_images[ImageLit].bitmap.GetBitmap(&info);
    m_size = CSize(info.bmWidth, info.bmHeight);
    return true;
}

void CPhoneView::CButtonBitmap::Scale(CDC* windowDc, double scale)
{
    for (int i = 0; i < ImageCount; ++i) {
        CImage& image = m_images[i];
        if (image.bitmap.GetSafeHandle() == nullptr)
            continue;
        BITMAP info = {};
        image.bitmap.GetBitmap(&info);
        // HALFTONE averages colours, which suits the lit image. COLORONCOLOR drops lines without
        // mixing, so the alpha image and the mask keep pixel values that occur in their bitmaps.
        StretchInto(windowDc, image.dc, CSize(info.bmWidth, info.bmHeight), image.scaledDc, image.scaled,
                    image.scaledPrevious, scale, i == ImageLit ? HALFTONE : COLORONCOLOR);
    }
}

// Takes a point relative to the key's corner in unscaled pixels and looks it up in the unscaled
// mask, so the result does not depend on the window size. Only pure white counts as part of the
// key.
bool CPhoneView::CButtonBitmap::HitTest(double x, double y)
{
    CImage& mask = m_images[ImageHitMask];
    if (mask.bitmap.GetSafeHandle() == nullptr)
        return false;
    // GetPixel outside the bitmap answers CLR_INVALID: no hit.
    return mask.dc.GetPixel(static_cast<int>(x), static_cast<int>(y)) == kHitColour;
}

void CPhoneView::CButton::InitRect(const CButtonBitmap& kind)
{
    const CSize size = kind.GetSize();
    m_picture.left = m_x;
    m_picture.top = m_y;
    m_picture.right = m_x + size.cx;
    m_picture.bottom = m_y + size.cy;
}

// Leaves out m_origin, which the drawing code adds later, so a change of text height needs no
// rescaling. With scale 0.5 and a margin of 4, for example, a left edge of 100 becomes 54.
void CPhoneView::CButton::Scale(double scale, double margin)
{
    m_client.left = m_picture.left * scale + margin;
    m_client.top = m_picture.top * scale + margin;
    m_client.right = m_picture.right * scale + margin;
    m_client.bottom = m_picture.bottom * scale + margin;
}

void CPhoneView::CLabel::Scale(double scale, double margin)
{
    m_scaledX = m_x * scale + margin;
    m_scaledY = m_y * scale + margin;
    // Width and height are lengths, so they take the scale but not the margin.
    m_scaledWidth = m_width * scale;
    m_scaledHeight = m_height * scale;
}

// ---------------------------------------------------------------------------
// The view
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CPhoneView, CView)

BEGIN_MESSAGE_MAP(CPhoneView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_PANE_FOCUS_ENTER, OnPaneFocusEnter)
END_MESSAGE_MAP()

CPhoneView::CPhoneView()
    : m_singleSelection(false), m_picturePrevious(nullptr), m_pictureSize(0, 0), m_scaledPrevious(nullptr),
      m_origin(0, 0), m_textExtent(0, 0)
{
}

CPhoneView::~CPhoneView()
{
    // Also deselects the picture from its device context; the scaled copy is released separately
    // below, so that both bitmaps can be deleted with their members.
    RemoveAll();
    if (m_scaledPrevious != nullptr)
        m_scaledDc.SelectObject(m_scaledPrevious);
}

BOOL CPhoneView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Has the window painted after the siblings beneath it.
    cs.dwExStyle |= WS_EX_TRANSPARENT;
    return CView::PreCreateWindow(cs);
}

int CPhoneView::OnCreate(LPCREATESTRUCT create)
{
    if (CView::OnCreate(create) == -1)
        return -1;
    CClientDC windowDc(this);
    // Both device contexts must exist before ResetLayout, which selects the picture into one and
    // stretches it into the other.
    m_pictureDc.CreateCompatibleDC(&windowDc);
    m_scaledDc.CreateCompatibleDC(&windowDc);
    AddButtonBitmap(kDefaultLit, kDefaultAlpha, kDefaultHitMask);
    ResetLayout();
    return 0;
}

void CPhoneView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    ResetLayout();
}

BOOL CPhoneView::OnEraseBkgnd(CDC*)
{
    return TRUE;  // OnDraw covers the whole client area
}

void CPhoneView::OnUpdate(CView* sender, LPARAM code, CObject* hint)
{
    // Goes straight to the interface's handler; CView::OnUpdate, which would invalidate the whole
    // client area, is not called from here.
    CStdViewInterface::OnUpdate(sender, code, hint);
}

int CPhoneView::GetMargin()
{
    return PhoneKeys::kMargin;
}

double CPhoneView::GetScale() const
{
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    if (!HasPicture())
        return PhoneKeys::GetScale(client.Width(), client.Height(), 0, 0);
    return PhoneKeys::GetScale(client.Width(), client.Height(), m_pictureSize.cx, m_pictureSize.cy);
}

// Does not add m_origin, so the caller has to. With scale 0.5, margin 4 and an origin 16 down,
// picture y 100 gives 54 here and 70 on screen.
CPoint CPhoneView::PictureToClient(double x, double y) const
{
    const double scale = GetScale();
    return CPoint(PhoneKeys::RoundHalfUp(x * scale) + GetMargin(), PhoneKeys::RoundHalfUp(y * scale) + GetMargin());
}

// Takes off m_origin as well as the margin, unlike PictureToClient, which does not add it. With
// the same numbers, client y 70 gives (70 - 4 - 16) / 0.5 = 100.
void CPhoneView::ClientToPicture(CPoint point, double& x, double& y) const
{
    const double scale = GetScale();
    x = (point.x - GetMargin() - m_origin.x) / scale;
    y = (point.y - GetMargin() - m_origin.y) / scale;
}

CPhoneView::CButtonBitmap* CPhoneView::GetKind(const CButton& button) const
{
    if (button.m_kind < 0 || button.m_kind >= m_buttonBitmaps.GetSize())
        return nullptr;
    return m_buttonBitmaps.GetAt(button.m_kind);
}

// Answers the index that AddButton takes as its kind, or -1 before the window exists, since the
// bitmaps need its device context.
int CPhoneView::AddButtonBitmap(UINT litId, UINT alphaId, UINT hitMaskId)
{
    if (GetSafeHwnd() == nullptr)
        return -1;
    CClientDC windowDc(this);
    CButtonBitmap* kind = new CButtonBitmap;
    // The kind is added whatever Create answers, so the call still yields an index; Scale and
    // HitTest pass over images that have no bitmap.
    kind->Create(&windowDc, litId, alphaId, hitMaskId);
    return m_buttonBitmaps.Add(kind);
}

// Replaces the current picture but does not select the new one into m_pictureDc; ResetLayout does
// that. On failure the view is left without a picture, as the old one is already gone.
bool CPhoneView::LoadPicture(UINT bitmapId)
{
    DeletePicture();
    if (!m_picture.LoadBitmap(bitmapId))
        return false;
    BITMAP info = {};
    m_picture.GetBitmap(&info);
    m_pictureSize = CSize(info.bmWidth, info.bmHeight);
    return true;
}

// The position is the key's top left corner in picture pixels. Answers the key's index, or -1 for
// an unknown kind; the key's rectangles are worked out by ResetLayout.
int CPhoneView::AddButton(int kind, double x, double y)
{
    if (kind < 0 || kind >= m_buttonBitmaps.GetSize())
        return -1;
    CButton button;
    button.m_kind = kind;
    button.m_x = x;
    button.m_y = y;
    return m_buttons.Add(button);
}

// Position and size are in picture pixels. No text is stored: DrawLabels asks GetLabelText for it
// at each paint, using the key number and the kind.
int CPhoneView::AddLabel(int keyNumber, int kind, double x, double y, double width, double height)
{
    CLabel label;
    label.m_keyNumber = keyNumber;
    label.m_kind = kind;
    label.m_x = x;
    label.m_y = y;
    label.m_width = width;
    label.m_height = height;
    return m_labels.Add(label);
}

void CPhoneView::DeletePicture()
{
    if (m_picturePrevious != nullptr)
        m_pictureDc.SelectObject(m_picturePrevious);
    // Null tells ResetLayout that the next picture still has to be selected.
    m_picturePrevious = nullptr;
    m_picture.DeleteObject();
    m_pictureSize = CSize(0, 0);
}

// Also deletes the kind made in OnCreate, so a kind must be added again before AddButton accepts a
// key.
void CPhoneView::RemoveAll()
{
    DeletePicture();
    m_buttons.RemoveAll();
    for (int i = 0; i < m_buttonBitmaps.GetSize(); ++i)
        delete m_buttonBitmaps.GetAt(i);
    m_buttonBitmaps.RemoveAll();
    m_labels.RemoveAll();
}

void CPhoneView::SetText(const CString& text)
{
    m_text = text;
    // Without a window the text is only stored; RecalcLayout measures it later.
    if (GetSafeHwnd() == nullptr)
        return;
    MeasureText();
    Invalidate(FALSE);
}

void CPhoneView::ResetLayout()
{
    // Selects the picture only once. A second SelectObject would answer the picture itself, and
    // the device context's first bitmap, needed to release the picture, would be lost.
    if (HasPicture() && m_picturePrevious == nullptr)
        m_picturePrevious = m_pictureDc.SelectObject(&m_picture);
    for (int i = 0; i < m_buttons.GetSize(); ++i) {
        CButton& button = m_buttons[i];
        if (CButtonBitmap* kind = GetKind(button))
            button.InitRect(*kind);
    }
    RecalcLayout();
}

void CPhoneView::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const double scale = GetScale();
    CClientDC windowDc(this);
    if (HasPicture())
        StretchInto(&windowDc, m_pictureDc, m_pictureSize, m_scaledDc, m_scaledPicture, m_scaledPrevious, scale,
                    HALFTONE);
    for (int i = 0; i < m_buttonBitmaps.GetSize(); ++i)
        m_buttonBitmaps.GetAt(i)->Scale(&windowDc, scale);
    const double margin = GetMargin();
    for (int i = 0; i < m_buttons.GetSize(); ++i)
        m_buttons[i].Scale(scale, margin);
    for (int i = 0; i < m_labels.GetSize(); ++i)
        m_labels[i].Scale(scale, margin);
    // Runs after keys and labels have their scaled positions but before the text is measured, so a
    // font changed here counts for MeasureText. m_origin still holds its earlier value at this
    // point.
    OnLayout();
    MeasureText();
}

// The picture starts below the view text.
void CPhoneView::MeasureText()
{
    CClientDC windowDc(this);
    CFont* previous = nullptr;
    if (CFont* font = GetTextFont())
        previous = windowDc.SelectObject(font);
    m_textExtent = windowDc.GetTextExtent(m_text);
    // An empty text measures no height: the picture keeps its place below the line.
    if (m_textExtent.cy == 0) {
        TEXTMETRIC metrics = {};
        windowDc.GetTextMetrics(&metrics);
        m_textExtent.cy = metrics.tmHeight;
    }
    if (previous != nullptr)
        windowDc.SelectObject(previous);
    m_origin = CPoint(0, m_textExtent.cy);
}

// Paints into an off-screen canvas and copies it to the target in one step, which avoids flicker
// as the background is not erased separately. The order matters: picture, lit keys, labels, then
// text and caption on top.
void CPhoneView::OnDraw(CDC* target)
{
    CRect client;
    GetClientRect(&client);
    CDC dc;
    CBitmap canvas;
    if (!dc.CreateCompatibleDC(target) || !canvas.CreateCompatibleBitmap(target, client.Width(), client.Height()))
        return;
    CBitmap* previous = dc.SelectObject(&canvas);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    if (HasPicture() && m_scaledPrevious != nullptr) {
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        const double scale = GetScale();
        // The size is cut off where the scaled copy was rounded, so the copy is not read past its
        // edge: 101 pixels at 0.5 make a copy of 51, of which 50 are drawn.
        dc.BitBlt(m_origin.x + GetMargin(), m_origin.y + GetMargin(), static_cast<int>(m_pictureSize.cx * scale),
                  static_cast<int>(m_pictureSize.cy * scale), &m_scaledDc, 0, 0, SRCCOPY);
        DrawButtons(dc);
        DrawLabels(dc);
    }
    CFont* previousFont = nullptr;
    if (CFont* font = GetTextFont())
        previousFont = dc.SelectObject(font);
    dc.TextOut(GetMargin(), GetMargin(), m_text);
    if (previousFont != nullptr)
        dc.SelectObject(previousFont);
    DrawCaption(dc);
    target->BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    // Frees the canvas, which is destroyed before dc and could not be deleted while selected.
    dc.SelectObject(previous);
}

// Paints only the selected keys, by blending the scaled lit image over the picture through the
// alpha image. An unselected key shows just what the picture has there, and without the imaging
// object no selection is visible.
void CPhoneView::DrawButtons(CDC& dc)
{
    CImaging* imaging = CImaging::GetImaging();
    if (imaging == nullptr)
        return;
    for (int i = 0; i < m_buttons.GetSize(); ++i) {
        const CButton& button = m_buttons[i];
        CButtonBitmap* kind = GetKind(button);
        if (kind == nullptr || !button.IsSelected())
            continue;
        const int x = static_cast<int>(m_origin.x + button.m_client.left);
        const int y = static_cast<int>(m_origin.y + button.m_client.top);
        const int width = static_cast<int>(button.m_client.right - button.m_client.left);
        const int height = static_cast<int>(button.m_client.bottom - button.m_client.top);
        imaging->BitmapBlend(&dc, x, y, width, height, kind->GetScaledDC(CButtonBitmap::ImageLit), 0, 0,
                             kind->GetScaledDC(CButtonBitmap::ImageAlpha), 0, 0);
    }
}

void CPhoneView::DrawLabels(CDC& dc)
{
    for (int i = 0; i < m_labels.GetSize(); ++i) {
        const CLabel& label = m_labels[i];
        CString text;
        GetLabelText(text, label.m_keyNumber, label.m_kind);
        // Each edge is rounded from its own sum, so labels that meet in the picture also meet on
        // screen. With x 10.4 and width 5.3 the edges are 10 and 16, six pixels apart, though the
        // width alone would round to 5.
        CRect box(PhoneKeys::RoundHalfUp(label.m_scaledX), PhoneKeys::RoundHalfUp(label.m_scaledY),
                  PhoneKeys::RoundHalfUp(label.m_scaledX + label.m_scaledWidth),
                  PhoneKeys::RoundHalfUp(label.m_scaledY + label.m_scaledHeight));
        box.OffsetRect(m_origin);
        CFont* previous = nullptr;
        if (CFont* font = GetLabelFont(label.m_kind))
            previous = dc.SelectObject(font);
        dc.SetTextColor(kLabelColour);
        dc.DrawText(text, &box, DT_BOTTOM | DT_END_ELLIPSIS);
        if (previous != nullptr)
            dc.SelectObject(previous);
    }
}

void CPhoneView::DrawCaption(CDC& dc)
{
    CString caption;
    if (!GetCaption(caption))
        return;
    dc.SetTextColor(kCaptionColour);
    CFont* previous = nullptr;
    if (CFont* font = GetCaptionFont())
        previous = dc.SelectObject(font);
    CRect box(0, 0, 0, 0);
    GetCaptionRect(box);
    // The caption's rectangle is in picture pixels; its corners are converted here and m_origin is
    // added afterwards.
    const CPoint topLeft = PictureToClient(box.left, box.top);
    const CPoint bottomRight = PictureToClient(box.right, box.bottom);
    CRect client(topLeft, bottomRight);
    client.OffsetRect(m_origin);
    dc.DrawText(caption, &client, DT_END_ELLIPSIS);
    if (previous != nullptr)
        dc.SelectObject(previous);
}

// Answers the key under a client point, or -1. Where masks overlap, the key added first wins.
int CPhoneView::HitTest(CPoint point)
{
    double x = 0, y = 0;
    ClientToPicture(point, x, y);
    for (int i = 0; i < m_buttons.GetSize(); ++i) {
        const CButton& button = m_buttons[i];
        CButtonBitmap* kind = GetKind(button);
        if (kind != nullptr && kind->HitTest(x - button.m_x, y - button.m_y))
            return i;
    }
    return -1;
}

// Answers client coordinates including m_origin. The index must be valid, and the layout must have
// run since the key was added, because the centre comes from the scaled rectangle.
CPoint CPhoneView::GetButtonCenter(int index) const
{
    const CButton& button = m_buttons[index];
    return CPoint(static_cast<int>(m_origin.x + (button.m_client.left + button.m_client.right) / 2),
                  static_cast<int>(m_origin.y + (button.m_client.top + button.m_client.bottom) / 2));
}

BOOL CPhoneView::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT) {
        CPoint point;
        ::GetCursorPos(&point);
        // GetCursorPos answers screen coordinates, while HitTest expects client ones.
        ScreenToClient(&point);
        if (HitTest(point) >= 0) {
            // If the cursor cannot be loaded, the base class sets its own below.
            if (HCURSOR cursor = AfxGetApp()->LoadCursor(kKeyCursor)) {
                ::SetCursor(cursor);
                return TRUE;
            }
        }
    }
    return CView::OnSetCursor(window, hitTest, message);
}

void CPhoneView::OnLButtonDown(UINT flags, CPoint point)
{
    const int index = HitTest(point);
    if (index >= 0)
        SelectButton(index);
    CView::OnLButtonDown(flags, point);
}

// Toggles the key and reports each change. With single selection the other selected keys are
// cleared and reported first: if key 2 is selected, choosing key 0 reports 2 and then 0. Choosing
// the key that is already selected clears it, so no key may be left selected.
void CPhoneView::SelectButton(int index)
{
    if (index < 0 || index >= m_buttons.GetSize())
        return;
    if (m_singleSelection) {
        for (int other = 0; other < m_buttons.GetSize(); ++other) {
            CButton& button = m_buttons[other];
            if (other != index && button.IsSelected()) {
                button.m_states.Remove(CButton::EStateSelected);
                OnButtonSelected(other);
            }
        }
    }
    CButton& button = m_buttons[index];
    if (button.IsSelected())
        button.m_states.Remove(CButton::EStateSelected);
    else
        button.m_states.Add(CButton::EStateSelected);
    OnButtonSelected(index);
    // Repaints at once instead of waiting for the next paint message.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The same message reports selecting and clearing, so the receiver has to look up the key's state.
// SendMessage runs the handler before SelectButton goes on, so the handler must leave the key list
// as it is.
void CPhoneView::OnButtonSelected(int index)
{
    CWnd* owner = GetOwner();
    if (owner == nullptr)
        owner = GetParent();
    if (owner != nullptr)
        owner->SendMessage(WM_PHONE_KEY_SELECTED, GetDlgCtrlID(), index);
}

LRESULT CPhoneView::OnPaneFocusEnter(WPARAM flags, LPARAM)
{
    // Only focus that arrives by Ctrl+Tab is passed on: the parent gets the leave message with
    // this window's handle, as if the user were already moving to the next pane.
    if ((flags & PANE_FOCUS_CTRL_TAB) == 0)
        return 0;
    if (CWnd* parent = GetParent())
        return parent->SendMessage(WM_PANE_FOCUS_LEAVE, flags, reinterpret_cast<LPARAM>(GetSafeHwnd()));
    return 0;
}
