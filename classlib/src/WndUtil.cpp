/*
 * Walks window trees by handle to list children, order windows, move a stray window back into view
 * and send a message down the tree. The child walks start at GetTopWindow and follow GW_HWNDNEXT,
 * so they run from the top of the z-order to the bottom. Where CWnd objects are involved, it
 * matters whether a window has a permanent one or only a temporary one made by MFC.
 */
#include "tolbak/WndUtil.h"

namespace _tolbak {

CWndUtil::~CWndUtil() {}

void CWndUtil::CHwndTree::EnumDescendants()
{
    if (!IsWindow(m_hWnd))
        return;
    for (HWND child = GetTopWindow(m_hWnd); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        CHwndTree node(child);
        // The subtree is built first, so the node already carries its descendants when it is
        // added.
        node.EnumDescendants();
        m_arChildren.Add(node);
    }
}

int CWndUtil::CHwndTree::CompareHwnd(CHwndTree& a, CHwndTree& b)
{
    // Handles are compared whole: they need not be four apart.
    const UINT_PTR left = (UINT_PTR)a.m_hWnd, right = (UINT_PTR)b.m_hWnd;
    return left < right ? -1 : left > right ? 1 : 0;
}

} // namespace _tolbak

CTolbakWndUtil::~CTolbakWndUtil() {}

void CTolbakWndUtil::EnumChildren(HWND window, CBaseArray<HWND, HWND>& children)
{
    if (!IsWindow(window))
        return;
    for (HWND child = GetTopWindow(window); child; child = GetWindow(child, GW_HWNDNEXT))
        children.Add(child);
}

void CTolbakWndUtil::EnumChildren(CWnd* window, CBaseArray<CWnd*, CWnd*>& children)
{
    if (!window || !IsWindow(window->GetSafeHwnd()))
        return;
    // FromHandle makes a temporary object for a window without a permanent one; MFC deletes those
    // in idle time, so the pointers must not be kept.
    for (HWND child = GetTopWindow(window->m_hWnd); child; child = GetWindow(child, GW_HWNDNEXT))
        children.Add(CWnd::FromHandle(child));
}

static bool Contains(CBaseArray<CWnd*, CWnd*>& windows, CWnd* window)
{
    for (int i = 0; i < windows.GetSize(); ++i)
        if (*windows.ElementAt(i) == window)
            return true;
    return false;
}

void CTolbakWndUtil::SortByZOrder(CBaseArray<CWnd*, CWnd*>& windows)
{
    if (windows.GetSize() == 0)
        return;
    CBaseArray<CWnd*, CWnd*> sorted;
    HWND first = (*windows.ElementAt(0))->GetSafeHwnd();
    // Only siblings of the first window are met here. With A, B and X given, B above A and X under
    // another parent, this loop yields B, A and the next one appends X.
    for (HWND sibling = GetWindow(first, GW_HWNDFIRST); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT))
    {
        CWnd* object = CWnd::FromHandlePermanent(sibling);
        if (object && Contains(windows, object))
            sorted.Add(object);
    }
    for (int i = 0; i < windows.GetSize(); ++i)
        if (!Contains(sorted, *windows.ElementAt(i)))
            sorted.Add(*windows.ElementAt(i));
    windows = sorted;
}

void CTolbakWndUtil::ExcludeChild(CBaseArray<CWnd*, CWnd*>& windows)
{
    // GetParent also answers the owner of an owned popup, so such windows are removed as well.
    for (int i = windows.GetSize() - 1; i >= 0; --i)
        if (GetParent((*windows.ElementAt(i))->GetSafeHwnd()))
            windows.RemoveAt(i);
}

void CTolbakWndUtil::ContraintPosToParent(CWnd* window)
{
    HWND handle = window->GetSafeHwnd();
    HWND parent = GetParent(handle);
    // Child windows are placed in their parent's client coordinates, top-level ones
    // on the screen; a top-level window with an owner is placed on the screen too.
    const bool child = parent && (GetWindowLongA(handle, GWL_STYLE) & WS_CHILD);
    CRect bounds;
    if (child)
        GetClientRect(parent, &bounds);
    else
        bounds.SetRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));

    CRect rect;
    GetWindowRect(handle, &rect);
    // GetWindowRect answers in screen coordinates, but a child is compared and placed in its
    // parent's.
    if (child)
        MapWindowPoints(NULL, parent, (LPPOINT)&rect, 2);

    bool moved = false;
    // Only a window wholly past an edge is moved, until it lies flush inside. With bounds 0 to
    // 800, one at 900 to 1000 shifts by 800 - 1000 = -200 to 700 to 800.
    if (rect.left > bounds.right)
        rect.OffsetRect(bounds.right - rect.right, 0), moved = true;
    if (rect.right < bounds.left)
        rect.OffsetRect(bounds.left - rect.left, 0), moved = true;
    if (rect.top > bounds.bottom)
        rect.OffsetRect(0, bounds.bottom - rect.bottom), moved = true;
    if (rect.bottom < bounds.top)
        rect.OffsetRect(0, bounds.top - rect.top), moved = true;
    if (moved)
        SetWindowPos(handle, NULL, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTolbakWndUtil::SendMessageToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                                              BOOL onlyPermanent)
{
    for (HWND child = GetTopWindow(window); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        // The permanent case calls the object's window procedure directly. A window without such
        // an object is skipped, but with deep set its descendants are still visited.
        if (onlyPermanent)
        {
            CWnd* object = CWnd::FromHandlePermanent(child);
            if (object)
                AfxCallWndProc(object, child, message, wParam, lParam);
        }
        else
            ::SendMessageA(child, message, wParam, lParam);
        if (deep && GetTopWindow(child))
            SendMessageToDescendants(child, message, wParam, lParam, deep, onlyPermanent);
    }
}
