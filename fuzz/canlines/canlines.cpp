// Lines of the CAN gateway on its serial line: every line goes through the gateway as it
// arrives, and the parser's frame back through the text form.
#include "libdevicebus/bus/canmsg.h"
#include "libdevicebus/bus/canserialgateway.h"
#include "libdevicebus/bus/serialmsg.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using namespace velk::devicelib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    CanSerialGateway gateway;
    QObject::connect(&gateway, &CanGateway::messageReceived, [](CanMsgSPtr message) {
        const int id = message->getId();
        if (id <= 0 || id > 0x1FFFFFFF || message->getLength() > 8)
            std::abort();
    });
    gateway.receiveMessage(input);
    for (const QByteArray &line : input.split('\n')) {
        SerialMsg message(line);
        const CanMsgSPtr frame = message.toCanMsg();
        if (!frame || frame->getLength() < 0 || frame->getLength() > 8)
            std::abort();
        if (message.isWellFormedCanLine()) {
            const SerialMsg again(SerialMsg::fromCanMsg(frame)->getText());
            if (!again.isWellFormedCanLine() || again.toCanMsg()->getId() != frame->getId())
                std::abort();
        }
    }
    return 0;
}
