#include "brrdiagnosis.h"

namespace Velk::Diagnosis {

BrrDiagnosis::BrrDiagnosis(const QString &interfaceName, QObject *parent)
    : QObject(parent), m_interfaceName(interfaceName)
{ }

BrrDiagnosis::~BrrDiagnosis() = default;

int BrrDiagnosis::getSQIValue()
{
    return 0;
}

int BrrDiagnosis::getLinkStatus()
{
    return 0;
}

int BrrDiagnosis::nextErrorCounterId()
{
    return -1;
}

int BrrDiagnosis::readErrorCounter(int)
{
    return 0;
}

void BrrDiagnosis::brrStatusChangedForDevice(uchar, uchar, uchar, uchar, ushort) { }

void BrrDiagnosis::connectToDevices(Velk::Library::IVelkReel *, Velk::Library::IVelkCrawler *) { }

} // namespace Velk::Diagnosis
