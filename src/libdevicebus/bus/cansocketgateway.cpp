#include "libdevicebus/bus/cansocketgateway.h"

#include "libdevicebus/bus/devicebuslog.h"

#include <QMutex>
#include <QSocketNotifier>

#include <linux/can.h>
#include <linux/can/raw.h>
#include <net/if.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace velk {
namespace devicelib {

namespace {
QMutex openerMutex;
CanSocketGateway::SocketOpener &opener()
{
    static CanSocketGateway::SocketOpener instance;
    return instance;
}

// An empty record is not the end of the stream; a hang-up is.
bool peerGone(int sock)
{
    pollfd p{sock, POLLIN | POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLRDHUP));
}
} // namespace

CanSocketGateway::CanSocketGateway(QObject *parent) : CanGateway(parent) { }

CanSocketGateway::~CanSocketGateway()
{
    releaseNotifiers();
    const int fd = m_socket.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}

void CanSocketGateway::setSocketOpener(const SocketOpener &socketOpener)
{
    QMutexLocker lock(&openerMutex);
    opener() = socketOpener;
}

bool CanSocketGateway::isConnected()
{
    return m_socket > 0;
}

void CanSocketGateway::setPortname(const QString &portname)
{
    m_portname = portname;
}

void CanSocketGateway::open(const QString &portname)
{
    setPortname(portname);
    open();
}

int CanSocketGateway::openCanSocket()
{
    const int fd = ::socket(PF_CAN, SOCK_RAW, CAN_RAW);
    if (fd < 0)
        return -1;
    const QByteArray name = m_portname.toLatin1();
    ifreq request;
    std::memset(&request, 0, sizeof(request));
    bool ok = name.size() < int(sizeof(request.ifr_name));
    if (ok) {
        std::memcpy(request.ifr_name, name.constData(), size_t(name.size()));
        ok = ::ioctl(fd, SIOCGIFINDEX, &request) == 0;
    }
    if (ok) {
        sockaddr_can address;
        std::memset(&address, 0, sizeof(address));
        address.can_family = AF_CAN;
        address.can_ifindex = request.ifr_ifindex;
        ok = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    }
    if (ok) {
        const int loopback = 1;
        const int timestamps = 16;
        // Inverted filter: every frame whose identifier is not 0.
        can_filter filter;
        filter.can_id = CAN_RTR_FLAG | CAN_INV_FILTER;
        filter.can_mask = CAN_EFF_MASK;
        ok = ::setsockopt(fd, SOL_CAN_RAW, CAN_RAW_LOOPBACK, &loopback, sizeof(loopback)) == 0
             && ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMP, &timestamps, sizeof(timestamps)) == 0
             && ::setsockopt(fd, SOL_CAN_RAW, CAN_RAW_FILTER, &filter, sizeof(filter)) == 0;
    }
    if (!ok) {
        ::close(fd); // a half-set-up socket must not look connected
        return -1;
    }
    return fd;
}

void CanSocketGateway::open()
{
    if (m_socket >= 0 && !m_closed)
        return;
    if (m_closed) {
        // The number kept by close() is given up for the new socket.
        releaseNotifiers();
        ::close(m_socket.exchange(-1));
        m_closed = false;
    }
    SocketOpener custom;
    {
        QMutexLocker lock(&openerMutex);
        custom = opener();
    }
    const int fd = custom ? custom(m_portname) : openCanSocket();
    if (fd < 0) {
        qCWarning(lcDeviceBus) << "cannot open CAN interface" << m_portname << strerror(errno);
        // Said aloud, so that the start-up's wait for the bus ends now instead of at its limit.
        emit error(QStringLiteral("couldn't open CAN interface ") + m_portname);
        return;
    }
    m_socket = fd;
    m_readNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    m_exceptionNotifier = new QSocketNotifier(fd, QSocketNotifier::Exception, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, [this](QSocketDescriptor socket) {
        // Whatever is waiting is read in one turn (a bounded one, so the thread
        // stays responsive): one wake-up per record would cost more than the record.
        for (int i = 0; i < RecordsPerTurn && readRecord(int(socket)); ++i) { }
    });
    connect(m_exceptionNotifier, &QSocketNotifier::activated, this,
            [this](QSocketDescriptor socket) { handleCanError(int(socket)); });
    emit opened();
}

