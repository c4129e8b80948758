// The image table's records and the key the registry looks them up by.
#pragma once
#include "PbxTypes.h"

// The image lists of value icons.
enum EImageList : long {
    ImageListNoList = 0,
    ImageListValues = 1,   // the icons of most value types
    ImageListDay = 5,      // day variants of the service-number icons
    ImageListNight = 6,    // night variants
    ImageListSingle = 8,   // one icon for value 213 of the unbound type
};

// One entry of the image table; the image index is the registry's, written when the
// image list is built.
struct CImageMapEntry {
    EImageList m_list;
    CTI_CFG_DATA_TYPE m_type;
    int m_state;   // 0 normal, 1 selected or alternative
    int m_icon;    // icon resource id
    long m_value;  // 0 stands for any value

    bool IsEnd() const { return m_list == ImageListNoList && m_type == PBX_NO_TYPE && m_icon == -1 && m_value == -1; }
};

struct CImageMapKey {
    EImageList m_list;
    CTI_CFG_DATA_TYPE m_type;
    int m_state;
    long m_value;

    bool operator<(const CImageMapKey& other) const
    {
        if (m_list != other.m_list) return m_list < other.m_list;
        if (m_type != other.m_type) return m_type < other.m_type;
        if (m_state != other.m_state) return m_state < other.m_state;
        return m_value < other.m_value;
    }
};

// The image table, ending with the end entry.
extern const CImageMapEntry g_imageTable[];
