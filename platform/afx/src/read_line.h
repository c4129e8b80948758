// Reading one text line in pieces, shared by the archive and the stdio file.
#pragma once
#include "afx/strings.h"
#include <string.h>

// Collects a line from readPiece(buffer, size), which works like fgets: it keeps the
// line feed and returns NULL at the end of the data. The "\r\n" or "\n" is dropped.
// FALSE when nothing was left to read.
template <class ReadPiece> BOOL AfxReadLineInPieces(CString& rString, ReadPiece readPiece)
{
    rString.Empty();
    char piece[256];
    BOOL gotAny = FALSE;
    while (readPiece(piece, (UINT)sizeof piece) != NULL) {
        gotAny = TRUE;
        size_t length = strlen(piece);
        bool endOfLine = length > 0 && piece[length - 1] == '\n';
        if (endOfLine)
            piece[--length] = '\0';
        rString += piece;
        if (endOfLine)
            break;
    }
    int length = rString.GetLength();
    if (length > 0 && rString[length - 1] == '\r')
        rString = rString.Left(length - 1);
    return gotAny;
}
