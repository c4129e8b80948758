/*
 * Reads lines of 16-bit text from an archive. To tell CR LF from a bare CR, the reader takes one
 * unit too many and keeps it as the pending unit, so text has to be read through ReadUnit, which
 * hands that unit out first. The CWStr version builds a line of any length from calls to the
 * buffer version.
 */
#include "tolbak/WArchive.h"

CWArchive::CWArchive(CFile* file, UINT mode, int bufferSize, void* buffer)
    : CArchive(file, mode, bufferSize, buffer), m_bHasPendingUnit(false), m_wPendingUnit(0)
{
}

bool CWArchive::ReadUnit(unsigned short& unit)
{
    if (m_bHasPendingUnit)
    {
        m_bHasPendingUnit = false;
        unit = m_wPendingUnit;
        return true;
    }
    // A single odd byte at the end of the file is no unit and counts as the end.
    return Read(&unit, sizeof unit) == sizeof unit;
}

// Reads one line into buffer, which needs room for the limit plus a terminator. A negative max
// means the limit is -max and the line end is kept as one '\n'. NULL means the end of the file
// with nothing read; an empty line gives a buffer.
unsigned short* CWArchive::ReadString(unsigned short* buffer, UINT max)
{
    const bool keepLineEnd = (int)max < 0;
    const int limit = keepLineEnd ? -(int)max : (int)max;
    int count = 0;
    unsigned short unit = 0;
    bool endOfFile = false;
    while (count < limit)
    {
        if (!ReadUnit(unit))
        {
            endOfFile = true;
            break;
        }
        if (unit == '\n' || unit == '\r')
        {
            if (unit == '\r')
            {
                // CR LF is one line end; after a bare CR the unit starts the next line.
                unsigned short next = 0;
                if (ReadUnit(next) && next != '\n')
                {
                    m_bHasPendingUnit = true;
                    m_wPendingUnit = next;
                }
            }
            if (keepLineEnd)
                buffer[count++] = '\n';
            break;
        }
        buffer[count++] = unit;
    }
    if (endOfFile && count == 0)
        return NULL;
    buffer[count] = 0;
    return buffer;
}

bool CWArchive::ReadString(CWStr& text)
{
    const int chunk = 128;
    text.Empty();
    bool readAnything = false;
    for (;;)
    {
        const int length = text.GetLength();
        unsigned short* buffer = text.GetBuffer(length + chunk) + length;
        // The negative size keeps the '\n', which is how the loop tells a finished line from a
        // full chunk. A line of 300 units arrives as 128, 128 and 45 units, the last with its
        // '\n'.
        unsigned short* result = ReadString(buffer, (UINT)-chunk);
        text.ReleaseBuffer(length + (result ? CWStr::SafeStrlen(buffer) : 0));
        if (!result)
            break;
        readAnything = true;
        const int read = text.GetLength() - length;
        if (read < chunk || text[text.GetLength() - 1] == '\n')
            break;
    }
    if (!text.IsEmpty() && text[text.GetLength() - 1] == '\n')
        text.Delete(text.GetLength() - 1, 1);
    return readAnything;
}
