/*
 * Passes the parent on to QObject and defines the abstract base's destructor.
 */
#include "libreporting/config/creportconfigurator.h"

namespace Tavrin::Reporting {

CReportConfigurator::CReportConfigurator(QObject *parent) : QObject(parent) { }

CReportConfigurator::~CReportConfigurator() = default;

} // namespace Tavrin::Reporting
