#include "libdevicebus/bus/serialmsg.h"

#include <QMap>

namespace velk {
namespace devicelib {

namespace {
// Keyword to command, ordered bytewise; built when the library is loaded.
const QMap<QByteArray, SerialMsg::Command> keywords = {
        {"", SerialMsg::CMD_Empty},
        {"CAC", SerialMsg::CMD_CAC},
        {"VER", SerialMsg::CMD_GetVersion},
        {"HELP", SerialMsg::CMD_GetHelp},
        {"STARTCANRT", SerialMsg::CMD_StartCanRouting},
        {"STOPCANRT", SerialMsg::CMD_StopCanRouting},
        {"CLEARRTFILTER", SerialMsg::CMD_ClearRoutingFilter},
        {"BEX51", SerialMsg::CMD_GatewayInfo},
        {"FEN64", SerialMsg::CMD_GatewayInfo},
        {"FEN64_HD", SerialMsg::CMD_GatewayInfo},
        {"GAV33", SerialMsg::CMD_GatewayInfo},
        {"GAV51", SerialMsg::CMD_GatewayInfo},
        {"GAV51_HD", SerialMsg::CMD_GatewayInfo},
        {"ZUVERAVIVOD", SerialMsg::CMD_GatewayInfo},
        {"KRV1", SerialMsg::CMD_GatewayInfo},
        {"NEVQ", SerialMsg::CMD_GatewayInfo},
        {"NEVQ-Ex1", SerialMsg::CMD_GatewayInfo},
        {"NEVQ-Ex2", SerialMsg::CMD_GatewayInfo},
        {"QETESTBOX", SerialMsg::CMD_GatewayInfo},
        {"SQ18N", SerialMsg::CMD_GatewayInfo},
        {"RIDurarira_VO", SerialMsg::CMD_GatewayInfo},
        {"WDANALYZER", SerialMsg::CMD_GatewayInfo},
};

QList<QByteArray> canFields(const QByteArray &text)
{
    QByteArray body = text;
    body.replace("CAC", "");
    return body.trimmed().split(';');
}
} // namespace

SerialMsg::SerialMsg(QObject *parent) : QObject(parent) { }

SerialMsg::SerialMsg(Command command, QObject *parent) : QObject(parent), m_command(command)
{
    for (auto it = keywords.cbegin(); it != keywords.cend(); ++it) {
        if (it.value() == command) {
            m_text = it.key();
            break;
        }
    }
}

SerialMsg::SerialMsg(const QByteArray &line, QObject *parent) : QObject(parent), m_text(line)
{
    const QByteArray first = line.split(' ').first().trimmed();
    m_command = keywords.value(first, CMD_Empty);
}

int SerialMsg::keywordCount()
{
    return keywords.size();
}

QSharedPointer<SerialMsg> SerialMsg::fromCanMsg(const CanMsgSPtr &msg)
{
    QSharedPointer<SerialMsg> line(new SerialMsg(CMD_CAC));
    if (!msg)
        return line;
    QByteArray text = "CAC ";
    text += QByteArray::number(int(msg->getId()));
    text += ';';
    text += QByteArray::number(msg->getLength());
    for (int i = 0; i < msg->getLength(); ++i) {
        text += ';';
        text += QByteArray::number(uint(msg->getData<unsigned char>(i)));
    }
    line->m_text = text;
    return line;
}

CanMsgSPtr SerialMsg::toCanMsg() const
{
    CanMsgSPtr msg(new CanMsg(nullptr));
    const QList<QByteArray> fields = canFields(m_text);
    if (!fields.isEmpty())
        msg->setId(CanId::MsgId(fields.at(0).toInt()));
    if (fields.size() >= 2) {
        const int count = fields.at(1).toInt();
        // In 64 bits: a count near the top of int must not wrap into a match.
        if (count > 0 && qint64(fields.size()) == qint64(count) + 2) {
            for (int i = 0; i < count && i < CanMsg::DataSize; ++i)
                msg->setData<unsigned char>(i, uchar(fields.at(2 + i).toInt() & 0xFF));
        }
    }
    return msg;
}

bool SerialMsg::isWellFormedCanLine() const
{
    if (m_command != CMD_CAC)
        return false;
    const QList<QByteArray> fields = canFields(m_text);
    if (fields.size() < 2)
        return false;
    bool ok = false;
    const qint64 id = fields.at(0).toLongLong(&ok);
    if (!ok || id <= 0 || id > 0x1FFFFFFF)
        return false;
    const int count = fields.at(1).toInt(&ok);
    if (!ok || count < 0 || count > CanMsg::DataSize || fields.size() != count + 2)
        return false;
    for (int i = 0; i < count; ++i) {
        const int value = fields.at(2 + i).toInt(&ok);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}

} // namespace devicelib
} // namespace velk
