// The remote controller's byte stream over its serial line or TCP: cut into frames, in pieces
// of any size, and each message handed on as the runner does, to the command parser and from
// there to the execute and write parsers over the overlay's data store (the read parser's
// answers need the devices and are left out). The first byte sets the size of the reads.
#include "libremoteserver/commandparser.h"
#include "libremoteserver/datamanager.h"
#include "libremoteserver/executecommandparser.h"
#include "libremoteserver/framereceiver.h"
#include "libremoteserver/writecommandparser.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using namespace Velk::Pelagon;

namespace {

class Sink : public FrameReceiver::Sink
{
public:
    explicit Sink(CommandParser &parser) : parser(parser) { }
    void sendAck() override { ++acks; }
    void sendNack() override { }
    void messageReceived(const CommandMessage &message) override
    {
        // A message follows its ACK, with the length its frame gave.
        if (acks-- <= 0 || message.length != message.data.size())
            std::abort();
        parser.onCommandMessageReceived(message);
    }
    void printableReceived(char) override { }
    bool accepts(const CommandMessage &message) override { return message.cmdId % 7 != 3; }
    CommandParser &parser;
    int acks = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int piece = 1 + data[0] % 16;
    const QByteArray stream = Fuzz::bytes(data + 1, size - 1);
    DataManager store;
    CommandParser parser;
    ExecuteCommandParser execute(&store);
    WriteCommandParser write(&store);
    QObject::connect(&parser, &CommandParser::parsedExecuteCommand, &execute,
                     &ExecuteCommandParser::parseCommandMessage);
    QObject::connect(&parser, &CommandParser::parsedWriteCommand, &write,
                     &WriteCommandParser::parseCommandMessage);
    FrameReceiver receiver;
    Sink sink(parser);
    for (int at = 0; at < stream.size(); at += piece)
        receiver.feed(stream.mid(at, piece), sink);
    receiver.abandon(sink);
    return 0;
}
