// The identity of the connected telephone system: type, release and version texts,
// firmware build, country, extension and line counts and its boards. Stored in the
// backup file in two layouts (version 2 and current).
#pragma once
#include <afx.h>

// One board of the extended parameters: 34 bytes.
struct TAG_EXTD_PBX_PARAMETERS {
    BYTE position;    // 4 the main board, 5 the system expansion, else a slot
    BYTE moduleKind;  // 0 none; known kinds 1, 3, 4, 5, 6
    BYTE text[32];    // module text
};

class CPbxParams : public CObject {
    DECLARE_SERIAL(CPbxParams)
public:
    CPbxParams();
    virtual ~CPbxParams();

    // The version-2 layout (backup files of version 2).
    void Serialize(CArchive& ar) override;
    // The current layout.
    void SerializeEx(CArchive& ar);

    CString GetPbxType() const;
    CString GetPbxRelease() const;
    CString GetPbxVersion() const;
    CString GetVersionSpecificNumber() const;
    CString GetFirmwareVersion() const;
    // The language text of a module kind ("None" for kinds without a text).
    static void GetModuleTypeText(int moduleKind, CString& text);

    // Counts beyond these are refused when a stored record is read: a damaged or
    // forged file must not make the reader allocate or read without bound.
    static constexpr DWORD kMaxBoardBytes = 512;
    static constexpr DWORD kMaxExtendedParameters = 64;

    long m_format;
    char m_systemType[20];
    char m_release[10];
    char m_version[10];
    char m_versionSpecific[25];
    CString m_firmwareBuild;
    long m_country;
    CByteArray m_boardBytes;
    CByteArray m_secondBytes;
    long m_presentExtensions;
    long m_presentLines;
    long m_maxExtensions;
    long m_maxLines;
    char m_spare[50];
    CArray<TAG_EXTD_PBX_PARAMETERS, TAG_EXTD_PBX_PARAMETERS&> m_extended;

private:
    static void ReadExact(CArchive& ar, void* buffer, UINT size);
    static void WriteFixed(CArchive& ar, const char* field, UINT size) { ar.Write(field, size); }
    void SerializeCounts(CArchive& ar);
};
