// Resets of cells to the telephone system's factory values.
#include "Udbh.h"
#include "LinkMessages.h"

// ---------------------------------------------------------------------------
// Factory standard
// ---------------------------------------------------------------------------

void CUdbh::ServeFactoryRequest(CFactoryStandardRequest& request, CFactoryStandardRequest& refused)
{
    for (int i = 0; i < request.GetSize();) {
        const CFactoryStandardRequest::CItem cell = *request.ElementAt(i);
        COleVariant value;
        const CPbxCfgInfo* factory = m_factoryValues.Lookup(cell.m_item);
        if (factory && factory->GetValue(cell.m_row, cell.m_column, value)) {
            // The value is known, so the cell leaves the request either way; one the
            // cache refuses (its item no longer cached, a row the type does not have)
            // is reported instead of vanishing as if it had been reset.
            if (!SetValue(cell.m_item, cell.m_row, cell.m_column, value, true, true, true, false))
                refused.Add(cell.m_item, cell.m_row, cell.m_column);
            request.RemoveAt(i);
        } else {
            ++i;
        }
    }
}

void CUdbh::ReportRefusedFactoryCells(const CFactoryStandardRequest& refused)
{
    if (refused.GetSize() == 0)
        return;
    CStdViewUpdateHint* hint = NewHint(CStdViewUpdateHint::hintFactoryValueRefused);
    for (int i = 0; i < refused.GetSize(); ++i) {
        const CFactoryStandardRequest::CItem& cell = *refused.ElementAt(i);
        hint->AddItem(cell.m_item, cell.m_row, cell.m_column);
    }
    PostHint(hint);
}

void CUdbh::DropEmptyFactoryRequests()
{
    for (int i = 0; i < m_factoryRequests.GetSize();) {
        if (m_factoryRequests.ElementAt(i)->GetSize() == 0)
            m_factoryRequests.RemoveAt(i);
        else
            ++i;
    }
}

void CUdbh::DropPendingFactoryRequests()
{
    if (m_factoryRequests.GetSize() == 0)
        return;
    m_factoryRequests.RemoveAll(true);
    PostEnableBusyHint(false, true, false);
}

void CUdbh::DropUnservableFactoryCells()
{
    if (m_factoryRequests.GetSize() == 0)
        return;
    for (int r = 0; r < m_factoryRequests.GetSize(); ++r) {
        CFactoryStandardRequest& request = *m_factoryRequests.ElementAt(r);
        for (int i = 0; i < request.GetSize();) {
            const CFactoryStandardRequest::CItem& cell = *request.ElementAt(i);
            const CPbxCfgInfo* factory = m_factoryValues.Lookup(cell.m_item);
            // The item's factory values are in, but not this cell: it never will be.
            if (factory && factory->FindCell(cell.m_row, cell.m_column) < 0)
                request.RemoveAt(i);
            else
                ++i;
        }
    }
    DropEmptyFactoryRequests();
    if (m_factoryRequests.GetSize() == 0)
        PostEnableBusyHint(false, true, false);
}

void CUdbh::SetFactoryStandard(CFactoryStandardRequest& request)
{
    CLock lock(m_lock);
    CFactoryStandardRequest refused;
    ServeFactoryRequest(request, refused);
    ReportRefusedFactoryCells(refused);
    DropEmptyFactoryRequests();
    if (request.GetSize() == 0)
        return;
    if (m_demonstration) {
        // The demonstration system never answers factory values: the cells that are
        // not known stay as they are instead of waiting for ever.
        request.RemoveAll(false);
        PostEnableBusyHint(false, true, false);
        return;
    }
    m_factoryRequests.Add(request);
    CMsgUsrIPbxIImportRowArray* items = new CMsgUsrIPbxIImportRowArray;
    for (int i = 0; i < request.GetSize(); ++i) {
        const CTI_CFG_ID item = request.ElementAt(i)->m_item;
        bool listed = false;
        for (int k = 0; k < items->GetSize() && !listed; ++k)
            listed = items->GetData()[k].m_item == item;
        if (!listed)
            items->AddId(item);
    }
    PostEnableBusyHint(true, false, true);
    PostToLink(WM_LINK_READ_FACTORY_VALUES, items);
}


bool CUdbh::StoreFactoryStandardItems(const CMsgPbxIUsrIImport& import)
{
    CLock lock(m_lock);
    m_factoryValues.Store(import, true);
    CFactoryStandardRequest refused;
    for (int r = 0; r < m_factoryRequests.GetSize(); ++r)
        ServeFactoryRequest(*m_factoryRequests.ElementAt(r), refused);
    ReportRefusedFactoryCells(refused);
    DropEmptyFactoryRequests();
    return true;
}

bool CUdbh::GetFactoryStandardValue(CTI_CFG_ID item, int row, int column, VARIANT& value)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_factoryValues.Lookup(item);
    return entry && entry->GetValue(row, column, value);
}

int CUdbh::GetPendingFactoryRequestCount()
{
    CLock lock(m_lock);
    return m_factoryRequests.GetSize();
}
