#pragma once

#include "libremoteserver/commandmessage.h"
#include "libremoteserver/libremoteserver_export.h"

#include <functional>

namespace Velk::Pelagon {

// Whether a well-formed message may be dispatched; a refused one is answered with NACK.
using MessageCheck = std::function<bool(const CommandMessage &)>;

// Cuts a byte stream into frames, keeping its state between pieces, so that a frame may arrive
// in any number of reads. What it finds goes to the sink in stream order: ACK and then the
// message for each good frame, NACK for a bad one (the rest of that read is dropped) and for a
// good one the sink refuses (the read goes on), printable bytes outside frames. Frames with
// command code 0 are dropped silently. One per transport; the transport's thread.
class LIBREMOTESERVER_EXPORT FrameReceiver
{
public:
    class Sink
    {
    public:
        virtual ~Sink();
        virtual void sendAck() = 0;
        virtual void sendNack() = 0;
        virtual void messageReceived(const CommandMessage &message) = 0;
        virtual void printableReceived(char printable) = 0;
        // False: answered with NACK and not handed on.
        virtual bool accepts(const CommandMessage &message);
    };

    enum State {
        Idle = 0,
        WaitingForCode = 1,
        WaitingForClass = 2,
        WaitingForLengthLow = 3,
        WaitingForLengthHigh = 4,
        CollectingPayload = 5,
        WaitingForEnd = 6,
    };

    void feed(const QByteArray &bytes, Sink &sink);
    // Forgets a half received frame (a new peer or a reopened port starts afresh).
    void reset();
    // Drops a half received frame with a NACK (a line that fell silent); false when idle.
    bool abandon(Sink &sink);
    State state() const { return m_state; }

private:
    State m_state = Idle;
    CommandMessage m_message;
    int m_lengthLow = 0;
};

} // namespace Velk::Pelagon
