/*
 * Keeps a growable run of bytes in one owned block, with 0 <= m_size <= m_capacity. Append and
 * Assign grow the block through Reserve, and DropFront moves the remaining bytes to the start, so
 * the data begins at m_data.
 */
#include "ByteBuffer.h"
#include <cstring>
#include <new>

CByteBuffer::CByteBuffer(int capacity) : m_data(nullptr), m_size(0), m_capacity(capacity > 0 ? capacity : 0) {
    // At least one byte is allocated, so m_data is never null.
    m_data = new unsigned char[m_capacity > 0 ? m_capacity : 1];
    std::memset(m_data, 0xFF, m_capacity);
}

CByteBuffer::~CByteBuffer() { delete[] m_data; }

void CByteBuffer::Reserve(int n) {
    if (n < m_size)
        return;
    // Allocated before the old block is freed: if new throws, the buffer is unchanged.
    unsigned char* block = new unsigned char[n > 0 ? n : 1];
    if (m_size > 0)
        std::memcpy(block, m_data, m_size);
    delete[] m_data;
    m_data = block;
    m_capacity = n;
}

void CByteBuffer::Assign(const void* source, int n) {
    if (n < 0)
        return;
    const unsigned char* bytes = static_cast<const unsigned char*>(source);
    // A source inside our own block must survive a growth; it only ever lies behind
    // the front, so a growth (n > capacity) cannot be asked for with it.
    if (m_capacity < n)
        Reserve(n);
    // memmove, because DropFront passes an overlapping source: dropping 2 of 5 bytes moves bytes 2
    // to 4 to 0.
    if (n > 0)
        std::memmove(m_data, bytes, n);
    m_size = n;
}

void CByteBuffer::Append(const void* source, int n) {
    if (n <= 0)
        return;
    if (m_capacity < m_size + n)
        Reserve(m_size + n);
    std::memcpy(m_data + m_size, source, n);
    m_size += n;
}

void CByteBuffer::DropFront(int n) {
    if (n <= 0)
        return;
    if (n >= m_size) {
        Clear();
        return;
    }
    Assign(m_data + n, m_size - n);
}

void CByteBuffer::Clear() {
    std::memset(m_data, 0xFF, m_capacity);
    m_size = 0;
}

int CByteBuffer::Find(unsigned char b, int start) const {
    if (start < 0)
        start = 0;
    for (int i = start; i < m_size; ++i)
        if (m_data[i] == b)
            return i;
    return -1;
}

int CByteBuffer::FindSequence(const void* pattern, int n, int start) const {
    if (n <= 0 || n > m_size)
        return -1;
    const unsigned char* p = static_cast<const unsigned char*>(pattern);
    int from = start;
    for (;;) {
        int i = Find(p[0], from);
        if (i < 0 || i + n > m_size)
            return -1;
        if (std::memcmp(m_data + i, p, n) == 0)
            return i;
        // Advances by one, not by n, so "aab" is found at 1 in "aaab".
        from = i + 1;
    }
}
