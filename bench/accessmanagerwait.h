#pragma once

#include "libprojectdb/cprojectdbaccessmanager.h"

#include <QEventLoop>
#include <QList>
#include <QTimer>
#include <QVariant>

// Waits in the event loop for the access manager's next signal of the given kind and hands back
// its arguments; empty after a minute without it.
template<typename Signal>
QList<QVariant> waitFor(Tavrin::Database::CProjectDBAccessManager &manager, Signal signal)
{
    QList<QVariant> arguments;
    QEventLoop loop;
    QObject::connect(&manager, signal, &loop, [&](auto... values) {
        arguments = {QVariant::fromValue(values)...};
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return arguments;
}
