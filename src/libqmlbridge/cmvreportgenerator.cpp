#include "libqmlbridge/cmvreportgenerator.h"

#include "libreporting/config/cdefaultreportconfigurator.h"
#include "libreporting/config/creportconfigurator.h"
#include "libreporting/creportsetup.h"

using Tavrin::Reporting::CReportConfigurator;
using Tavrin::Reporting::CReportGenerator;
using Tavrin::Reporting::CReportSetup;

namespace Tavrin::QmlWrapper {

CMVReportGenerator::CMVReportGenerator(QObject *parent) : CReportGenerator(parent)
{
    connect(this, &CReportGenerator::errorOccurred, this, &CMVReportGenerator::onErrorOccurred);
    // The worker reads the set-up until the run has ended.
    connect(this, &CReportGenerator::stateChanged, this, [this] {
        if (state() == StateIdle)
            m_runningSetup.reset();
    });
}

CMVReportGenerator::~CMVReportGenerator()
{
    // The set-up goes with this object: the worker must have left it first.
    cancelAndWait();
}

CReportConfigurator *CMVReportGenerator::reportConfigurator() const
{
    return m_reportConfigurator;
}

void CMVReportGenerator::setReportConfigurator(CReportConfigurator *configurator)
{
    if (configurator == m_reportConfigurator)
        return;
    m_reportConfigurator = configurator;
    emit reportConfiguratorChanged();
}

void CMVReportGenerator::run()
{
    if (!m_reportConfigurator)
        return;
    // The default configurator's set-up is composed on the generator's thread: its photo counts
    // and 3D lists are read from the project database, which the screens' thread leaves alone.
    if (const auto *configurator =
                qobject_cast<const Tavrin::Reporting::CDefaultReportConfigurator *>(
                        m_reportConfigurator.data())) {
        CReportGenerator::run(state() == StateIdle ? configurator->setupComposer() : nullptr);
        return;
    }
    std::unique_ptr<CReportSetup> setup(m_reportConfigurator->createReportSetup());
    if (!setup)
        return;
    if (state() != StateIdle) {
        // Refused as busy; the running report keeps its own set-up.
        CReportGenerator::run(*setup);
        return;
    }
    m_runningSetup = std::move(setup);
    CReportGenerator::run(*m_runningSetup);
}

void CMVReportGenerator::onErrorOccurred(CReportGenerator::Error error)
{
    emit errorOccurred(createErrorCode(error));
}

} // namespace Tavrin::QmlWrapper
