// Static operations over windows: a snapshot of a window's descendants as a tree of
// handles, a window's direct children, ordering by Z order, moving a window back
// into its parent's client area, and a message to all descendants.
#pragma once
#include "tolbak/BaseArray.h"

namespace _tolbak {

class TOLBAK_API CWndUtil
{
public:
    CWndUtil() {}
    CWndUtil(const CWndUtil&) {}
    CWndUtil& operator=(const CWndUtil&) { return *this; }
    virtual ~CWndUtil();

    // One node: a window handle and the node's children in Z order.
    class TOLBAK_API CHwndTree
    {
    public:
        // The children of a node, held by value (deep copies).
        class CArray : public CBaseArray<CHwndTree, CHwndTree&>
        {
        public:
            CArray() {}
            CArray(const CArray& other) : CBaseArray<CHwndTree, CHwndTree&>(other) {}
            CArray& operator=(const CArray& other)
            {
                CBaseArray<CHwndTree, CHwndTree&>::operator=(other);
                return *this;
            }

            void EnumDescendants()
            {
                for (int i = 0; i < GetSize(); ++i)
                    ElementAt(i)->EnumDescendants();
            }
            // The first top-level element with this handle, or -1.
            int FindFirst(HWND window)
            {
                CHwndTree key(window);
                for (int i = 0; i < GetSize(); ++i)
                    if (CompareHwnd(*ElementAt(i), key) == 0)
                        return i;
                return -1;
            }
            // One childless node per handle, in order, after emptying the array.
            CArray& operator=(const CBaseArray<HWND, HWND>& windows)
            {
                RemoveAll();
                for (int i = 0; i < windows.GetSize(); ++i)
                {
                    CHwndTree node(*windows.ElementAt(i));
                    Add(node);
                }
                return *this;
            }
        };

        CHwndTree() : m_hWnd(NULL) {}
        explicit CHwndTree(HWND window) : m_hWnd(window) {}
        CHwndTree(const CHwndTree& other) : m_hWnd(other.m_hWnd), m_arChildren(other.m_arChildren) {}
        CHwndTree& operator=(const CHwndTree& other)
        {
            if (this != &other)
            {
                m_hWnd = other.m_hWnd;
                m_arChildren = other.m_arChildren;
            }
            return *this;
        }

        // Appends the window's children, each with its own descendants.
        void EnumDescendants();
        // Orders by handle value: 0 when equal, the sign otherwise.
        static int CompareHwnd(CHwndTree& a, CHwndTree& b);

        HWND m_hWnd;
        CArray m_arChildren;
    };
};

} // namespace _tolbak

class TOLBAK_API CTolbakWndUtil
{
public:
    CTolbakWndUtil() {}
    CTolbakWndUtil(const CTolbakWndUtil&) {}
    CTolbakWndUtil& operator=(const CTolbakWndUtil&) { return *this; }
    virtual ~CTolbakWndUtil();

    // Append the direct children in Z order; the array is not emptied first.
    static void EnumChildren(HWND window, CBaseArray<HWND, HWND>& children);
    static void EnumChildren(CWnd* window, CBaseArray<CWnd*, CWnd*>& children);
    // The sibling windows of the first element topmost first, then the others as they were.
    static void SortByZOrder(CBaseArray<CWnd*, CWnd*>& windows);
    // Removes every window that has a parent or owner.
    static void ExcludeChild(CBaseArray<CWnd*, CWnd*>& windows);
    // Moves a window that lies wholly outside its parent's client area (or the
    // screen) back to its nearest edge; its size, Z order and activation stay.
    static void ContraintPosToParent(CWnd* window);
    static void SendMessageToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                                         BOOL onlyPermanent);
};
