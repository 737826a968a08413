/*
 * Walks a frame as a state machine: start byte, code, class, two length bytes, payload, end byte.
 * The state, the half-built message and the low length byte are members, so feed() resumes
 * wherever the previous read stopped. Every way out of a frame, good or bad, goes through reset(),
 * which leaves the receiver idle.
 */
#include "libremoteserver/framereceiver.h"

namespace Velk::Pelagon {

FrameReceiver::Sink::~Sink() = default;

bool FrameReceiver::Sink::accepts(const CommandMessage &)
{
    return true;
}

bool FrameReceiver::abandon(Sink &sink)
{
    if (m_state == Idle)
        return false;
    reset();
    sink.sendNack();
    return true;
}

void FrameReceiver::reset()
{
    m_state = Idle;
    m_message = CommandMessage();
    m_lengthLow = 0;
}

void FrameReceiver::feed(const QByteArray &bytes, Sink &sink)
{
    for (int i = 0; i < bytes.size(); ++i) {
        const auto byte = quint8(bytes.at(i));
        switch (m_state) {
        case Idle:
            // Outside a frame, bytes below 0x20 other than the start byte vanish without an
            // answer.
            if (byte == quint8(Frame::Stx))
                m_state = WaitingForCode;
            else if (byte >= 0x20)
                sink.printableReceived(char(byte));
            break;
        case WaitingForCode:
            m_message.cmdId = byte;
            m_state = WaitingForClass;
            break;
        case WaitingForClass:
            if (byte > 2) {
                sink.sendNack();
                reset();
                return;
            }
            m_message.grpId = byte;
            m_state = WaitingForLengthLow;
            break;
        case WaitingForLengthLow:
            m_lengthLow = byte;
            m_state = WaitingForLengthHigh;
            break;
        case WaitingForLengthHigh:
            // The low byte comes first: 0x2C then 0x01 gives 44 + 256 = 300.
            m_message.length = quint16(m_lengthLow + 256 * byte);
            m_message.data.clear();
            m_message.data.reserve(m_message.length);
            m_state = m_message.length == 0 ? WaitingForEnd : CollectingPayload;
            break;
        case CollectingPayload: {
            // The payload is taken in blocks, so start and end values inside it are plain data.
            // With 10 bytes announced, 4 held and 3 left in this read, take is 3; i moves by 2 and
            // the loop adds the last step.
            const int missing = m_message.length - m_message.data.size();
            const int take = qMin(missing, bytes.size() - i);
            m_message.data.append(bytes.constData() + i, take);
            i += take - 1;
            if (m_message.data.size() == m_message.length)
                m_state = WaitingForEnd;
            break;
        }
        case WaitingForEnd: {
            if (byte != quint8(Frame::Etx)) {
                sink.sendNack();
                reset();
                return;
            }
            // Copied because reset() empties m_message; the receiver is already idle when the sink
            // gets the message.
            const CommandMessage message = m_message;
            reset();
            if (message.cmdId == 0)
                break;
            if (!sink.accepts(message)) {
                sink.sendNack();
                break;
            }
            // The whole dispatch, responses included, runs inside the call: the ACK goes
            // first on the wire.
            sink.sendAck();
            sink.messageReceived(message);
            break;
        }
        }
    }
}

} // namespace Velk::Pelagon
