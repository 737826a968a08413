#pragma once

#include "libdevicebus/bus/canmsg.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>

namespace velk {
namespace devicelib {

// One line of the serial CAN gateway's text protocol and its conversion to and from a frame.
// Made on one thread and not shared.
class LIBDEVICEBUS_EXPORT SerialMsg : public QObject
{
    Q_OBJECT
public:
    enum Command {
        CMD_Empty = 0,
        CMD_CAC = 1,
        CMD_GetVersion = 2,
        CMD_GetHelp = 3,
        CMD_StartCanRouting = 4,
        CMD_StopCanRouting = 5,
        CMD_ClearRoutingFilter = 6,
        CMD_GatewayInfo = 7
    };
    Q_ENUM(Command)

    explicit SerialMsg(QObject *parent = nullptr);
    explicit SerialMsg(Command command, QObject *parent = nullptr);
    explicit SerialMsg(const QByteArray &line, QObject *parent = nullptr);

    Command getCommand() const { return m_command; }
    QByteArray getText() const { return m_text; }

    static QSharedPointer<SerialMsg> fromCanMsg(const CanMsgSPtr &msg);
    CanMsgSPtr toCanMsg() const;

    // Whether the text is a complete frame line: a 29-bit identifier other than 0, a count of
    // 0 to 8 and exactly that many byte fields of 0 to 255. toCanMsg accepts more than this.
    bool isWellFormedCanLine() const;

    // Number of entries of the keyword table.
    static int keywordCount();

private:
    Command m_command = CMD_Empty;
    QByteArray m_text;
};

} // namespace devicelib
} // namespace velk