void CanSocketGateway::releaseNotifiers()
{
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_exceptionNotifier;
    m_exceptionNotifier = nullptr;
}

void CanSocketGateway::close()
{
    const int fd = m_socket;
    if (fd < 0 || m_closed.exchange(true))
        return;
    // The socket is closed, but its number, the notifiers and the connected state stay.
    // An unbound datagram socket takes the number in the same step, so the system never
    // hands it to another file that the notifiers or a late write would then reach; it
    // never becomes readable and refuses every write.
    const int inert = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (inert >= 0 && ::dup3(inert, fd, O_CLOEXEC) >= 0) {
        ::close(inert);
        return;
    }
    if (inert >= 0)
        ::close(inert);
    // Without a stand-in the number cannot be kept safely: let it go.
    releaseNotifiers();
    m_socket = -1;
    m_closed = false;
    ::close(fd);
}

void CanSocketGateway::handleCanError(int) { }

void CanSocketGateway::receiveMessage(int sock)
{
    readRecord(sock);
}

bool CanSocketGateway::readRecord(int sock)
{
    can_frame frame;
    sockaddr_can address;
    char control[512];
    iovec buffer{&frame, sizeof(frame)};
    msghdr header;
    std::memset(&header, 0, sizeof(header));
    header.msg_name = &address;
    header.msg_namelen = sizeof(address);
    header.msg_iov = &buffer;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof(control);
    const ssize_t count = ::recvmsg(sock, &header, MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return false;
    if (count == 0 && peerGone(sock)) {
        // Stop watching instead of spinning on end-of-file.
        qCWarning(lcDeviceBus) << "CAN socket closed by the other end";
        releaseNotifiers();
        return false;
    }
    if (count < ssize_t(sizeof(frame)) || (header.msg_flags & MSG_TRUNC)) {
        std::printf("read incomplete frame: %i\n", int(count));
        std::fflush(stdout);
        return count > 0;
    }
    timeval time{0, 0};
    for (cmsghdr *c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMP
            && c->cmsg_len >= CMSG_LEN(sizeof(timeval))) {
            std::memcpy(&time, CMSG_DATA(c), sizeof(time));
            break;
        }
    }
    const quint32 id = frame.can_id & CAN_EFF_MASK;
    // A remote request asks for data and carries none: taken as a data frame it would
    // look like the node's answer.
    if (id == 0 || (frame.can_id & (CAN_ERR_FLAG | CAN_RTR_FLAG)) || frame.can_dlc > CAN_MAX_DLEN) {
        qCDebug(lcDeviceBus) << "dropped CAN frame" << Qt::hex << frame.can_id << "of length"
                             << Qt::dec << int(frame.can_dlc);
        return true;
    }
    CanMsgSPtr msg(new CanMsg(CanId::MsgId(id), nullptr));
    for (int i = 0; i < frame.can_dlc; ++i)
        msg->setData<unsigned char>(i, frame.data[i]);
    msg->setHwTime(time);
    emit messageReceived(msg);
    return true;
}

void CanSocketGateway::sendMessage(CanMsgSPtr msg)
{
    const int fd = m_socket;
    if (!msg || fd < 0 || m_closed)
        return;
    can_frame frame;
    std::memset(&frame, 0, sizeof(frame));
    frame.can_id = quint32(msg->getId()) | (msg->hasExtendedId() ? CAN_EFF_FLAG : 0);
    frame.can_dlc = quint8(msg->getLength());
    for (int i = 0; i < msg->getLength(); ++i)
        frame.data[i] = msg->getData<unsigned char>(i);
    if (::write(fd, &frame, sizeof(frame)) != ssize_t(sizeof(frame)))
        qCDebug(lcDeviceBus) << "CAN write failed" << strerror(errno);
}

} // namespace devicelib
} // namespace velk
