#include "libreporting/creportingmetatyperegistration.h"

#include "libreporting/creportgenerator.h"
#include "libreporting/creportsetup.h"

#include <QAbstractListModel>
#include <QMetaType>

namespace Tavrin::Reporting {

void CReportingMetaTypeRegistration::initialize()
{
    // qRegisterMetaType answers the id already given for a name registered before.
    static const bool registered = [] {
        qRegisterMetaType<CReportGenerator::Error>("CReportGenerator::Error");
        qRegisterMetaType<const CReportSetup *>("const CReportSetup*");
        // The legend managers hand their list models to QML under this type.
        qRegisterMetaType<QAbstractListModel *>("QAbstractListModel*");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace Tavrin::Reporting
