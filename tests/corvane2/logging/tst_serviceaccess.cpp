// The service area's access codes: settings of the settings store with built-in defaults,
// compared in constant time, a growing delay after wrong entries, and never a word in the log.
#include "serviceaccesscheck.h"

#include "../../testsupport/logcapture.h"

#include "libsettings/capplicationsettings.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QStringList qtMessages;

void recordQtMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    qtMessages.append(text);
}

} // namespace

class TestServiceAccess : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWithNothingStored_data();
    void defaultsWithNothingStored();
    void storedCodeReplacesDefault();
    void constantTimeEquals_data();
    void constantTimeEquals();
    void delayGrows_data();
    void delayGrows();
    void wrongEntriesDelayTheNextAnswer();
    void cancelledEntryEarnsNoDelay();
    void enteredTextIsNeverLogged();
};

void TestServiceAccess::defaultsWithNothingStored_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("level");
    QTest::newRow("partner") << "quivern" << int(ServiceAccessCheck::PartnerService);
    QTest::newRow("second partner") << "tobramelsky" << int(ServiceAccessCheck::Quorrel);
    QTest::newRow("maker") << "vaxo" << int(ServiceAccessCheck::VelkService);
    QTest::newRow("letter case") << "Vaxo" << int(ServiceAccessCheck::NotActive);
    QTest::newRow("prefix") << "vax" << int(ServiceAccessCheck::NotActive);
    QTest::newRow("longer") << "vaxoo" << int(ServiceAccessCheck::NotActive);
    QTest::newRow("empty") << "" << int(ServiceAccessCheck::NotActive);
}

void TestServiceAccess::defaultsWithNothingStored()
{
    QFETCH(QString, code);
    QFETCH(int, level);
    QCOMPARE(int(ServiceAccessCheck::levelFor(code)), level);
}

void TestServiceAccess::storedCodeReplacesDefault()
{
    CApplicationSettings::instance()->setCustomSetting(QStringLiteral("ServiceAreaVelkCode"),
                                                       QStringLiteral("unit-own-code"));
    QCOMPARE(ServiceAccessCheck::levelFor(QStringLiteral("vaxo")), ServiceAccessCheck::NotActive);
    QCOMPARE(ServiceAccessCheck::levelFor(QStringLiteral("unit-own-code")),
             ServiceAccessCheck::VelkService);
    QCOMPARE(ServiceAccessCheck::levelFor(QStringLiteral("quivern")),
             ServiceAccessCheck::PartnerService);
    CApplicationSettings::instance()->setCustomSetting(QStringLiteral("ServiceAreaVelkCode"),
                                                       QStringLiteral("vaxo"));
}

void TestServiceAccess::constantTimeEquals_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << QByteArray("quivern") << QByteArray("quivern") << true;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
    QTest::newRow("last byte") << QByteArray("quivern") << QByteArray("quiverm") << false;
    QTest::newRow("shorter") << QByteArray("quiver") << QByteArray("quivern") << false;
    QTest::newRow("trailing zero") << QByteArray("vaxo\0", 5) << QByteArray("vaxo") << false;
    QTest::newRow("empty and one") << QByteArray() << QByteArray("v") << false;
}

void TestServiceAccess::constantTimeEquals()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);
    QCOMPARE(ServiceAccessCheck::constantTimeEquals(a, b), equal);
    QCOMPARE(ServiceAccessCheck::constantTimeEquals(b, a), equal);
}

void TestServiceAccess::delayGrows_data()
{
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("delay");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1000;
    QTest::newRow("two") << 2 << 2000;
    QTest::newRow("three") << 3 << 4000;
    QTest::newRow("six") << 6 << 30000;
    QTest::newRow("many") << 1000 << 30000;
}

void TestServiceAccess::delayGrows()
{
    QFETCH(int, wrong);
    QFETCH(int, delay);
    QCOMPARE(ServiceAccessCheck::delayAfter(wrong), delay);
}

void TestServiceAccess::wrongEntriesDelayTheNextAnswer()
{
    ServiceAccessCheck::resetWrongEntries();
    ServiceAccessCheck check;
    QSignalSpy answers(&check, &ServiceAccessCheck::levelChecked);
    check.check(QStringLiteral("wrong"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 10000);
    QCOMPARE(answers.at(0).at(0).toInt(), int(ServiceAccessCheck::NotActive));
    QCOMPARE(ServiceAccessCheck::wrongEntries(), 1);

    // The right code now waits for the delay one wrong entry earned.
    QElapsedTimer timer;
    timer.start();
    check.check(QStringLiteral("vaxo"));
    QVERIFY(check.isBusy());
    check.check(QStringLiteral("quivern")); // not taken while the check waits
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 20000);
    QVERIFY2(timer.elapsed() >= ServiceAccessCheck::FirstDelayMs - 50,
             qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(answers.at(1).at(0).toInt(), int(ServiceAccessCheck::VelkService));
    QCOMPARE(ServiceAccessCheck::wrongEntries(), 0);
    QTest::qWait(200);
    QCOMPARE(answers.size(), 2);
}

// A cancelled code input hands back an empty text: it locks, and the right code that follows
// is answered without a wait.
void TestServiceAccess::cancelledEntryEarnsNoDelay()
{
    ServiceAccessCheck::resetWrongEntries();
    ServiceAccessCheck check;
    QSignalSpy answers(&check, &ServiceAccessCheck::levelChecked);
    for (int cancel = 1; cancel <= 3; ++cancel) {
        check.check(QString());
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), cancel, 10000);
        QCOMPARE(answers.last().at(0).toInt(), int(ServiceAccessCheck::NotActive));
        QTRY_VERIFY_WITH_TIMEOUT(!check.isBusy(), 10000);
        QCOMPARE(ServiceAccessCheck::wrongEntries(), 0);
    }
    QCOMPARE(ServiceAccessCheck::delayAfter(ServiceAccessCheck::wrongEntries()), 0);
}

void TestServiceAccess::enteredTextIsNeverLogged()
{
    ServiceAccessCheck::resetWrongEntries();
    LogCapture log;
    qtMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordQtMessage);
    ServiceAccessCheck check;
    QSignalSpy answers(&check, &ServiceAccessCheck::levelChecked);
    check.check(QStringLiteral("secret-guess-4711"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 10000);
    check.check(QStringLiteral("tobramelsky"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 20000);
    qInstallMessageHandler(previous);
    QCOMPARE(answers.at(1).at(0).toInt(), int(ServiceAccessCheck::Quorrel));
    const QString logged = log.content() + qtMessages.join(QLatin1Char('\n'));
    QVERIFY(!logged.contains(QLatin1String("secret-guess-4711")));
    QVERIFY(!logged.contains(QLatin1String("tobramelsky")));
}

QTEST_GUILESS_MAIN(TestServiceAccess)
#include "tst_serviceaccess.moc"
