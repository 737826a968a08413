/*
 * Follows a command from its class to its effect. The command parser passes a message on through
 * one of three signals according to its class, and the execute parser then either changes a
 * visibility in the store or emits a signal of its own. To catch unwanted effects as well, the
 * tests find the signals through Qt's meta-object and watch them together, rather than just the
 * one expected. The last test checks the code table itself for clashes.
 */
#include "commandbuilder.h"
#include "libremoteserver/commandparser.h"
#include "libremoteserver/commandtable.h"
#include "libremoteserver/datamanager.h"
#include "libremoteserver/executecommandparser.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using Velk::Pelagon::CommandMessage;
using Velk::Pelagon::CommandParser;
using Velk::Pelagon::DataManager;
using Velk::Pelagon::ExecuteCommandParser;

namespace ParsersTest {

// Takes the code before the class, the reverse of receivedCommand, so the two are swapped in the
// call.
CommandMessage command(int code, int group, const QByteArray &payload = QByteArray())
{
    return receivedCommand(group, code, payload);
}

// Every visibility signal of the store, by name, with what it carried.
class VisibilityLog
{
public:
    explicit VisibilityLog(DataManager &store)
    {
        const QMetaObject *meta = store.metaObject();
        // Starting at methodOffset leaves out the signals inherited from QObject.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal
                && method.name().endsWith("VisibleChanged"))
                m_spies.push_back(std::make_unique<QSignalSpy>(&store, method));
        }
    }
    // "name=value" for every emission since the last call.
    QStringList take()
    {
        QStringList events;
        for (const auto &spy : m_spies) {
            // The signature is cut at its bracket to leave the name, and the last argument is the
            // new state, whatever precedes it. qAsConst keeps the loop from detaching the spy's
            // list.
            for (const QVariantList &arguments : qAsConst(*spy))
                events << QString::fromLatin1(spy->signal()).section(QLatin1Char('('), 0, 0)
                                  + QLatin1Char('=') + arguments.last().toString();
            // Emptied so that the next call reports only what happened since this one. Within one
            // call the events are grouped by signal, not by time.
            spy->clear();
        }
        return events;
    }
    int signalCount() const { return int(m_spies.size()); }

private:
    // A spy cannot be copied or moved, so the vector holds pointers. The spies watch the store
    // handed in, which the tests therefore declare first.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace ParsersTest

using namespace ParsersTest;

class TestParsers : public QObject
{
    Q_OBJECT

private slots:
    void dispatchByClass_data();
    void dispatchByClass();
    void visibilitySwitches_data();
    void visibilitySwitches();
    void otherExecuteCodes_data();
    void otherExecuteCodes();
    void noCodeClaimedTwice();
};

void TestParsers::dispatchByClass_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("signal");
    QTest::newRow("execute") << 0 << "execute";
    QTest::newRow("read") << 1 << "read";
    QTest::newRow("write") << 2 << "write";
    // An unknown class must raise none of the three signals.
    QTest::newRow("class 3") << 3 << "";
}

void TestParsers::dispatchByClass()
{
    QFETCH(int, group);
    QFETCH(QString, signal);
    CommandParser parser;
    QSignalSpy execute(&parser, &CommandParser::parsedExecuteCommand);
    QSignalSpy read(&parser, &CommandParser::parsedReadCommand);
    QSignalSpy write(&parser, &CommandParser::parsedWriteCommand);
    const CommandMessage message = command(0x30, group, QByteArray("\x01\x02", 2));
    parser.onCommandMessageReceived(message);
    QCOMPARE(execute.count(), signal == QLatin1String("execute") ? 1 : 0);
    QCOMPARE(read.count(), signal == QLatin1String("read") ? 1 : 0);
    QCOMPARE(write.count(), signal == QLatin1String("write") ? 1 : 0);
    // The message has to arrive unchanged in whichever signal fired; for class 3 all three spies
    // are empty and nothing is compared.
    for (QSignalSpy *spy : {&execute, &read, &write}) {
        if (!spy->isEmpty())
            QCOMPARE(spy->first().first().value<CommandMessage>(), message);
    }
}

