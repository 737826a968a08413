#include "libremoteserver/readcommandparser.h"

#include "libremoteserver/readcommandresponder.h"

#include <limits>

namespace Velk::Pelagon {

namespace {

using R = ReadCommandResponder;

struct ReadCommand
{
    quint8 code;
    void (R::*answer)();
};

const ReadCommand readCommands[] = {
        {0x01, &R::onReadTextCodec},
        {0x30, &R::onReadMeterCounter1Value},
        {0x31, &R::onReadMeterCounter1State},
        {0x36, &R::onReadMeterCounter2Value},
        {0x37, &R::onReadMeterCounter2State},
        {0x3B, &R::onReadMeterCounter3Value},
        {0x3C, &R::onReadMeterCounter3State},
        {0x40, &R::onReadDateValue},
        {0x41, &R::onReadDateState},
        {0x50, &R::onReadTimeValue},
        {0x51, &R::onReadTimeState},
        {0x70, &R::onReadVideoCounterValue},
        {0x71, &R::onReadVideoCounterState},
        {0xC0, &R::onReadCrawlerTemperatureValue},
        {0xC1, &R::onReadCrawlerTemperatureState},
        {0xC2, &R::onReadCrawlerPressureValue},
        {0xC3, &R::onReadCrawlerPressureState},
        {0xC4, &R::onReadCrawlerRollValue},
        {0xC5, &R::onReadCrawlerRollState},
        {0xC6, &R::onReadCableSpeedValue},
        {0xC7, &R::onReadCableSpeedState},
        {0xD4, &R::onRead3DMeasurementValues},
        {0xE2, &R::onReadTorvikData},
        {0xF0, &R::onReadPanPositionValue},
        {0xF1, &R::onReadPanPositionState},
        {0xF3, &R::onReadTiltPositionValue},
        {0xF4, &R::onReadTiltPositionState},
        {0xF5, &R::onReadExtTemperatureValue},
        {0xF6, &R::onReadCameraTemperatureValue},
        {0xF7, &R::onReadCameraTemperatureState},
        {0xF8, &R::onReadExtTemperatureState},
        {0xF9, &R::onReadPressureValue},
        {0xFA, &R::onReadPressureState},
        {0xFB, &R::onReadInclinationValue},
        {0xFC, &R::onReadInclinationState},
        {0xFF, &R::onReadSoftwareID},
};

struct LineCommand
{
    quint8 code;
    void (R::*answer)(int);
};

const LineCommand lineCommands[] = {
        {0x90, &R::onReadStatusLineText},
        {0x92, &R::onReadStatusLineState},
        {0x98, &R::onReadLine},
};

} // namespace

ReadCommandParser::ReadCommandParser(ReadCommandResponder *responder, QObject *parent)
    : QObject(parent), m_responder(responder)
{ }

int ReadCommandParser::lineNumber(const QByteArray &payload)
{
    if (payload.isEmpty())
        return 0;
    qint64 number = 0;
    for (const char byte : payload) {
        const int high = quint8(byte) >> 4;
        const int low = quint8(byte) & 0x0F;
        if (high > 9 || low > 9)
            return 0;
        number = number * 100 + high * 10 + low;
        // A number too large for an int is no line number at all.
        if (number > std::numeric_limits<int>::max())
            return 0;
    }
    return int(number);
}

void ReadCommandParser::parseCommandMessage(CommandMessage message)
{
    const quint8 code = message.cmdId;
    for (const ReadCommand &command : readCommands) {
        if (command.code == code) {
            (m_responder->*command.answer)();
            return;
        }
    }
    for (const LineCommand &command : lineCommands) {
        if (command.code == code) {
            (m_responder->*command.answer)(lineNumber(message.data));
            return;
        }
    }
    if (code == 0xFD)
        m_responder->onReadLaserCalibrationValue(
                message.data.isEmpty() ? 0 : uchar(message.data.at(0)));
}

} // namespace Velk::Pelagon
