#pragma once

#include "libsharedbase/types/uimessagetypes.h"
#include "libuimessenger/libuimessenger_export.h"

#include <QObject>
#include <QString>

namespace Tavrin::UiMessenger {

class UiMessagePrivate;

// One message to the operator. Lives in the GUI thread; the messenger owns it once sent.
class LIBUIMESSENGER_EXPORT UiMessage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString body READ body CONSTANT)
    Q_PROPERTY(int level READ levelValue CONSTANT)
    Q_PROPERTY(int category READ categoryValue CONSTANT)
    Q_PROPERTY(int msgButtons READ msgButtonsValue CONSTANT)
    Q_PROPERTY(unsigned int errorCode READ errorCode CONSTANT)
    Q_PROPERTY(int deviceSerialNumber READ deviceSerialNumber CONSTANT)

public:
    enum MsgButton {
        ButtonNoButtons = 0,
        ButtonOk = 1,
        ButtonCancle = 2,
        ButtonYes = 4,
        ButtonNo = 8,
        ButtonCustom = 16
    };
    Q_ENUM(MsgButton)

    explicit UiMessage(QObject *parent = nullptr);
    ~UiMessage() override;

    QString title() const;
    void setTitle(const QString &title);
    QString body() const;
    void setBody(const QString &body);
    Tavrin::Base::UiMessageTypes::MsgLevel level() const;
    void setLevel(Tavrin::Base::UiMessageTypes::MsgLevel level);
    // Libraries number their own categories inside the external range, so any int passes.
    int categoryValue() const;
    void setCategory(int category);
    void setCategory(Tavrin::Base::UiMessageTypes::MsgCategory category);
    int msgButtonsValue() const;
    void setMsgButtons(const MsgButton &buttons);
    void setMsgButtons(int buttons);
    unsigned int errorCode() const;
    void setErrorCode(const unsigned int &errorCode);
    int deviceSerialNumber() const;
    void setDeviceSerialNumber(int serialNumber);

    int levelValue() const { return int(level()); }

    // The operator's answer: emits finished once; later answers are ignored.
    Q_INVOKABLE void answer(int result);
    bool isFinished() const;

signals:
    void finished(Tavrin::Base::UiMessageTypes::MsgResult result);

private:
    QScopedPointer<UiMessagePrivate> d;
};

} // namespace Tavrin::UiMessenger