void TestParsers::visibilitySwitches_data()
{
    QTest::addColumn<int>("show");
    QTest::addColumn<QString>("signal");
    // Each code is the one that shows an item; the next one hides it and the one after that
    // toggles it. For 0x30 these are 0x30, 0x31 and 0x32.
    const QList<QPair<int, const char *>> rows{{0x30, "meterCounter1VisibleChanged"},
                                               {0x36, "meterCounter2VisibleChanged"},
                                               {0x39, "meterCounter3VisibleChanged"},
                                               {0x40, "dateVisibleChanged"},
                                               {0x50, "timeVisibleChanged"},
                                               {0x70, "videoCounterVisibleChanged"},
                                               {0x90, "statusLine1VisibleChanged"},
                                               {0x93, "statusLine2VisibleChanged"},
                                               {0x96, "statusLine3VisibleChanged"},
                                               {0x99, "statusLine4VisibleChanged"},
                                               {0xB8, "crawlerTemperatureVisibleChanged"},
                                               {0xBB, "crawlerPressureVisibleChanged"},
                                               {0xCC, "cableSpeedVisibleChanged"},
                                               {0xDA, "extTemperatureVisibleChanged"},
                                               {0xDD, "crawlerRollVisibleChanged"},
                                               {0xF0, "panPositionVisibleChanged"},
                                               {0xF3, "tiltVisibleChanged"},
                                               {0xF6, "cameraTemperatureVisibleChanged"},
                                               {0xF9, "pressureVisibleChanged"},
                                               {0xFC, "inclinationVisibleChanged"}};
    for (const auto &row : rows)
        QTest::addRow("0x%02X", row.first) << row.first << QString::fromLatin1(row.second);
}

void TestParsers::visibilitySwitches()
{
    QFETCH(int, show);
    QFETCH(QString, signal);
    DataManager store;
    VisibilityLog log(store);
    // Matches the 20 rows above, so a visibility signal added to the store without a row here
    // fails the test.
    QCOMPARE(log.signalCount(), 20);
    ExecuteCommandParser parser(&store);
    // Show, with a payload that changes nothing.
    parser.parseCommandMessage(command(show, 0, QByteArray("\x00\x01", 2)));
    // The whole list is compared, so a command that also switched another item would fail here.
    QCOMPARE(log.take(), QStringList{signal + QStringLiteral("=true")});
    parser.parseCommandMessage(command(show + 1, 0));
    QCOMPARE(log.take(), QStringList{signal + QStringLiteral("=false")});
    // Toggle twice: back where it was.
    parser.parseCommandMessage(command(show + 2, 0));
    // The toggle works from the stored state: the item was hidden by the command before, so it is
    // shown first and hidden by the second toggle.
    QCOMPARE(log.take(), QStringList{signal + QStringLiteral("=true")});
    parser.parseCommandMessage(command(show + 2, 0));
    QCOMPARE(log.take(), QStringList{signal + QStringLiteral("=false")});
    // Showing what is shown says nothing.
    parser.parseCommandMessage(command(show, 0));
    parser.parseCommandMessage(command(show, 0));
    // The item was hidden before these two calls, so the first one signals and the second finds it
    // already shown.
    QCOMPARE(log.take().size(), 1);
}

void TestParsers::otherExecuteCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("signal");
    QTest::newRow("overlay on") << 0x80 << "executeScreenOverlayOn";
    QTest::newRow("overlay off") << 0x81 << "executeScreenOverlayOff";
    QTest::newRow("clear edit") << 0x88 << "executeScreenOverlayClearEdit";
    QTest::newRow("3D main pipe") << 0xD4 << "execute3dMeasurementMainPipeActivate";
    QTest::newRow("3D lateral") << 0xD5 << "execute3dMeasurementLateralActivate";
    QTest::newRow("3D off") << 0xD6 << "execute3dMeasurementDeactivate";
    // Counter 1 takes 0x30 to 0x32 and counter 2 starts at 0x36, so 0x33 belongs to neither and
    // must do nothing.
    QTest::newRow("0x33 between two counters") << 0x33 << "";
    QTest::newRow("0x00") << 0x00 << "";
    QTest::newRow("0xFF") << 0xFF << "";
}

void TestParsers::otherExecuteCodes()
{
    QFETCH(int, code);
    QFETCH(QString, signal);
    DataManager store;
    VisibilityLog log(store);
    ExecuteCommandParser parser(&store);
    QStringList emitted;
    const QMetaObject *meta = parser.metaObject();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Every signal the parser itself declares gets a spy, so the comparison below also fails when
    // a code emits one too many.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(&parser, meta->method(i)));
    }
    parser.parseCommandMessage(command(code, 0));
    for (const auto &spy : spies) {
        if (!spy->isEmpty())
            emitted << QString::fromLatin1(spy->signal()).section(QLatin1Char('('), 0, 0);
    }
    // An empty name in the row stands for a code that must emit nothing at all.
    QCOMPARE(emitted, signal.isEmpty() ? QStringList() : QStringList{signal});
    // These codes must not touch the visibility of single items, not even the two that switch the
    // overlay on and off.
    QVERIFY(log.take().isEmpty());
}

// The parsers and the responder look every code up in one table; a code given to two items or
// commands of one class would silently serve only the later one.
void TestParsers::noCodeClaimedTwice()
{
    // Works on the table alone, without a parser or a store; an empty list means that no clash was
    // found.
    QCOMPARE(Velk::Pelagon::CommandTable::clashes(), QList<QString>());
}

QTEST_APPLESS_MAIN(TestParsers)
#include "tst_parsers.moc"
