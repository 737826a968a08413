#pragma once

#include "libapplogic/coreapplication.h"

#include <QString>

// The program's application object in the tests: counts the restores of the default header text
// and logo, and takes a recognisable default.
class TestApplication : public Tavrin::AppLogic::CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    void resetCompanyHeaderTextAndLogo() override
    {
        ++resets;
        m_companyHeaderText = QStringLiteral("Default header");
        m_companyLogoFilePath.clear();
    }
    int resets = 0;
};
