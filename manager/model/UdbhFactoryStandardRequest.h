// A list view's request to reset cells to the telephone system's factory values.
#pragma once
#include "PbxTypes.h"
#include <tolbak/BaseArray.h>

class CUdbhFactoryStandardItem {
public:
    // Row and column start at -1 so that an unfilled cell is not taken for row 0, column 0.
    CUdbhFactoryStandardItem() : m_item(0), m_row(-1), m_column(-1) {}
    CUdbhFactoryStandardItem(CTI_CFG_ID item, int row, int column) : m_item(item), m_row(row), m_column(column) {}

    CTI_CFG_ID m_item;
    int m_row;
    int m_column;
};

// The list shrinks as CUdbh serves its cells or gives them up, so an empty request is a finished
// one.
class CUdbhFactoryStandardRequest : public CBaseArray<CUdbhFactoryStandardItem, CUdbhFactoryStandardItem&> {
public:
    typedef CUdbhFactoryStandardItem CItem;

    CUdbhFactoryStandardRequest() {}
    CUdbhFactoryStandardRequest(const CUdbhFactoryStandardRequest& other)
        : CBaseArray<CUdbhFactoryStandardItem, CUdbhFactoryStandardItem&>(other) {}
    CUdbhFactoryStandardRequest& operator=(const CUdbhFactoryStandardRequest& other)
    {
        CBaseArray<CUdbhFactoryStandardItem, CUdbhFactoryStandardItem&>::operator=(other);
        return *this;
    }

    void Add(CTI_CFG_ID item, int row, int column)
    {
        // A named object is needed because the array's argument type is a non-const reference,
        // which cannot bind to a temporary.
        CItem cell(item, row, column);
        CBaseArray<CUdbhFactoryStandardItem, CUdbhFactoryStandardItem&>::Add(cell);
    }
};
