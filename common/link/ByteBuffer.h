// CByteBuffer: the growable byte block in which both ends of the TCP link collect
// the bytes of incoming frames until a whole frame is there.
//
// The block grows only when it must, to exactly the size asked for (no growth
// step), and never shrinks. Bytes beyond the length have no meaning; a new or
// cleared buffer holds 0xFF there.
#pragma once
#include <cstddef>

class CByteBuffer {
public:
    explicit CByteBuffer(int capacity = 1024);
    ~CByteBuffer();
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;

    // Replaces the block by one of n bytes that holds the bytes in use (n below the
    // length keeps the block as it is). The new tail is not filled.
    void Reserve(int n);
    // Puts n bytes at the front, the length becomes n. The source may lie inside
    // this buffer behind the front (dropping a prefix): the copy is overlap-safe.
    void Assign(const void* source, int n);
    // Puts n bytes behind those in use.
    void Append(const void* source, int n);
    // Drops the first n bytes, the rest moving to the front.
    void DropFront(int n);
    // Fills the whole block with 0xFF again and sets the length to 0.
    void Clear();

    // First index at or after start holding b, -1 when none.
    int Find(unsigned char b, int start = 0) const;
    // First index at or after start where the n pattern bytes stand and end within
    // the length; -1 when none, when n is 0 or when n exceeds the length.
    int FindSequence(const void* pattern, int n, int start = 0) const;
    // The manager's name for FindSequence.
    int FindPattern(const void* pattern, int n, int start = 0) const { return FindSequence(pattern, n, start); }

    int GetSize() const { return m_size; }
    int GetCapacity() const { return m_capacity; }
    unsigned char* GetData() { return m_data; }
    const unsigned char* GetData() const { return m_data; }
    unsigned char GetAt(int index) const { return m_data[index]; }

private:
    unsigned char* m_data;
    int m_size;
    int m_capacity;
};
