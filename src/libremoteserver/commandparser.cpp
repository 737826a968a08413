#include "libremoteserver/commandparser.h"

namespace Velk::Pelagon {

CommandParser::CommandParser(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<CommandMessage>();
}

void CommandParser::onCommandMessageReceived(CommandMessage message)
{
    switch (message.grpId) {
    case 0:
        emit parsedExecuteCommand(message);
        break;
    case 1:
        emit parsedReadCommand(message);
        break;
    case 2:
        emit parsedWriteCommand(message);
        break;
    default:
        break;
    }
}

} // namespace Velk::Pelagon
