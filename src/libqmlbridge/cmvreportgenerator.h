#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include "libreporting/config/creportconfigurator.h"
#include "libreporting/creportgenerator.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QPointer>

#include <memory>

// The configurator's full type: QML assigns the property only to a type it knows as an object.
namespace Tavrin::Reporting {
class CReportSetup;
} // namespace Tavrin::Reporting

namespace Tavrin::QmlWrapper {

// Runs the report of a configurator that QML declares beside it, and reports failures with the
// report library's error code. The default configurator's set-up is composed on the generator's
// thread from the options as they are at the run; another configurator's is composed here and
// kept until the generator is idle again. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVReportGenerator : public Tavrin::Reporting::CReportGenerator
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::Reporting::CReportConfigurator *reportConfigurator READ reportConfigurator
                       WRITE setReportConfigurator NOTIFY reportConfiguratorChanged)

public:
    explicit CMVReportGenerator(QObject *parent = nullptr);
    ~CMVReportGenerator() override;

    Tavrin::Reporting::CReportConfigurator *reportConfigurator() const;
    // Not owned.
    void setReportConfigurator(Tavrin::Reporting::CReportConfigurator *configurator);

    // Nothing happens without a configurator or without a set-up from it.
    Q_INVOKABLE void run();

signals:
    void reportConfiguratorChanged();
    void errorOccurred(Tavrin::Base::CErrorCode errorCode);

private slots:
    void onErrorOccurred(Tavrin::Reporting::CReportGenerator::Error error);

private:
    QPointer<Tavrin::Reporting::CReportConfigurator> m_reportConfigurator;
    std::unique_ptr<Tavrin::Reporting::CReportSetup> m_runningSetup;
};

} // namespace Tavrin::QmlWrapper
