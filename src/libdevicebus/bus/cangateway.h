#pragma once

#include "libdevicebus/bus/canmsg.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QObject>

namespace velk {
namespace devicelib {

// Abstract CAN transport. Lives in the registry's gateway thread; isConnected and sendMessage
// are called from other threads, so implementations keep both safe for that.
class LIBDEVICEBUS_EXPORT CanGateway : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)
public:
    explicit CanGateway(QObject *parent = nullptr);

    virtual bool isConnected() = 0;
    bool printMsgs() const { return m_printMsgs; }

public slots:
    virtual void sendMessage(velk::devicelib::CanMsgSPtr msg) = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    void enablePrintMsgs(bool enable);
    void enablePrintMsgs();

signals:
    void messageReceived(velk::devicelib::CanMsgSPtr msg);
    void opened();
    void closed();
    void connectedChanged();
    void error(QString msg);

private:
    bool m_printMsgs = true;
};

} // namespace devicelib
} // namespace velk
