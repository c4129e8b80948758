// COleVariant: the automation VARIANT with value semantics, and OLE start-up.
//
// The object is a VARIANT (it derives from tagVARIANT), so it can be passed wherever a
// VARIANT* is expected. Copies are deep (VariantCopy), equality compares contents
// (texts by their bytes, SAFEARRAYs element by element) and the archive form is the
// WORD type followed by the value.
#pragma once
#include "afx/collections.h"
#include <oleauto.h>

class COleDateTime;

typedef const VARIANT* LPCVARIANT;

class AFX_API COleVariant : public tagVARIANT
{
public:
    COleVariant(); // VT_EMPTY
    COleVariant(const VARIANT& varSrc);
    COleVariant(LPCVARIANT pSrc);
    COleVariant(const COleVariant& varSrc);
    COleVariant(COleVariant&& varSrc) noexcept;
    COleVariant(LPCSTR lpszSrc);        // VT_BSTR through the ANSI code page; NULL gives VT_EMPTY
    COleVariant(const CString& strSrc); // VT_BSTR
    COleVariant(BYTE nSrc);             // VT_UI1
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2); // VT_I2 or VT_BOOL
    COleVariant(long lSrc, VARTYPE vtSrc = VT_I4);  // VT_I4, VT_ERROR or VT_BOOL
    COleVariant(int nSrc);              // VT_I4
    COleVariant(float fltSrc);          // VT_R4
    COleVariant(double dblSrc);         // VT_R8
    COleVariant(const COleDateTime& dateSrc); // VT_DATE
    ~COleVariant();

    void Clear();
    // Converts in place (or from pSrc); throws on failure.
    void ChangeType(VARTYPE vartype, LPVARIANT pSrc = NULL);
    void Attach(VARIANT& varSrc); // takes over the value; varSrc becomes VT_EMPTY
    VARIANT Detach();             // hands the value over; this becomes VT_EMPTY

    BOOL operator==(const VARIANT& varSrc) const;
    BOOL operator==(LPCVARIANT pSrc) const;
    BOOL operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }

    const COleVariant& operator=(const VARIANT& varSrc);
    const COleVariant& operator=(LPCVARIANT pSrc);
    const COleVariant& operator=(const COleVariant& varSrc);
    const COleVariant& operator=(COleVariant&& varSrc) noexcept;
    const COleVariant& operator=(LPCSTR lpszSrc);
    const COleVariant& operator=(const CString& strSrc);
    const COleVariant& operator=(BYTE nSrc);
    const COleVariant& operator=(short nSrc);
    const COleVariant& operator=(long lSrc);
    const COleVariant& operator=(int nSrc);
    const COleVariant& operator=(float fltSrc);
    const COleVariant& operator=(double dblSrc);
    const COleVariant& operator=(const COleDateTime& dateSrc);

    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }

    void SetString(LPCSTR lpszSrc, VARTYPE vtSrc = VT_BSTR);
};

// Full equality of two VARIANTs: same type and same contents.
AFX_API BOOL AfxVariantEqual(const VARIANT& a, const VARIANT& b);

// Archive form: the WORD type, then VT_I4 / VT_ERROR as a DWORD, VT_UI1 as a BYTE,
// VT_I2 / VT_BOOL as a WORD, VT_R4 as a float, VT_R8 / VT_DATE as a double, VT_CY as
// two DWORDs, VT_BSTR as a DWORD byte length and the raw bytes, VT_EMPTY / VT_NULL as
// nothing. An empty text is stored with length 0 and reads back as a null BSTR. Other
// types (arrays, objects) throw CNotSupportedException.
AFX_API CArchive& operator<<(CArchive& ar, const COleVariant& varSrc);
AFX_API CArchive& operator>>(CArchive& ar, COleVariant& varSrc);

template <> inline void SerializeElements<COleVariant>(CArchive& ar, COleVariant* pElements, int nCount)
{
    AfxSerializeEach(ar, pElements, nCount);
}

// ---- OLE start-up ----

// Initialises OLE for the calling thread; FALSE on failure.
AFX_API BOOL AfxOleInit();
// Hosting of controls needs no set-up here.
AFX_API void AfxEnableControlContainer();
// Whether the application may end: TRUE unless the user or objects keep it alive.
AFX_API BOOL AfxOleCanExitApp();
AFX_API void AfxOleSetUserCtrl(BOOL bUserCtrl);
AFX_API BOOL AfxOleGetUserCtrl();
// Throws the framework's exception for a failed OLE call.
[[noreturn]] AFX_API void AfxThrowOleException(SCODE sc);

class AFX_API COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = S_OK) : m_sc(sc) {}
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);
    SCODE m_sc;
};
