/*
 * Stores what a report run reads: an ordered list of part set-ups, a file name and an output type,
 * which stays OutputTypeInvalid until it is set. Parts enter through addReportPartSetup() and are
 * deleted with the set-up.
 */
#include "libreporting/creportsetup.h"

#include "libreporting/setups/creportpartsetup.h"

#include <QList>

namespace Tavrin::Reporting {

class CReportSetupPrivate
{
public:
    QList<CReportPartSetup *> m_parts;
    QString m_fileName;
    OutputType m_outputType = OutputTypeInvalid;
};

CReportSetup::CReportSetup() : d_ptr(new CReportSetupPrivate) { }

CReportSetup::~CReportSetup()
{
    qDeleteAll(d_ptr->m_parts);
}

int CReportSetup::reportPartCount() const
{
    return d_ptr->m_parts.size();
}

CReportPartSetup *CReportSetup::reportPartSetup(int index) const
{
    return index >= 0 && index < d_ptr->m_parts.size() ? d_ptr->m_parts.at(index) : nullptr;
}

void CReportSetup::addReportPartSetup(CReportPartSetup *partSetup)
{
    // Null is dropped, so no index below reportPartCount() yields null. Ownership passes here; add
    // each part once, since the destructor deletes every entry.
    if (partSetup)
        d_ptr->m_parts.append(partSetup);
}

QString CReportSetup::fileName() const
{
    return d_ptr->m_fileName;
}

void CReportSetup::setFileName(const QString &fileName)
{
    d_ptr->m_fileName = fileName;
}

OutputType CReportSetup::outputType() const
{
    return d_ptr->m_outputType;
}

void CReportSetup::setOutputType(OutputType outputType)
{
    d_ptr->m_outputType = outputType;
}

} // namespace Tavrin::Reporting
