// The remote controller's byte stream over its serial line or TCP: cut into frames, in pieces
// of any size. The first byte sets where the stream is split into reads.
#include "libremoteserver/framereceiver.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using Velk::Pelagon::CommandMessage;
using Velk::Pelagon::FrameReceiver;

namespace {

class Sink : public FrameReceiver::Sink
{
public:
    void sendAck() override { ++acks; }
    void sendNack() override { }
    void messageReceived(const CommandMessage &message) override
    {
        // A message follows its ACK, with the length its frame gave.
        if (acks-- <= 0 || message.length != message.data.size())
            std::abort();
    }
    void printableReceived(char) override { }
    bool accepts(const CommandMessage &message) override { return message.cmdId % 7 != 3; }
    int acks = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int piece = 1 + data[0] % 16;
    const QByteArray stream = Fuzz::bytes(data + 1, size - 1);
    FrameReceiver receiver;
    Sink sink;
    for (int at = 0; at < stream.size(); at += piece)
        receiver.feed(stream.mid(at, piece), sink);
    receiver.abandon(sink);
    return 0;
}
