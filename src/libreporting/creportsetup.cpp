#include "libreporting/creportsetup.h"

#include "libreporting/setups/creportpartsetup.h"

namespace Tavrin::Reporting {

CReportSetup::CReportSetup() = default;

CReportSetup::~CReportSetup()
{
    qDeleteAll(m_parts);
}

CReportPartSetup *CReportSetup::reportPartSetup(int index) const
{
    return index >= 0 && index < m_parts.size() ? m_parts.at(index) : nullptr;
}

void CReportSetup::addReportPartSetup(CReportPartSetup *partSetup)
{
    if (partSetup)
        m_parts.append(partSetup);
}

} // namespace Tavrin::Reporting
