/*
 * Finds the code in the read table and makes one call on the responder, which builds and sends the
 * answer itself. Value and state reads pass the table's item along, so a new item of that kind
 * needs no new case here; the remaining reads are picked by action. Only the line reads and the
 * laser calibration look at the payload.
 */
#include "libremoteserver/readcommandparser.h"

#include "libremoteserver/commandtable.h"
#include "libremoteserver/readcommandresponder.h"

#include <limits>

namespace Velk::Pelagon {

ReadCommandParser::ReadCommandParser(ReadCommandResponder *responder, QObject *parent)
    : QObject(parent), m_responder(responder)
{ }

// The high nibble is the tens digit: 0x12 0x34 gives 12, then 12 * 100 + 34 = 1234. One byte such
// as 0x1A turns the whole result into 0, not just its own two digits.
int ReadCommandParser::lineNumber(const QByteArray &payload)
{
    if (payload.isEmpty())
        return 0;
    // Wider than int, so the step before the range check cannot overflow: it reaches at most the
    // int maximum * 100 + 99.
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
    using CommandTable::Action;
    using CommandTable::Role;
    const CommandTable::Entry &entry = CommandTable::lookup(CommandTable::Read, message.cmdId);
    switch (entry.role) {
    case Role::ReadValue:
        m_responder->answerValue(entry.item);
        break;
    case Role::ReadState:
        m_responder->answerState(entry.item);
        break;
    case Role::Action:
        switch (entry.action) {
        case Action::ReadTextCodec:
            m_responder->onReadTextCodec();
            break;
        case Action::ReadStatusLineText:
            m_responder->onReadStatusLineText(lineNumber(message.data));
            break;
        case Action::ReadStatusLineState:
            m_responder->onReadStatusLineState(lineNumber(message.data));
            break;
        case Action::ReadLine:
            m_responder->onReadLine(lineNumber(message.data));
            break;
        case Action::Read3DValues:
            m_responder->onRead3DMeasurementValues();
            break;
        case Action::ReadHelicalScan:
            m_responder->onReadTorvikData();
            break;
        case Action::ReadLaserCalibration:
            // Without a payload the selector is 0, which the responder echoes with no value after
            // it.
            m_responder->onReadLaserCalibrationValue(
                    message.data.isEmpty() ? 0 : uchar(message.data.at(0)));
            break;
        case Action::ReadSoftwareId:
            m_responder->onReadSoftwareID();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace Velk::Pelagon
