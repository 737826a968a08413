/*
 * Forwards calls to a private object and relays its signals, so users of the public class deal
 * with this interface alone.
 */
#include "libreporting/creportgenerator.h"

#include "libreporting/generator/creportgeneratorprivate.h"

namespace Tavrin::Reporting {

CReportGenerator::CReportGenerator(QObject *parent)
    : QObject(parent), d_ptr(new CReportGeneratorPrivate)
{
    // Signals are connected straight to signals, so each is passed on without a slot in between.
    connect(d_ptr, &CReportGeneratorPrivate::stateChanged, this, &CReportGenerator::stateChanged);
    connect(d_ptr, &CReportGeneratorPrivate::errorOccurred, this, &CReportGenerator::errorOccurred);
    connect(d_ptr, &CReportGeneratorPrivate::outputReady, this, &CReportGenerator::outputReady);
    connect(d_ptr, &CReportGeneratorPrivate::operationCancelled, this,
            &CReportGenerator::operationCancelled);
}

CReportGenerator::~CReportGenerator()
{
    // Deleted by hand, as the constructor creates it without a parent.
    delete d_ptr;
}

CReportGenerator::State CReportGenerator::state() const
{
    return d_ptr->state();
}

void CReportGenerator::run(const CReportSetup &reportSetup)
{
    d_ptr->run(reportSetup);
}

void CReportGenerator::run(std::function<CReportSetup *()> compose)
{
    d_ptr->run(std::move(compose));
}

void CReportGenerator::cancel()
{
    d_ptr->cancel();
}

void CReportGenerator::cancelAndWait()
{
    d_ptr->cancelAndWait();
}

Base::CErrorCode CReportGenerator::createErrorCode(Error error)
{
    // Keeps the low byte of the error and sets it into the fixed base, whose own low byte is zero:
    // an error value of 3 gives 0xA0103, and 0x103 would give the same.
    return Base::CErrorCode(0xA0100u | (unsigned(error) & 0xFFu));
}

} // namespace Tavrin::Reporting
