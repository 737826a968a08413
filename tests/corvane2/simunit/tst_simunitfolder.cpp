// The simulated unit's folder from one start to the next: the root with its projects, the
// settings and the stand-ins' log are kept, and the settings name the new start's broker port.

#include "simulatedunit.h"

#include "libsettings/capplicationsettings.h"

#include <QGuiApplication>
#include <QtTest>

class TestSimUnitFolder : public QObject
{
    Q_OBJECT

private slots:
    void secondStartFindsTheFirstsProjects()
    {
        const QString folder = QDir::home().absoluteFilePath(QStringLiteral("unit"));
        QDir(folder).removeRecursively();
        const QString project = folder + QStringLiteral("/root/media/sdcard/P1/DB/P1.db3");
        quint16 firstPort = 0;
        {
            SimulatedUnit first;
            QString error;
            QVERIFY2(first.start(folder, &error), qPrintable(error));
            firstPort = first.brokerPort();
            QVERIFY(QDir().mkpath(QFileInfo(project).path()));
            QFile file(project);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("project") == 7);
            file.close();
            QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
            settings.setValue(QStringLiteral("SETTINGS_CUSTOM/FIRST_START"),
                              QStringLiteral("FALSE"));
        }
        SimulatedUnit second;
        QString error;
        QVERIFY2(second.start(folder, &error), qPrintable(error));
        QFile file(project);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("project"));
        QCOMPARE(qgetenv("HOME"), (folder + QStringLiteral("/home")).toUtf8());
        QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
        QVERIFY(settings.fileName().startsWith(folder + QStringLiteral("/home/")));
        QCOMPARE(settings.value(QStringLiteral("SETTINGS_CUSTOM/FIRST_START")).toString(),
                 QStringLiteral("FALSE"));
        QCOMPARE(settings.value(QStringLiteral("SETTINGS_CUSTOM/MQTT_BROKER_PORT")).toString(),
                 QString::number(second.brokerPort()));
        QVERIFY(second.brokerPort() != 0 && firstPort != 0);
        QFile log(second.logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll().count(" start "), 2);
    }

    // A fresh unit is a British one with its first start-up answered; a locale chosen later
    // stays from one start to the next.
    void aFreshUnitIsBritishUntilTheOperatorChooses()
    {
        // The same folder as above: the process finds its settings under the first HOME only.
        const QString folder = QDir::home().absoluteFilePath(QStringLiteral("unit"));
        QDir(folder).removeRecursively();
        const auto stored = [](const char *key) {
            QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
            return settings.value(QStringLiteral("SETTINGS_CUSTOM/") + QLatin1String(key))
                    .toString();
        };
        {
            SimulatedUnit first;
            QString error;
            QVERIFY2(first.start(folder, &error), qPrintable(error));
            QCOMPARE(stored("LocaleName"), QStringLiteral("en_GB"));
            QCOMPARE(stored("FIRST_START"), QStringLiteral("FALSE"));
            QCOMPARE(CApplicationSettings::instance()->localeCode(), QStringLiteral("en_GB"));
            CApplicationSettings::instance()->setLocaleCode(QStringLiteral("en_US"));
        }
        SimulatedUnit second;
        QString error;
        QVERIFY2(second.start(folder, &error), qPrintable(error));
        QCOMPARE(stored("LocaleName"), QStringLiteral("en_US"));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    TestSimUnitFolder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_simunitfolder.moc"
