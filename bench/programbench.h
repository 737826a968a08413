#pragma once

#include "corvane2/programenvironment.h"
#include "corvaneapplication.h"

#include <QDeadlineTimer>
#include <QString>
#include <QTest>
#include <QVariant>

// What the benchmarks that run the real program in their own process share once its application
// object exists (after ProgramEnvironment::start and the devices' set-up): the main window's
// values, and the program up on its home screen with the questions of its start answered.

inline QVariant programValue(CorvaneApplication &application, const QString &expression)
{
    return mainWindowValue(application.engine(), expression);
}

// True once the program has started and shows its home screen, within the deadline.
inline bool programAtHome(CorvaneApplication &application, QDeadlineTimer deadline)
{
    while (!application.isInitialized() && !deadline.hasExpired())
        QTest::qWait(50);
    const QString key = QStringLiteral("screenManager.currentItemName()");
    for (int i = 0;
         i < 3 && programValue(application, key).toString() == QLatin1String("MessageBox"); ++i) {
        programValue(application, QStringLiteral("screenManager.close(true)"));
        QTest::qWait(200);
    }
    while (application.isInitialized()
           && programValue(application, key).toString() != ProgramWalker::homeScreenKey()
           && !deadline.hasExpired())
        QTest::qWait(50);
    return application.isInitialized()
           && programValue(application, key).toString() == ProgramWalker::homeScreenKey();
}
