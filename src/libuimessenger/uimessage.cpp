#include "libuimessenger/uimessage.h"

namespace Tavrin::UiMessenger {

using Tavrin::Base::UiMessageTypes;

class UiMessagePrivate
{
public:
    QString m_title;
    QString m_body;
    UiMessageTypes::MsgLevel m_level = UiMessageTypes::Info;
    int m_category = UiMessageTypes::General;
    int m_buttons = UiMessage::ButtonNoButtons;
    unsigned int m_errorCode = 0;
    int m_deviceSerialNumber = 0;
    bool m_finished = false;
};

UiMessage::UiMessage(QObject *parent) : QObject(parent), d(new UiMessagePrivate)
{
    // The answer may cross queued connections.
    static const int resultType =
            qRegisterMetaType<UiMessageTypes::MsgResult>("Tavrin::Base::UiMessageTypes::MsgResult");
    Q_UNUSED(resultType)
}

UiMessage::~UiMessage() = default;

QString UiMessage::title() const
{
    return d->m_title;
}

void UiMessage::setTitle(const QString &title)
{
    d->m_title = title;
}

QString UiMessage::body() const
{
    return d->m_body;
}

void UiMessage::setBody(const QString &body)
{
    d->m_body = body;
}

UiMessageTypes::MsgLevel UiMessage::level() const
{
    return d->m_level;
}

void UiMessage::setLevel(UiMessageTypes::MsgLevel level)
{
    d->m_level = level;
}

int UiMessage::categoryValue() const
{
    return d->m_category;
}

void UiMessage::setCategory(int category)
{
    d->m_category = category;
}

void UiMessage::setCategory(UiMessageTypes::MsgCategory category)
{
    d->m_category = int(category);
}

int UiMessage::msgButtonsValue() const
{
    return d->m_buttons;
}

void UiMessage::setMsgButtons(const MsgButton &buttons)
{
    d->m_buttons = int(buttons);
}

void UiMessage::setMsgButtons(int buttons)
{
    d->m_buttons = buttons;
}

unsigned int UiMessage::errorCode() const
{
    return d->m_errorCode;
}

void UiMessage::setErrorCode(const unsigned int &errorCode)
{
    d->m_errorCode = errorCode;
}

int UiMessage::deviceSerialNumber() const
{
    return d->m_deviceSerialNumber;
}

void UiMessage::setDeviceSerialNumber(int serialNumber)
{
    d->m_deviceSerialNumber = serialNumber;
}

void UiMessage::answer(int result)
{
    if (d->m_finished)
        return;
    d->m_finished = true;
    emit finished(UiMessageTypes::MsgResult(result));
}

bool UiMessage::isFinished() const
{
    return d->m_finished;
}

} // namespace Tavrin::UiMessenger
