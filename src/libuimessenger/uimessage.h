#pragma once

#include "libsharedbase/types/cerrorcode.h"
#include "libsharedbase/types/uimessagetypes.h"
#include "libuimessenger/libuimessenger_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QScopedPointer>
#include <QString>

namespace Tavrin::UiMessenger {

class UiMessageAction;
class UiMessagePrivate;

// One message to the operator: texts, level, standard buttons and custom actions. GUI thread
// only. A message with cppOwnership (the default) deletes itself once finished; without it the
// QML engine owns it once QML has seen it. Actions made in program code belong to the message,
// actions declared in QML to their QML document.
class LIBUIMESSENGER_EXPORT UiMessage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int deviceSerialNumber READ getDeviceSerialNumber WRITE setDeviceSerialNumber NOTIFY
                       deviceSerialNumberChanged)
    Q_PROPERTY(QString title READ getTitle WRITE setTitle)
    Q_PROPERTY(QString body READ getBody WRITE setBody)
    Q_PROPERTY(QQmlListProperty<Tavrin::UiMessenger::UiMessageAction> actions READ actionList NOTIFY
                       actionsChanged)
    Q_PROPERTY(int category READ getCategory WRITE setCategory)
    Q_PROPERTY(int level READ getLevelValue WRITE setLevelValue)
    Q_PROPERTY(uint deviceType READ getDeviceType WRITE setDeviceType)
    Q_PROPERTY(int result READ getResultValue WRITE setResultValue)
    Q_PROPERTY(uint errorCode READ getErrorCode WRITE setErrorCode)
    Q_PROPERTY(int msgButtons READ getMsgButtons WRITE setMsgButtons)
    Q_PROPERTY(bool cppOwnership READ cppOwnership WRITE setCppOwnership NOTIFY cppOwnershipChanged)

public:
    enum MsgButton {
        ButtonNoButtons = 0,
        ButtonOk = 1,
        ButtonCancle = 2,
        ButtonYes = 4,
        ButtonNo = 8,
        ButtonCustom = 16
    };
    Q_DECLARE_FLAGS(MsgButtons, MsgButton)
    Q_FLAG(MsgButtons)

    // No value of DeviceType: the message concerns no particular device.
    static constexpr uint NoDeviceType = 120;

    explicit UiMessage(QObject *parent = nullptr);
    // A copy has the source's parent, texts, level, category, device type, result, error code
    // and buttons, copies of its actions, a new id, serial number 0 and cppOwnership.
    UiMessage(const UiMessage &other);
    ~UiMessage() override;

    UiMessage &operator=(const UiMessage &) = delete;
    // Equal when everything but id and serial number is; actions compare as objects.
    bool operator==(const UiMessage &other) const;
    bool operator!=(const UiMessage &other) const;

    int getId() const;
    QString getTitle() const;
    void setTitle(const QString &title);
    QString getBody() const;
    void setBody(const QString &body);
    // Libraries number their own categories inside the external range, so any int passes.
    int getCategory() const;
    void setCategory(int category);
    Tavrin::Base::UiMessageTypes::MsgLevel getLevel() const;
    void setLevel(Tavrin::Base::UiMessageTypes::MsgLevel level);
    Tavrin::Base::ErrorCode getErrorCode() const;
    void setErrorCode(Tavrin::Base::ErrorCode errorCode);
    int getMsgButtons() const;
    void setMsgButtons(int buttons);
    uint getDeviceType() const;
    void setDeviceType(uint deviceType);
    Tavrin::Base::UiMessageTypes::MsgResult getResult() const;
    void setResult(Tavrin::Base::UiMessageTypes::MsgResult result);
    bool cppOwnership() const;
    void setCppOwnership(bool cppOwnership);
    int getDeviceSerialNumber() const;
    void setDeviceSerialNumber(int serialNumber);

    QList<UiMessageAction *> getActions() const;
    // Replaces the list; the actions of the old list stay alive.
    void setActions(const QList<UiMessageAction *> &actions);
    QQmlListProperty<UiMessageAction> actionList();

    // "0x" and eight upper-case hexadecimal digits.
    Q_INVOKABLE QString errorCodeHex() const;
    Q_INVOKABLE void onStandardButtonClicked(bool accepted);
    // Stores and announces the answer; a message with cppOwnership then deletes itself.
    Q_INVOKABLE void finish(Tavrin::Base::UiMessageTypes::MsgResult result);
    Q_INVOKABLE void finish(int result);

    // Messages made and destroyed in this process.
    static int createdCount();
    static int destroyedCount();

    int getLevelValue() const { return int(getLevel()); }
    void setLevelValue(int level) { setLevel(Tavrin::Base::UiMessageTypes::MsgLevel(level)); }
    int getResultValue() const { return int(getResult()); }
    void setResultValue(int result) { setResult(Tavrin::Base::UiMessageTypes::MsgResult(result)); }

signals:
    void finished(Tavrin::Base::UiMessageTypes::MsgResult result);
    void actionsChanged(QQmlListProperty<Tavrin::UiMessenger::UiMessageAction> actions);
    void standardButtonClickt(bool accepted);
    void cppOwnershipChanged(bool cppOwnership);
    void deviceSerialNumberChanged(int serialNr);

private:
    friend class UiMessagePrivate;
    QScopedPointer<UiMessagePrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(UiMessage::MsgButtons)

} // namespace Tavrin::UiMessenger
