#pragma once

#include "libremoteserver/commandmessage.h"
#include "libremoteserver/libremoteserver_export.h"

#include <QObject>

namespace Velk::Pelagon {

// Hands each accepted frame to the parser of its class: execute 0, read 1, write 2; other
// classes are ignored. GUI thread, inside the transport's emission.
class LIBREMOTESERVER_EXPORT CommandParser : public QObject
{
    Q_OBJECT

public:
    explicit CommandParser(QObject *parent = nullptr);

public slots:
    void onCommandMessageReceived(Velk::Pelagon::CommandMessage message);

signals:
    void parsedExecuteCommand(Velk::Pelagon::CommandMessage cmdmsg);
    void parsedReadCommand(Velk::Pelagon::CommandMessage cmdmsg);
    void parsedWriteCommand(Velk::Pelagon::CommandMessage cmdmsg);
};

} // namespace Velk::Pelagon
