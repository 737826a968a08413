/*
 * Fills a QtTest data table that pairs calls on a plain Device with the one frame the call must
 * produce. The function has to run inside a _data function, because QTest::addColumn and
 * QTest::newRow write to the table of the test being prepared. Each row stores a lambda, so the
 * test body can apply it to a fresh device and compare the text.
 */
#pragma once

#include "libdevicebus/devices/device.h"

#include <QtTest>

#include <functional>

// Registers the function type with Qt's meta-type system, so that it can be a data column and be
// read back by QFETCH.
Q_DECLARE_METATYPE(std::function<void(velk::devicelib::Device *)>)

// The frames every device sends, for a device on node 3 (the last row moves it to node 35),
// as "identifier:payload bytes in hexadecimal".
inline void addDeviceSendTableRows()
{
    using namespace velk::devicelib;
    QTest::addColumn<std::function<void(Device *)>>("call");
    QTest::addColumn<QString>("expected");
    using F = std::function<void(Device *)>;
    QTest::newRow("status cmd") << F([](Device *d) {
        d->sendStatusCmd(Device::CSC_REQUEST_TILTPOS);
    }) << "1122:02 01";
    QTest::newRow("app info") << F([](Device *d) { d->sendAppInfoRequest(); }) << "1122:01 00";
    QTest::newRow("status request") << F([](Device *d) { d->sendStatusRequest(); }) << "1122:03 00";
    // Numbers go low byte first: c6 02 is id 0x02c6 = 710, and 5000 more, 4e 16, when "set param
    // float" writes it.
    QTest::newRow("get param") << F([](Device *d) {
        d->sendGetRequestParam(SetupId::EV_STDCOUNTER, SetupId::SetupDataFloat);
    }) << "1126:c6 02 02 00";
    QTest::newRow("get param, no type")
            << F([](Device *d) { d->sendGetRequestParam(SetupId::EV_AS5045TILTCENTER); })
            << "1126:14 08 ff ff";
    // The value travels as a float even when the type byte says int32: 3 becomes 3.0f, 0x40400000,
    // sent as 00 00 40 40.
    QTest::newRow("set param int32") << F([](Device *d) {
        d->sendSetRequestParam(SetupId::Id(12), 3, SetupId::SetupDataInt32);
    }) << "1126:94 13 03 00 00 00 40 40";
    QTest::newRow("set param float") << F([](Device *d) {
        d->sendSetRequestParam(SetupId::EV_STDCOUNTER, 1.5, SetupId::SetupDataFloat);
    }) << "1126:4e 16 02 00 00 00 c0 3f";
    QTest::newRow("set param empty")
            << F([](Device *d) { d->sendSetRequestParam(SetupId::EV_SAVEAS5045TILTCENTER); })
            << "1126:9b 1b ff 00 00 00 00 00";
    // A CAN frame holds eight bytes, so "8" and "9" are cut off and no second frame follows.
    QTest::newRow("boot loader 10 bytes")
            << F([](Device *d) { d->sendBootLoaderMsg("0123456789"); })
            << "1131:30 31 32 33 34 35 36 37";
    QTest::newRow("boot loader empty")
            << F([](Device *d) { d->sendBootLoaderMsg(QByteArray()); }) << "1131:";
    QTest::newRow("app reset, update")
            << F([](Device *d) { d->sendAppResetMsg(true); }) << "1121:00 01";
    QTest::newRow("app reset") << F([](Device *d) { d->sendAppResetMsg(false); }) << "1121:00 00";
    QTest::newRow("reset start-up bit")
            << F([](Device *d) { d->sendResetStartupBit(); }) << "996:03 12 01";
    QTest::newRow("serial number")
            << F([](Device *d) { d->sendRequestSerialNumber(); }) << "468:03 00 03 00";
    QTest::newRow("atex flash id")
            << F([](Device *d) { d->sendAtexFlashIdQuery(); }) << "996:03 18 03 00";
    QTest::newRow("atex ready") << F([](Device *d) { d->sendAtexReadyQuery(); })
                                << "996:03 18 04 00";
    QTest::newRow("atex certified")
            << F([](Device *d) { d->sendAtexCertifiedQuery(); }) << "996:03 18 05 00";
    QTest::newRow("set atex flash id")
            << F([](Device *d) { d->setAtexFlashId(true); }) << "996:03 18 01 00";
    QTest::newRow("reset atex flash id")
            << F([](Device *d) { d->setAtexFlashId(false); }) << "996:03 18 02 00";
    // The same request moves from 1122 to 5218, so the identifier is built from the node id at the
    // time of the call.
    QTest::newRow("node 35: status") << F([](Device *d) {
        d->setNodeId(CanId::CNODEID_CUTTER);
        d->sendStatusRequest();
    }) << "5218:03 00";
}
