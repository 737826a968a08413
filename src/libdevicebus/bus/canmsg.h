#pragma once

#include "libdevicebus/libdevicebus_export.h"
#include "libdevicebus/tables/canid.h"

#include <QDebug>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>

#include <sys/time.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace velk {
namespace devicelib {

// One CAN frame: identifier, up to 8 payload bytes (little-endian elements), reception time.
// Built on one thread, then only read; crosses threads inside a CanMsgSPtr.
class LIBDEVICEBUS_EXPORT CanMsg : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int length READ getLength)
    Q_PROPERTY(velk::devicelib::CanId::MsgId id READ getId WRITE setId)
    Q_PROPERTY(velk::devicelib::CanId::MsgType type READ getType)
    Q_PROPERTY(velk::devicelib::CanId::NodeId nodeId READ getNodeId)
    Q_PROPERTY(velk::devicelib::CanId::MsgGroup groupId READ getGroupId)
public:
    static constexpr int DataSize = 8;

    explicit CanMsg(QObject *parent = nullptr);
    CanMsg(CanId::MsgId id, QObject *parent);

    CanId::MsgId getId() const { return m_id; }
    int getLength() const { return m_length; }
    CanId::MsgGroup getGroupId() const;
    CanId::MsgType getType() const;
    CanId::NodeId getNodeId() const;
    bool hasExtendedId() const { return static_cast<int>(m_id) >= 2048; }

    template<typename T>
    T getData(int index) const
    {
        static_assert(std::is_arithmetic<T>::value && sizeof(T) <= 4, "element of 1, 2 or 4 bytes");
        if (index < 0 || index >= DataSize / int(sizeof(T)))
            return T(-1);
        uint32_t raw = 0;
        for (int i = int(sizeof(T)) - 1; i >= 0; --i)
            raw = (raw << 8) | m_data[index * sizeof(T) + i];
        T value;
        if (sizeof(T) == 1) {
            uint8_t b = uint8_t(raw);
            std::memcpy(&value, &b, 1);
        } else if (sizeof(T) == 2) {
            uint16_t w = uint16_t(raw);
            std::memcpy(&value, &w, 2);
        } else {
            std::memcpy(&value, &raw, 4);
        }
        return value;
    }

    template<typename T>
    void setData(int index, T value)
    {
        static_assert(std::is_arithmetic<T>::value && sizeof(T) <= 4, "element of 1, 2 or 4 bytes");
        if (index < 0 || index >= DataSize / int(sizeof(T)))
            return;
        uint32_t raw = 0;
        if (sizeof(T) == 1) {
            uint8_t b;
            std::memcpy(&b, &value, 1);
            raw = b;
        } else if (sizeof(T) == 2) {
            uint16_t w;
            std::memcpy(&w, &value, 2);
            raw = w;
        } else {
            std::memcpy(&raw, &value, 4);
        }
        for (int i = 0; i < int(sizeof(T)); ++i)
            m_data[index * sizeof(T) + i] = uint8_t(raw >> (8 * i));
        const int end = (index + 1) * int(sizeof(T));
        if (end > m_length)
            m_length = end;
    }

    timeval getHwTime() const { return m_hwTime; }
    qint64 getHwTimeInNanoSec() const;

public slots:
    void setId(velk::devicelib::CanId::MsgId id) { m_id = id; }
    void setHwTime(const timeval &time) { m_hwTime = time; }
    void clear();

private:
    uint8_t m_data[DataSize] = {};
    int m_length = 0;
    CanId::MsgId m_id = CanId::CMSG_NO_CANID;
    timeval m_hwTime = {0, 0};
};

typedef QSharedPointer<velk::devicelib::CanMsg> CanMsgSPtr;

LIBDEVICEBUS_EXPORT QDebug operator<<(QDebug debug, const CanMsg &msg);

} // namespace devicelib
} // namespace velk

Q_DECLARE_METATYPE(velk::devicelib::CanMsgSPtr)
Q_DECLARE_METATYPE(timeval)
