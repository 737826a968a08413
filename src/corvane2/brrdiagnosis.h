#pragma once

#include <QObject>
#include <QString>

namespace Velk::Library {
class IVelkCrawler;
class IVelkReel;
} // namespace Velk::Library

namespace Velk::Diagnosis {

// Watches the Ethernet links of the reel, the crawler and the unit's own PHY. The PHY access
// and the state logging come with the link diagnosis work; until then the PHY reads as no link
// and no error counter.
class BrrDiagnosis : public QObject
{
    Q_OBJECT

public:
    explicit BrrDiagnosis(const QString &interfaceName, QObject *parent = nullptr);
    ~BrrDiagnosis() override;

    QString interfaceName() const { return m_interfaceName; }

    virtual int getSQIValue();
    virtual int getLinkStatus();
    // The next error counter in the rotating order; negative when there is none.
    virtual int nextErrorCounterId();
    virtual int readErrorCounter(int counterId);
    virtual void brrStatusChangedForDevice(uchar portId, uchar linkState, uchar sqi, uchar errorId,
                                           ushort errorCounterValue);
    void connectToDevices(Velk::Library::IVelkReel *reel, Velk::Library::IVelkCrawler *crawler);

private:
    QString m_interfaceName;
};

} // namespace Velk::Diagnosis
