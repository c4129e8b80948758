// Reads lines of 16-bit text from an archive.
#pragma once
#include "tolbak/WStr.h"

class TOLBAK_API CWArchive : public CArchive
{
public:
    CWArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = NULL);

    // Reads units until a line end (LF, CR or CR LF) or max units; the line end is not
    // stored unless max is negative (its magnitude is the limit), when a LF is stored.
    // Null at end of file when nothing was read.
    unsigned short* ReadString(unsigned short* buffer, UINT max);
    // A whole line without its end; false when nothing could be read.
    bool ReadString(CWStr& text);

private:
    bool ReadUnit(unsigned short& unit);

    // A unit read after a bare CR belongs to the next line.
    bool m_bHasPendingUnit;
    unsigned short m_wPendingUnit;
};
