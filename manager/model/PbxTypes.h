// Identifiers of the configuration model: items and data types, and the kinds of
// data types that the identifier ranges select.
#pragma once
#include <afx.h>

// A configuration item of the telephone system (items have numbers, no names).
typedef DWORD CTI_CFG_ID;
// A data type id, 0 to 255 held in 32 bits; 255 means "no type".
typedef DWORD CTI_CFG_DATA_TYPE;

const CTI_CFG_DATA_TYPE PBX_NO_TYPE = 255;

enum class EDataTypeKind {
    Fundamental = 0,  // 240..254, built into the manager
    Basic = 1,        // 0..92
    Hybrid = 2,       // 128..134
    Alias = 3,        // 224..228
    Restrict = 4,     // 144..216
    Invalid = 5,      // everything else, 255 included
};

EDataTypeKind GetDataTypeKind(CTI_CFG_DATA_TYPE type);
