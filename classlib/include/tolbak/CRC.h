// A 32-bit cyclic redundancy check with a caller-chosen polynomial: normal (most
// significant bit first) form, no reflection, register starting at 0, no final XOR.
#pragma once
#include "tolbak/MemoryStorage.h"

class TOLBAK_API CCRC
{
public:
    explicit CCRC(unsigned long polynomial);
    CCRC(const CCRC& other);
    CCRC& operator=(const CCRC& other);
    virtual ~CCRC();

    // Returns the register and resets it to 0 for a new check.
    unsigned long Done();
    unsigned long GetPolynomial() const { return m_dwPolynomial; }

protected:
    unsigned long m_dwPolynomial;
    unsigned long m_dwRegister;
};

// Byte-wise through a 256-entry table shared by every object. The table is rebuilt
// when an object with another polynomial is constructed, so objects with different
// polynomials must not be used at the same time.
class TOLBAK_API CCRCFast : public CCRC
{
public:
    struct Table
    {
        unsigned long entries[256];
        unsigned long polynomial;
    };

    explicit CCRCFast(unsigned long polynomial);
    CCRCFast(const CCRCFast& other);
    CCRCFast& operator=(const CCRCFast& other);
    virtual ~CCRCFast();

    void PutByte(unsigned int byte);
    void PutBytes(const unsigned char* data, int length);
    void PutBytes(CMemoryStorage* storage);

    static const Table& GetTable() { return m_table; }
    // How many times the shared table was built (for checking that it is reused).
    static int GetTableBuildCount();

private:
    static void BuildTable(unsigned long polynomial);
    static Table m_table;
};
