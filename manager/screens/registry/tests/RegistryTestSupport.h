// A main frame's restricted-mode switch for the registry tests.
#pragma once
#include "PbxViewInfo.h"

class CFakeRestrictedMode : public IRestrictedMode {
public:
    bool IsRestrictedMode() const override { return m_restricted; }
    bool m_restricted = false;
};
