#pragma once

#include "libremoteserver/commandmessage.h"
#include "libremoteserver/datamanager.h"
#include "libremoteserver/libremoteserver_export.h"

#include <QObject>
#include <memory>

namespace Velk::Pelagon {

class ReadSources;

// Answers the controller's read commands: each slot builds the payload from the data manager or
// the devices and emits one response with the request's code and class 1, synchronously.
// GUI thread.
class LIBREMOTESERVER_EXPORT ReadCommandResponder : public QObject
{
    Q_OBJECT

public:
    ReadCommandResponder(DataManager *dataManager, QObject *parent = nullptr);
    ~ReadCommandResponder() override;

    // Replaces where devices and the clock are read; takes ownership.
    void setSources(ReadSources *sources);

    // The protocol's palette index of a colour; any colour outside it answers 1 (white).
    static quint8 paletteIndex(const QColor &color);

    // An item's value or state answer, under the item's read code.
    void answerValue(DataManager::Item item);
    void answerState(DataManager::Item item);

public slots:
    Velk::Pelagon::CommandMessage createCommand(char cmdId, QByteArray data, char grpId = 1);

    void onReadTextCodec();
    void onReadMeterCounter1Value();
    void onReadMeterCounter1State();
    void onReadMeterCounter2Value();
    void onReadMeterCounter2State();
    void onReadMeterCounter3Value();
    void onReadMeterCounter3State();
    void onReadDateValue();
    void onReadDateState();
    void onReadTimeValue();
    void onReadTimeState();
    void onReadVideoCounterValue();
    void onReadVideoCounterState();
    void onReadStatusLineText(int line);
    void onReadStatusLineState(int line);
    void onReadLine(int line);
    void onReadCrawlerTemperatureValue();
    void onReadCrawlerTemperatureState();
    void onReadCrawlerPressureValue();
    void onReadCrawlerPressureState();
    void onReadCrawlerRollValue();
    void onReadCrawlerRollState();
    void onReadCableSpeedValue();
    void onReadCableSpeedState();
    void onRead3DMeasurementValues();
    void onReadTorvikData();
    void onReadPanPositionValue();
    void onReadPanPositionState();
    void onReadTiltPositionValue();
    void onReadTiltPositionState();
    void onReadExtTemperatureValue();
    void onReadCameraTemperatureValue();
    void onReadCameraTemperatureState();
    void onReadExtTemperatureState();
    void onReadPressureValue();
    void onReadPressureState();
    void onReadInclinationValue();
    void onReadInclinationState();
    void onReadLaserCalibrationValue(uchar which);
    void onReadSoftwareID();

signals:
    void commandReady(Velk::Pelagon::CommandMessage cmdmsg);

private:
    void respond(quint8 code, const QByteArray &payload);
    void respondValue(DataManager::Item item, float value);
    // The text in the current codec, whole characters only, in at most room bytes.
    QByteArray encodedWithin(const QString &text, int room) const;

    DataManager *m_dataManager;
    std::unique_ptr<ReadSources> m_sources;
};

} // namespace Velk::Pelagon
