#include "libreporting/creportgenerator.h"

namespace Tavrin::Reporting {

CReportGenerator::CReportGenerator(QObject *parent) : QObject(parent) { }

CReportGenerator::~CReportGenerator() = default;

Base::CErrorCode CReportGenerator::createErrorCode(Error error)
{
    return Base::CErrorCode(0xA0100u | (unsigned(error) & 0xFFu));
}

} // namespace Tavrin::Reporting
