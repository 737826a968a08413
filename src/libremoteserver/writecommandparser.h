#pragma once

#include "libremoteserver/commandmessage.h"
#include "libremoteserver/commandtable.h"
#include "libremoteserver/datamanager.h"
#include "libremoteserver/libremoteserver_export.h"

#include <QDate>
#include <QObject>
#include <QTime>

namespace Velk::Pelagon {

// Write commands: decodes each payload and sets the data manager or announces the value
// (clock, distance counters, video counter, texts to place, remote 3D measurement). Single-byte
// fields past the end of a payload read as 0; a command whose multi-byte number does not fit in
// its payload is ignored. Distances and 3D values that are not finite and dates outside
// MinYear to MaxYear are refused (the transports answer them with NACK). No response; GUI
// thread.
class LIBREMOTESERVER_EXPORT WriteCommandParser : public QObject
{
    Q_OBJECT

public:
    static constexpr int MinYear = 2000;
    static constexpr int MaxYear = 2100;

    WriteCommandParser(DataManager *dataManager, QObject *parent = nullptr);

    // Why no sound controller sends this message (a number that is not finite, a date outside
    // MinYear to MaxYear); empty when it may be dispatched.
    static QString refusal(const CommandMessage &message);

    // The protocol's 16 colours by index (0 transparent).
    static QColor paletteColor(int index);
    // Text colour from the high nibble of the colour byte, background from the low one.
    static ColorPair colorPair(quint8 colorByte);

public slots:
    void parseCommandMessage(Velk::Pelagon::CommandMessage message);

signals:
    void writeDateValue(QDate date);
    void writeTimeValue(QTime time);
    void writeLine(int line, QString text);
    void writeTextOnCursorPosition(QString text);
    void setDistanceCounterSection(float distance);
    void setDistanceCounterTotal(float distance);
    void setDistanceCounterSat(float distance);
    void writeVideoCounter(int hours, int minutes, int seconds);
    void writeMeasurement3DPosition(double x, double y, double z);
    void writeMeasurement3DOrientation(float xyangle, float zangle);

private:
    void writeValue(DataManager::Item item, quint8 code, const QByteArray &payload);
    void runAction(CommandTable::Action action, const QByteArray &payload);
    QString decodedText(const QByteArray &bytes) const;

    DataManager *m_dataManager;
};

} // namespace Velk::Pelagon
