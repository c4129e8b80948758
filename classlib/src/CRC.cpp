/*
 * Computes a 32-bit CRC, highest bit first, from a zero register and without a final inversion.
 * PutByte feeds each byte through a 256-entry table, and Done returns the register and resets it
 * for the next run. The table is shared by the CCRCFast objects and holds one polynomial at a
 * time.
 */
#include "tolbak/CRC.h"

CCRC::CCRC(unsigned long polynomial) : m_dwPolynomial(polynomial), m_dwRegister(0) {}
CCRC::CCRC(const CCRC& other) : m_dwPolynomial(other.m_dwPolynomial), m_dwRegister(other.m_dwRegister) {}
CCRC& CCRC::operator=(const CCRC& other)
{
    m_dwPolynomial = other.m_dwPolynomial;
    m_dwRegister = other.m_dwRegister;
    return *this;
}
CCRC::~CCRC() {}

unsigned long CCRC::Done()
{
    const unsigned long result = m_dwRegister;
    m_dwRegister = 0;
    return result;
}

CCRCFast::Table CCRCFast::m_table = {};
static int tableBuildCount = 0;

CCRCFast::CCRCFast(unsigned long polynomial) : CCRC(polynomial)
{
    // The zero-initialised table already fits polynomial 0, whose entries are all zero, so that
    // case needs no build.
    if (m_table.polynomial != polynomial)
        BuildTable(polynomial);
}

CCRCFast::CCRCFast(const CCRCFast& other) : CCRC(other) {}
CCRCFast& CCRCFast::operator=(const CCRCFast& other)
{
    CCRC::operator=(other);
    return *this;
}
CCRCFast::~CCRCFast() {}

int CCRCFast::GetTableBuildCount()
{
    return tableBuildCount;
}

void CCRCFast::BuildTable(unsigned long polynomial)
{
    for (unsigned long i = 0; i < 256; ++i)
    {
        // An entry is its index, placed in the top byte, after eight shifts. For index 1, seven
        // shifts bring the bit to the top and the eighth leaves the polynomial itself.
        DWORD value = (DWORD)(i << 24);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (DWORD)((value << 1) ^ polynomial) : (DWORD)(value << 1);
        m_table.entries[i] = value;
    }
    m_table.polynomial = polynomial;
    ++tableBuildCount;
}

void CCRCFast::PutByte(unsigned int byte)
{
    const DWORD reg = (DWORD)m_dwRegister;
    m_dwRegister = (DWORD)((reg << 8) ^ m_table.entries[((reg >> 24) ^ byte) & 0xFF]);
}

void CCRCFast::PutBytes(const unsigned char* data, int length)
{
    for (int i = 0; i < length; ++i)
        PutByte(data[i]);
}

void CCRCFast::PutBytes(CMemoryStorage* storage)
{
    storage->Lock();
    PutBytes(storage->GetAllocation(), (int)storage->GetStorageSize());
    storage->Unlock();
}
