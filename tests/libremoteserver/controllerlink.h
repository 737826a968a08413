#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QIODevice>
#include <QTest>

// Reads what the unit sends to a controller until the wanted number of bytes is there or the
// time is up.
inline QByteArray readFromUnit(QIODevice &device, int wanted, int timeoutMs = 5000)
{
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (received.size() < wanted && timer.elapsed() < timeoutMs) {
        if (device.bytesAvailable() == 0)
            device.waitForReadyRead(50);
        QCoreApplication::processEvents();
        received += device.readAll();
    }
    return received;
}

// What arrives within a short quiet time: for checking that nothing (more) is sent.
inline QByteArray readQuietly(QIODevice &device, int quietMs = 300)
{
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < quietMs) {
        device.waitForReadyRead(20);
        QCoreApplication::processEvents();
        received += device.readAll();
    }
    return received;
}
