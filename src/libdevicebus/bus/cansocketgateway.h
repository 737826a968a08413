#pragma once

#include "libdevicebus/bus/cangateway.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QString>

#include <atomic>
#include <functional>

class QSocketNotifier;

namespace velk {
namespace devicelib {

// The CAN transport over a Linux raw CAN socket bound to a network interface ("can1").
// Lives in the gateway thread; sendMessage (a single write) and isConnected may be called from
// any thread.
class LIBDEVICEBUS_EXPORT CanSocketGateway : public CanGateway
{
    Q_OBJECT
    Q_PROPERTY(QString portname READ getPortname WRITE setPortname)
public:
    // Makes the bound, configured socket for an interface name; returns a descriptor or -1.
    typedef std::function<int(const QString &)> SocketOpener;

    explicit CanSocketGateway(QObject *parent = nullptr);
    ~CanSocketGateway() override;

    bool isConnected() override;
    QString getPortname() const { return m_portname; }

    // Replaces the opening of real CAN sockets process-wide (machines without CAN, tests);
    // an empty opener restores it.
    static void setSocketOpener(const SocketOpener &opener);

public slots:
    void open(const QString &portname);
    void receiveMessage(int sock);
    void handleCanError(int sock);
    void setPortname(const QString &portname);
    void sendMessage(velk::devicelib::CanMsgSPtr msg) override;
    void open() override;
    void close() override;

private:
    static constexpr int RecordsPerTurn = 64;

    // Reads one record; false when there was none to read.
    bool readRecord(int sock);
    int openCanSocket();
    void releaseNotifiers();

    QString m_portname;
    std::atomic<int> m_socket{-1};
    std::atomic<bool> m_closed{false}; // closed, its number held by a stand-in
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_exceptionNotifier = nullptr;
};

} // namespace devicelib
} // namespace velk
