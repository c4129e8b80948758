/*
 * Holds the identity record of the telephone system and moves it to and from an archive in two
 * layouts. Each layout writes its fields in one fixed order and reads them in the same order, with
 * the text fields as raw blocks of their full size. A change on the storing side therefore needs
 * the same change on the loading side, and existing backup files stop loading correctly. A short
 * read or a count over its limit throws an archive exception, which can leave the record partly
 * filled.
 */
#include "PbxParams.h"
#include "PbxTextSource.h"
#include <string.h>

IMPLEMENT_SERIAL(CPbxParams, CObject, 1)

CPbxParams::CPbxParams()
    : m_format(-1), m_country(-1), m_presentExtensions(-1), m_presentLines(-1), m_maxExtensions(-1), m_maxLines(-1)
{
    // Zero bytes make the text getters answer empty strings until a record is loaded.
    memset(m_systemType, 0, sizeof(m_systemType));
    memset(m_release, 0, sizeof(m_release));
    memset(m_version, 0, sizeof(m_version));
    memset(m_versionSpecific, 0, sizeof(m_versionSpecific));
    memset(m_spare, 0, sizeof(m_spare));
}

CPbxParams::~CPbxParams() {}

namespace {

// The first zero-terminated part of a fixed field; a field without a terminator
// ends at its size.
CString FixedText(const char* field, size_t size)
{
    size_t length = 0;
    // The size is tested before the byte is read: a 10-byte release filled to the end gives 10
    // characters and nothing beyond the field is touched.
    while (length < size && field[length])
        ++length;
    return CString(field, static_cast<int>(length));
}

} // namespace

CString CPbxParams::GetPbxType() const { return FixedText(m_systemType, sizeof(m_systemType)); }
CString CPbxParams::GetPbxRelease() const { return FixedText(m_release, sizeof(m_release)); }
CString CPbxParams::GetPbxVersion() const { return FixedText(m_version, sizeof(m_version)); }
CString CPbxParams::GetVersionSpecificNumber() const { return FixedText(m_versionSpecific, sizeof(m_versionSpecific)); }
CString CPbxParams::GetFirmwareVersion() const { return m_firmwareBuild; }

void CPbxParams::GetModuleTypeText(int moduleKind, CString& text)
{
    text.Empty();
    // This id stays in force for a kind without a case below.
    UINT id = PBX_TEXT_NONE;
    switch (moduleKind) {
    case 1: id = 63120; break;
    case 3: id = 63111; break;
    case 4: id = 63113; break;
    case 5: id = 63112; break;
    case 6: id = 63114; break;
    default: break;
    }
    text = PbxGetText(id);
}

void CPbxParams::ReadExact(CArchive& ar, void* buffer, UINT size)
{
    // CArchive::Read reports a short read through its result and does not throw, unlike the >>
    // operators, so the check is needed to keep a cut-off file from passing as a full record.
    if (ar.Read(buffer, size) != size)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// Both layouts share these four counts, so a change of order here changes both file formats.
void CPbxParams::SerializeCounts(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_presentExtensions << m_presentLines << m_maxExtensions << m_maxLines;
    else
        ar >> m_presentExtensions >> m_presentLines >> m_maxExtensions >> m_maxLines;
}

void CPbxParams::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_format;
        WriteFixed(ar, m_systemType, sizeof(m_systemType));
        WriteFixed(ar, m_release, sizeof(m_release));
        WriteFixed(ar, m_version, sizeof(m_version));
        WriteFixed(ar, m_versionSpecific, sizeof(m_versionSpecific));
        ar << m_country << static_cast<DWORD>(m_boardBytes.GetSize());
        // The count is already written, so an empty list is stored as a plain 0 with no bytes
        // after it.
        if (m_boardBytes.GetSize() > 0)
            ar.Write(m_boardBytes.GetData(), static_cast<UINT>(m_boardBytes.GetSize()));
        SerializeCounts(ar);
        // The spare block closes the record and must keep its 50 bytes, or whatever follows in the
        // archive is read from the wrong place.
        WriteFixed(ar, m_spare, sizeof(m_spare));
        return;
    }
    ar >> m_format;
    ReadExact(ar, m_systemType, sizeof(m_systemType));
    ReadExact(ar, m_release, sizeof(m_release));
    ReadExact(ar, m_version, sizeof(m_version));
    ReadExact(ar, m_versionSpecific, sizeof(m_versionSpecific));
    DWORD boardCount = 0;
    ar >> m_country >> boardCount;
    // The limit itself is allowed: 512 bytes load, 513 throw before the first one is read.
    if (boardCount > kMaxBoardBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    for (DWORD i = 0; i < boardCount; ++i) {
        BYTE board = 0;
        ar >> board;
        m_boardBytes.Add(board);
    }
    SerializeCounts(ar);
    ReadExact(ar, m_spare, sizeof(m_spare));
}

void CPbxParams::SerializeEx(CArchive& ar)
{
    if (ar.IsStoring()) {
        // This layout adds the firmware build and the extended boards, and leaves out
        // m_boardBytes.
        ar << m_format << m_firmwareBuild;
        WriteFixed(ar, m_systemType, sizeof(m_systemType));
        WriteFixed(ar, m_release, sizeof(m_release));
        WriteFixed(ar, m_version, sizeof(m_version));
        WriteFixed(ar, m_versionSpecific, sizeof(m_versionSpecific));
        ar << m_country;
        SerializeCounts(ar);
        ar << static_cast<DWORD>(m_extended.GetSize());
        for (int i = 0; i < m_extended.GetSize(); ++i) {
            const TAG_EXTD_PBX_PARAMETERS& board = m_extended.GetData()[i];
            // The kind goes before the position, the reverse of their order in the struct. Writing
            // field by field makes the file independent of the struct's layout, and the loading
            // loop must keep this order.
            ar << board.moduleKind << board.position;
            ar.Write(board.text, sizeof(board.text));
        }
        WriteFixed(ar, m_spare, sizeof(m_spare));
        return;
    }
    ar >> m_format >> m_firmwareBuild;
    ReadExact(ar, m_systemType, sizeof(m_systemType));
    ReadExact(ar, m_release, sizeof(m_release));
    ReadExact(ar, m_version, sizeof(m_version));
    ReadExact(ar, m_versionSpecific, sizeof(m_versionSpecific));
    ar >> m_country;
    SerializeCounts(ar);
    long count = 0;
    ar >> count;
    // Up to 64 boards are accepted; 65 throw before any board is added.
    if (count > static_cast<long>(kMaxExtendedParameters))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    for (long i = 0; i < count; ++i) {
        TAG_EXTD_PBX_PARAMETERS board;
        ar >> board.moduleKind >> board.position;
        ReadExact(ar, board.text, sizeof(board.text));
        // The array takes its elements by non-const reference, so a named local is passed; Add
        // stores a copy of it.
        m_extended.Add(board);
    }
    ReadExact(ar, m_spare, sizeof(m_spare));
}
