// The screen cells over the document's cache and catalogue.
#pragma once
#include "ScreenCells.h"

// Declarations are enough here because the class holds only references; the source file includes
// the full definitions.
class CUdbh;
class CPbxFormat;

// An adapter without state of its own: it keeps no copy of a cell or type, so each call asks the
// cache or the format anew.
class CUdbhScreenCells : public IScreenCells {
public:
    CUdbhScreenCells(CUdbh& cache, CPbxFormat& format) : m_cache(cache), m_format(format) {}

    bool GetText(CTI_CFG_ID item, int row, int column, CString& text) override;
    bool GetLong(CTI_CFG_ID item, int row, int column, long& value) override;
    bool GetNumbers(CTI_CFG_ID item, int row, int column, std::vector<long>& values) override;
    bool GetTexts(CTI_CFG_ID item, int row, int column, std::vector<CString>& texts) override;
    bool SetText(CTI_CFG_ID item, int row, int column, const char* text) override;
    bool SetLong(CTI_CFG_ID item, int row, int column, long value) override;
    bool SetNumbers(CTI_CFG_ID item, int row, int column, const std::vector<long>& values) override;
    bool SetTexts(CTI_CFG_ID item, int row, int column, const std::vector<CString>& texts) override;
    int GetTypeCount(CTI_CFG_DATA_TYPE type) override;
    int GetMaxCount(CTI_CFG_DATA_TYPE type) override;
    CTI_CFG_DATA_TYPE GetValueType(CTI_CFG_DATA_TYPE type, long value) override;

private:
    bool Write(CTI_CFG_ID item, int row, int column, const VARIANT& value);
    // Both objects are borrowed, not owned, and must outlive this one.
    CUdbh& m_cache;
    CPbxFormat& m_format;
};
