// CList: a doubly linked list of TYPE, passed in as ARG_TYPE, walked with POSITIONs.
#pragma once
#include "afx/coll_helpers.h"

// Keeps each element in its own allocated node and holds head, tail and count in step through two
// members: NewNode links and counts, Unlink detaches, destroys and uncounts. Insertion, removal
// and loading all end in one of these two, so changes to the linking belong there. A POSITION is a
// node's address in opaque form and stays usable until that node is removed, whatever happens to
// its neighbours. CTypedPtrList holds no data of its own; it casts the base list's pointers to and
// from the caller's type.
template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject
{
protected:
    // pPrev is NULL in the head and pNext is NULL in the tail; NewNode and Unlink take such a NULL
    // to mean that the list's own end pointer must be updated instead.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(int nBlockSize = 10) : m_pNodeHead(NULL), m_pNodeTail(NULL), m_nCount(0), m_nBlockSize(nBlockSize) {}
    virtual ~CList() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // GetHead and GetTail read the end node without a check, so the list must not be empty. The
    // reference points into the node and dies with it.
    TYPE& GetHead() { return m_pNodeHead->data; }
    const TYPE& GetHead() const { return m_pNodeHead->data; }
    TYPE& GetTail() { return m_pNodeTail->data; }
    const TYPE& GetTail() const { return m_pNodeTail->data; }

    // Removing from an empty list throws CInvalidArgException.
    TYPE RemoveHead();
    TYPE RemoveTail();

    // On an empty list both neighbours are NULL, so the new node becomes head and tail at once.
    POSITION AddHead(ARG_TYPE newElement) { return InsertNode(NULL, m_pNodeHead, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertNode(m_pNodeTail, NULL, newElement); }
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* node = (CNode*)rPosition;
        // The step is taken before the element is handed out, so the caller may remove that
        // element and carry on from rPosition. It becomes NULL after the tail and must not be NULL
        // on entry.
        rPosition = (POSITION)node->pNext;
        return node->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const { return const_cast<CList*>(this)->GetNext(rPosition); }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* node = (CNode*)rPosition;
        rPosition = (POSITION)node->pPrev;
        return node->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const { return const_cast<CList*>(this)->GetPrev(rPosition); }
    TYPE& GetAt(POSITION position) { return ((CNode*)position)->data; }
    const TYPE& GetAt(POSITION position) const { return ((CNode*)position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { ((CNode*)pos)->data = newElement; }
    void RemoveAt(POSITION position);

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // Without a position the element goes to the front; InsertAfter sends it to the end
        // instead.
        if (position == NULL)
            return AddHead(newElement);
        CNode* node = (CNode*)position;
        return InsertNode(node->pPrev, node, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == NULL)
            return AddTail(newElement);
        CNode* node = (CNode*)position;
        return InsertNode(node, node->pNext, newElement);
    }

    // The first element equal to searchValue after startAfter (from the head when NULL).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const;
    POSITION FindIndex(int nIndex) const;

    virtual void Serialize(CArchive& ar);

protected:
    POSITION InsertNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
    {
        CNode* node = NewNode(pPrev, pNext);
        // The node already holds a default element, so TYPE needs both a default constructor and
        // assignment.
        node->data = newElement;
        return (POSITION)node;
    }
    // Links in a node holding a default element.
    CNode* NewNode(CNode* pPrev, CNode* pNext)
    {
        CNode* node = (CNode*)::operator new(sizeof(CNode), std::nothrow);
        if (node == NULL)
            AfxThrowMemoryException();
        // operator new returned raw memory, and this constructs the data member only; the links
        // have to be set by hand.
        ConstructElements(&node->data, 1);
        node->pPrev = pPrev;
        node->pNext = pNext;
        (pPrev != NULL ? pPrev->pNext : m_pNodeHead) = node;
        (pNext != NULL ? pNext->pPrev : m_pNodeTail) = node;
        m_nCount++;
        return node;
    }
    // Removing B from A-B-C sets A's pNext to C and C's pPrev to A. Removing a sole node sets both
    // end pointers to NULL.
    void Unlink(CNode* node)
    {
        (node->pPrev != NULL ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
        (node->pNext != NULL ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
        DestructElements(&node->data, 1);
        ::operator delete(node);
        m_nCount--;
    }

    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    int m_nCount;
    int m_nBlockSize;
};

template <class TYPE, class ARG_TYPE> TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    if (m_pNodeHead == NULL)
        AfxThrowInvalidArgException();
    // Copied out first, because Unlink destroys the element and frees its node.
    TYPE value = m_pNodeHead->data;
    Unlink(m_pNodeHead);
    return value;
}

template <class TYPE, class ARG_TYPE> TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    if (m_pNodeTail == NULL)
        AfxThrowInvalidArgException();
    TYPE value = m_pNodeTail->data;
    Unlink(m_pNodeTail);
    return value;
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    // Walking backwards keeps the added list's order.
    for (POSITION pos = pNewList->GetTailPosition(); pos != NULL;)
        AddHead(pNewList->GetPrev(pos));
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    // Appending a list of three to itself adds three elements and stops at six; walking until NULL
    // would keep meeting the nodes just added.
    int count = pNewList->GetCount(); // the list may be this one
    POSITION pos = pNewList->GetHeadPosition();
    while (count-- > 0)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    // Unlink moves m_pNodeHead on to the next node, so the loop ends with both end pointers NULL
    // and the count at 0.
    while (m_pNodeHead != NULL)
        Unlink(m_pNodeHead);
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    Unlink((CNode*)position);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // startAfter itself is not tested, so passing in the previous result finds the next match.
    CNode* node = startAfter == NULL ? m_pNodeHead : ((CNode*)startAfter)->pNext;
    for (; node != NULL; node = node->pNext) {
        if (CompareElements(&node->data, &searchValue))
            return (POSITION)node;
    }
    return NULL;
}

template <class TYPE, class ARG_TYPE> POSITION CList<TYPE, ARG_TYPE>::FindIndex(int nIndex) const
{
    // Index 0 is the head, and index 2 follows pNext twice, so the cost grows with nIndex. The
    // range check keeps the walk from running past the tail.
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    CNode* node = m_pNodeHead;
    while (nIndex--)
        node = node->pNext;
    return (POSITION)node;
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD)m_nCount);
        for (CNode* node = m_pNodeHead; node != NULL; node = node->pNext)
            SerializeElements(ar, &node->data, 1);
        return;
    }
    // Loading appends to the elements already present; call RemoveAll first to replace them.
    for (DWORD count = ar.ReadCount(); count > 0; count--) {
        // The node joins the list first and its element is then read in place, which saves a
        // temporary and a copy.
        CNode* node = NewNode(m_pNodeTail, NULL);
        SerializeElements(ar, &node->data, 1);
    }
}

// A list of pointers typed as TYPE over a pointer-list class (CPtrList, CObList).
template <class BASE_CLASS, class TYPE> class CTypedPtrList : public BASE_CLASS
{
public:
    explicit CTypedPtrList(int nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // The cast treats the stored pointer itself as a TYPE, so TYPE must be a pointer type of the
    // same size and form. Assigning through the reference changes the list.
    TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    // Only the pointer leaves the list; the object it points to is not deleted, here or in
    // RemoveAll.
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    TYPE& GetNext(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetNext(rPosition); }
    TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
    TYPE& GetPrev(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetPrev(rPosition); }
    TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
    TYPE& GetAt(POSITION position) { return (TYPE&)BASE_CLASS::GetAt(position); }
    TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
};
