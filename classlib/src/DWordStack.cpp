/*
 * A last-in, first-out stack whose top is the array's last element; Pop requires at least one
 * element.
 */
#include "tolbak/DWordStack.h"

CDWordStack::CDWordStack() {}
CDWordStack::~CDWordStack() {}

void CDWordStack::Push(unsigned long value)
{
    Add(value);
}

unsigned long CDWordStack::Pop()
{
    const int top = (int)GetSize() - 1;
    const unsigned long value = GetAt(top);
    SetSize(top);
    return value;
}

int DWORDCompare(unsigned long a, unsigned long b)
{
    return (int)(DWORD)(a - b);
}
