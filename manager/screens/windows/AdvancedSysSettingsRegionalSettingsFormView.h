// The regional settings page: prefixes, country, language, currency and the numbering
// structure that least-cost routing dials by. A changed prefix or structure rebuilds
// the LCR destination codes and dial strings before the configuration is written;
// unusable prefixes stop the write and the old ones come back.
#pragma once
#include <memory>
#include "RegionalPrefixRebuild.h"
#include "StdEntryFormView.h"
#include "StdFormInterfaceCallback.h"
#include "StdFormInterfaceCallbackData.h"
#include "LcrScreenSupport.h"
#include "UdbhScreenCells.h"

class CAdvancedSysSettingsRegionalSettingsFormView : public CStdEntryFormView, public CStdFormInterfaceCallback {
    DECLARE_DYNCREATE(CAdvancedSysSettingsRegionalSettingsFormView)
public:
    enum { IDD = 259 };
    enum : UINT {
        IDC_LOCAL_AREA_CODE = 1561, IDC_COUNTRY_CODE = 1565, IDC_NATIONAL_PREFIX = 1015,
        IDC_INTERNATIONAL_PREFIX = 1014, IDC_CURRENCY = 1020, IDC_COUNTRY = 1572, IDC_LANGUAGE = 1573,
        IDC_CUSTOM_LANGUAGE = 1123, IDC_STRUCTURE_0 = 1082, IDC_STRUCTURE_1 = 1083, IDC_STRUCTURE_2 = 1084,
    };
    CAdvancedSysSettingsRegionalSettingsFormView();

    bool BuildControls(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form) override;
    void GetImportRows(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form,
                       CMsgUsrIPbxIImportRowArray& rows) override;
    bool CanSaveControl(Control& record) override;
    bool CanWrite() override;
    void FillAllControls() override;

private:
    CRegionalPrefixRebuild* Rebuild();
    CStdFormInterfaceCallbackData m_cookie;
    CScreenMessageNotices m_notices;
    // The remembered prefixes outlive a visit to another page, until they are written.
    std::unique_ptr<CUdbhScreenCells> m_cells;
    std::unique_ptr<CRegionalPrefixRebuild> m_rebuild;
};
