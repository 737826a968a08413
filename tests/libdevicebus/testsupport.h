#pragma once

#include "libdevicebus/canmsgfactory.h"

#include <QByteArray>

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
