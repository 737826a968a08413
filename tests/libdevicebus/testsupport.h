#pragma once

#include "libdevicebus/bus/canmsgfactory.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

// A clock the tests set by hand, for BusClock::setSource.
inline qint64 &fakeNow()
{
    static qint64 now = 0;
    return now;
}

inline qint64 fakeClock()
{
    return fakeNow();
}

// A frame with the given identifier and payload bytes.
inline velk::devicelib::CanMsgSPtr frame(int id, const QByteArray &bytes)
{
    using namespace velk::devicelib;
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::MsgId(id));
    for (int i = 0; i < bytes.size(); ++i)
        msg->setData<unsigned char>(i, uchar(bytes.at(i)));
    return msg;
}

// The four bytes of a float as the devices send it (this machine's order, as theirs).
inline QByteArray floatBytes(float value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), 4);
}

// Payload bytes from small numbers.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// Bytes as spaced hex, for readable comparisons.
inline QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}
