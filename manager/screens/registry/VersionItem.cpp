#include "VersionItem.h"
#include "PbxParams.h"
#include <string.h>

namespace _PbxViewInfo {

namespace {

const int kBuildCodeLength = 6;
const int kFamilyPosition = 7;   // "QS73T5.01.120": family "01"
const int kFamilyLength = 2;
const int kBuildPosition = 10;   // build "120"

// The decimal number at the start of text: an optional sign, then digits; 0 without digits.
long ParseDecimalPrefix(const char* text)
{
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + (*text - '0');
    return negative ? -value : value;
}

bool InRange(long value, long lowest, long highest) { return value >= lowest && value <= highest; }

} // namespace

bool CVersionItem::IsEnd() const
{
    // The end record: empty texts, null tree, every number -1.
    return m_versionText[0] == '\0' && m_lowestBuild == -1 && m_highestBuild == -1 && m_lowestFamily == -1
        && m_highestFamily == -1 && m_normalTree == nullptr && m_productName[0] == '\0'
        && m_releaseText[0] == '\0' && m_lowestRecordVersion == -1 && m_highestRecordVersion == -1
        && m_numberAfterTexts == -1;
}

bool CVersionItem::Matches(const CPbxParams& params) const
{
    const CString firmware = params.GetFirmwareVersion();
    if (!firmware.IsEmpty()) {
        // A text too short to hold the family and a build number matches no family: its
        // fields are never read past its end.
        if (firmware.GetLength() <= kBuildPosition)
            return false;
        const char* text = firmware;
        if (strlen(m_versionText) < size_t(kBuildCodeLength) || strncmp(text, m_versionText, kBuildCodeLength) != 0)
            return false;
        const CString family = firmware.Mid(kFamilyPosition, kFamilyLength);
        return InRange(ParseDecimalPrefix(family), m_lowestFamily, m_highestFamily)
            && InRange(ParseDecimalPrefix(text + kBuildPosition), m_lowestBuild, m_highestBuild);
    }
    return params.GetPbxType() == m_productName && params.GetPbxRelease() == m_releaseText
        && InRange(params.m_format, m_lowestRecordVersion, m_highestRecordVersion)
        && params.m_country == m_numberAfterTexts;
}

} // namespace _PbxViewInfo
