// Data-exchange routines in the style of the framework's DDX_ and DDV_ functions,
// for a dialog's DoDataExchange: list and combo boxes to and from string arrays
// (the wide variants keep the controls' narrow text in the OEM code page), a radio
// button bound to one value, an integer edit and a digits-only range check.
#pragma once
#include "tolbak/export.h"

class CStrArray;
class CWStrArray;

class TOLBAK_API CDDX
{
public:
    CDDX() {}
    CDDX(const CDDX&) {}
    CDDX& operator=(const CDDX&) { return *this; }
    virtual ~CDDX();

    static void DDXListBox(CDataExchange* pDX, UINT id, CStringArray* array);
    static void DDXListBox(CDataExchange* pDX, UINT id, CWStrArray& array);
    // The button stands for value: marked when the variable holds it, and on save
    // the variable takes it when the button is marked.
    static void DDXRadio(CDataExchange* pDX, UINT id, long value, long* variable);
    static void DDXEdit(CDataExchange* pDX, UINT id, int* value);
    // Digits only (surrounding spaces allowed, an empty text is 0), within the range.
    static void DDVEditIntegerRange(CDataExchange* pDX, UINT id, long minimum, long maximum);
    // Item 0 is the text of firstTextId and never part of the array.
    static void DDXComboBoxV001(CDataExchange* pDX, UINT id, CStrArray* array, UINT firstTextId);
    static void DDXComboBoxV001(CDataExchange* pDX, UINT id, CWStrArray& array, UINT firstTextId);

    // Whether text is digits only and its value lies in the range; a value too large
    // for any number fails instead of wrapping round.
    static bool IsIntegerInRange(const char* text, long minimum, long maximum);
};
