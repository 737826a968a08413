#include "libuimessenger/uimessage.h"

#include "libuimessenger/uimessageaction.h"

#include <QMutex>
#include <QPointer>
#include <QQmlEngine>
#include <QVector>

namespace Tavrin::UiMessenger {

using Tavrin::Base::UiMessageTypes;

namespace {

// Actions declared in a QML document (or made by its JavaScript) belong to that document.
bool madeByQml(const QObject *object)
{
    return QQmlEngine::contextForObject(object) != nullptr;
}

} // namespace

class UiMessagePrivate
{
public:
    static void append(QQmlListProperty<UiMessageAction> *list, UiMessageAction *action);
    static int count(QQmlListProperty<UiMessageAction> *list);
    static UiMessageAction *at(QQmlListProperty<UiMessageAction> *list, int index);
    static void clear(QQmlListProperty<UiMessageAction> *list);

    void prune() { m_actions.removeAll(QPointer<UiMessageAction>()); }

    // Every message, copies too, takes the next creation count as its id.
    static QMutex m_countMutexObject;
    static int m_countAddObject;
    static int m_countDelObject;

    int m_id = 0;
    int m_deviceSerialNumber = 0;
    QString m_title;
    QString m_body;
    // Weak: an action deleted elsewhere (its QML document gone) simply leaves the list.
    QVector<QPointer<UiMessageAction>> m_actions;
    int m_category = UiMessageTypes::General;
    UiMessageTypes::MsgLevel m_level = UiMessageTypes::Info;
    uint m_deviceType = UiMessage::NoDeviceType;
    UiMessageTypes::MsgResult m_result = UiMessageTypes::NoResult;
    Tavrin::Base::ErrorCode m_errorCode = 0;
    int m_buttons = UiMessage::ButtonNoButtons;
    bool m_cppOwnership = true;
};

QMutex UiMessagePrivate::m_countMutexObject;
int UiMessagePrivate::m_countAddObject = 0;
int UiMessagePrivate::m_countDelObject = 0;

void UiMessagePrivate::append(QQmlListProperty<UiMessageAction> *list, UiMessageAction *action)
{
    if (!action)
        return;
    auto *message = static_cast<UiMessage *>(list->object);
    message->d->m_actions.append(action);
    emit message->actionsChanged(message->actionList());
}

int UiMessagePrivate::count(QQmlListProperty<UiMessageAction> *list)
{
    auto *message = static_cast<UiMessage *>(list->object);
    message->d->prune();
    return message->d->m_actions.size();
}

UiMessageAction *UiMessagePrivate::at(QQmlListProperty<UiMessageAction> *list, int index)
{
    auto *message = static_cast<UiMessage *>(list->object);
    message->d->prune();
    return index >= 0 && index < message->d->m_actions.size() ? message->d->m_actions.at(index)
                                                              : nullptr;
}

void UiMessagePrivate::clear(QQmlListProperty<UiMessageAction> *list)
{
    auto *message = static_cast<UiMessage *>(list->object);
    message->d->m_actions.clear();
    emit message->actionsChanged(message->actionList());
}

UiMessage::UiMessage(QObject *parent) : QObject(parent), d(new UiMessagePrivate)
{
    // The answer may cross queued connections.
    static const int resultType =
            qRegisterMetaType<UiMessageTypes::MsgResult>("Tavrin::Base::UiMessageTypes::MsgResult");
    Q_UNUSED(resultType)
    QMutexLocker lock(&UiMessagePrivate::m_countMutexObject);
    d->m_id = ++UiMessagePrivate::m_countAddObject;
}

UiMessage::UiMessage(const UiMessage &other) : UiMessage(other.parent())
{
    d->m_title = other.d->m_title;
    d->m_body = other.d->m_body;
    d->m_category = other.d->m_category;
    d->m_level = other.d->m_level;
    d->m_deviceType = other.d->m_deviceType;
    d->m_result = other.d->m_result;
    d->m_errorCode = other.d->m_errorCode;
    d->m_buttons = other.d->m_buttons;
    for (const QPointer<UiMessageAction> &action : other.d->m_actions) {
        if (action)
            d->m_actions.append(new UiMessageAction(*action));
    }
}

UiMessage::~UiMessage()
{
    for (const QPointer<UiMessageAction> &action : qAsConst(d->m_actions)) {
        if (action && !madeByQml(action))
            delete action.data();
    }
    QMutexLocker lock(&UiMessagePrivate::m_countMutexObject);
    ++UiMessagePrivate::m_countDelObject;
}

bool UiMessage::operator==(const UiMessage &other) const
{
    return d->m_title == other.d->m_title && d->m_body == other.d->m_body
           && getActions() == other.getActions() && d->m_category == other.d->m_category
           && d->m_level == other.d->m_level && d->m_deviceType == other.d->m_deviceType
           && d->m_result == other.d->m_result && d->m_errorCode == other.d->m_errorCode
           && d->m_buttons == other.d->m_buttons && d->m_cppOwnership == other.d->m_cppOwnership;
}

bool UiMessage::operator!=(const UiMessage &other) const
{
    return !(*this == other);
}

int UiMessage::getId() const
{
    return d->m_id;
}

QString UiMessage::getTitle() const
{
    return d->m_title;
}

void UiMessage::setTitle(const QString &title)
{
    d->m_title = title;
}

QString UiMessage::getBody() const
{
    return d->m_body;
}

void UiMessage::setBody(const QString &body)
{
    d->m_body = body;
}

int UiMessage::getCategory() const
{
    return d->m_category;
}

void UiMessage::setCategory(int category)
{
    d->m_category = category;
}

UiMessageTypes::MsgLevel UiMessage::getLevel() const
{
    return d->m_level;
}

void UiMessage::setLevel(UiMessageTypes::MsgLevel level)
{
    d->m_level = level;
}

Tavrin::Base::ErrorCode UiMessage::getErrorCode() const
{
    return d->m_errorCode;
}

void UiMessage::setErrorCode(Tavrin::Base::ErrorCode errorCode)
{
    d->m_errorCode = errorCode;
}

int UiMessage::getMsgButtons() const
{
    return d->m_buttons;
}

void UiMessage::setMsgButtons(int buttons)
{
    d->m_buttons = buttons;
}

uint UiMessage::getDeviceType() const
{
    return d->m_deviceType;
}

void UiMessage::setDeviceType(uint deviceType)
{
    d->m_deviceType = deviceType;
}

UiMessageTypes::MsgResult UiMessage::getResult() const
{
    return d->m_result;
}

void UiMessage::setResult(UiMessageTypes::MsgResult result)
{
    d->m_result = result;
}

bool UiMessage::cppOwnership() const
{
    return d->m_cppOwnership;
}

void UiMessage::setCppOwnership(bool cppOwnership)
{
    // The engine's view follows the flag, so that QML never collects a message that is to
    // delete itself, nor one that program code still holds.
    QQmlEngine::setObjectOwnership(this, cppOwnership ? QQmlEngine::CppOwnership
                                                      : QQmlEngine::JavaScriptOwnership);
    if (d->m_cppOwnership == cppOwnership)
        return;
    d->m_cppOwnership = cppOwnership;
    emit cppOwnershipChanged(cppOwnership);
}

int UiMessage::getDeviceSerialNumber() const
{
    return d->m_deviceSerialNumber;
}

void UiMessage::setDeviceSerialNumber(int serialNumber)
{
    if (d->m_deviceSerialNumber == serialNumber)
        return;
    d->m_deviceSerialNumber = serialNumber;
    emit deviceSerialNumberChanged(serialNumber);
}

QList<UiMessageAction *> UiMessage::getActions() const
{
    QList<UiMessageAction *> actions;
    for (const QPointer<UiMessageAction> &action : d->m_actions) {
        if (action)
            actions.append(action);
    }
    return actions;
}

void UiMessage::setActions(const QList<UiMessageAction *> &actions)
{
    d->m_actions.clear();
    for (UiMessageAction *action : actions) {
        if (action)
            d->m_actions.append(action);
    }
    emit actionsChanged(actionList());
}

QQmlListProperty<UiMessageAction> UiMessage::actionList()
{
    return QQmlListProperty<UiMessageAction>(this, nullptr, &UiMessagePrivate::append,
                                             &UiMessagePrivate::count, &UiMessagePrivate::at,
                                             &UiMessagePrivate::clear);
}

QString UiMessage::errorCodeHex() const
{
    return QLatin1String("0x")
           + QString::number(d->m_errorCode, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

void UiMessage::onStandardButtonClicked(bool accepted)
{
    emit standardButtonClickt(accepted);
}

void UiMessage::finish(UiMessageTypes::MsgResult result)
{
    d->m_result = result;
    emit finished(result);
    if (d->m_cppOwnership)
        deleteLater();
}

void UiMessage::finish(int result)
{
    finish(UiMessageTypes::MsgResult(result));
}

int UiMessage::createdCount()
{
    QMutexLocker lock(&UiMessagePrivate::m_countMutexObject);
    return UiMessagePrivate::m_countAddObject;
}

int UiMessage::destroyedCount()
{
    QMutexLocker lock(&UiMessagePrivate::m_countMutexObject);
    return UiMessagePrivate::m_countDelObject;
}

} // namespace Tavrin::UiMessenger
