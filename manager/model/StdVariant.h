// A configuration value as the lists and forms hold it: a VARIANT plus a kind
// (0 the value itself, 1 the id of a language text, 2 a value that yields nothing).
#pragma once
#include <afx.h>

class CStdVariant : public COleVariant {
public:
    enum EKind { KindValue = 0, KindTextId = 1, KindOther = 2 };

    CStdVariant() : m_kind(KindValue) {}
    CStdVariant(const VARIANT& value) : COleVariant(value), m_kind(KindValue) {}
    CStdVariant(const char* text) : COleVariant(text), m_kind(KindValue) {}
    CStdVariant(long number, VARTYPE type) : COleVariant(number, type), m_kind(KindValue) {}
    CStdVariant(const CStdVariant& other) : COleVariant(other), m_kind(other.m_kind) {}
    virtual ~CStdVariant() {}
    CStdVariant& operator=(const CStdVariant& other)
    {
        COleVariant::operator=(other);
        m_kind = other.m_kind;
        return *this;
    }

    // Kind 0 copies the value, kind 1 gives the language text of the id (the low 16
    // bits of the number) as a BSTR, kind 2 answers true without writing; other kinds
    // answer false and leave out untouched.
    bool GetValue(VARIANT* out) const;

    DWORD m_kind;
};
