/*
 * Loads the monitor screen and the status icons from their QML files against a real ATEXMonitor
 * and reads back the values they would show. The bus and System are made once, and each case gets
 * a new monitor and a new engine, joined through the context object Velk. Reports emitted on a
 * device pass through the monitor to the loaded object, whose row() or properties the case then
 * compares. The loaded object is a local of the case, so it is gone before cleanup() drops the
 * engine and then the monitor.
 */
#include "atexbus.h"

#include "libdevicesystem/atex/atexmonitor.h"
#include "libdevicesystem/systemcontrolqmltypes.h"
#include "libtranslation/ctranslator.h"

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QtTest>

using namespace velk::devicelib;
using Velk::Atex::ATEXMonitor;

namespace {

// Calls the screen's row() function, whose argument and result are untyped in QML and therefore
// pass as QVariant. A failed call leaves an empty map, where shown reads as false.
QVariantMap atexScreenRow(QObject *screen, int nodeId)
{
    QVariant row;
    QMetaObject::invokeMethod(screen, "row", Q_RETURN_ARG(QVariant, row), Q_ARG(QVariant, nodeId));
    // A JavaScript object may arrive wrapped in a QJSValue, whose QVariant would give an empty
    // map.
    if (row.userType() == qMetaTypeId<QJSValue>())
        row = row.value<QJSValue>().toVariant();
    return row.toMap();
}

} // namespace

class TestAtexScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rowsFollowTheMonitor();
    void buttonOnlyForFullAtexSystem();
    void statusIcons_data();
    void statusIcons();

private:
    // The caller owns the result. It is null when the file has errors, which are then logged, and
    // the component may go out of scope while the object lives on.
    QObject *load(const char *file)
    {
        QQmlComponent component(m_engine.get(),
                                QUrl::fromLocalFile(QStringLiteral(CORVANE_SOURCE_DIR
                                                                   "/src/corvane2/qml/velk/atex/")
                                                    + QLatin1String(file)));
        QObject *object = component.create();
        if (!object)
            qWarning() << component.errorString();
        return object;
    }

    void certifyAll(bool certified)
    {
        certifyAtexNodes(*m_system, certified ? QList<int>{2, 3, 5} : QList<int>{});
    }

    std::unique_ptr<AtexBus> m_bus;
    std::unique_ptr<System> m_system;
    std::unique_ptr<ATEXMonitor> m_monitor;
    std::unique_ptr<QQmlEngine> m_engine;
    // The engine is given pointers to the two maps, so they have to live as long as it does;
    // cleanup() drops the engine first.
    QQmlPropertyMap m_velk;
    QQmlPropertyMap m_merivane;
};

void TestAtexScreen::initTestCase()
{
    Velk::Library::registerSystemControlQmlTypes();
    m_bus.reset(new AtexBus);
    m_system.reset(new System);
    QVERIFY(m_bus->start(*m_system));
}

void TestAtexScreen::cleanupTestCase()
{
    m_system.reset();
    m_bus.reset();
}

void TestAtexScreen::init()
{
    m_monitor.reset(new ATEXMonitor(m_system.get()));
    for (int node : {2, 3, 5})
        emit m_system->addedRealDeviceNodeID(CanId::NodeId(node));
    // The map outlives each monitor, so the entry has to be replaced before a file is loaded.
    m_velk.insert("atexMonitor", QVariant::fromValue<QObject *>(m_monitor.get()));
    m_merivane.insert("translator",
                      QVariant::fromValue<QObject *>(Tavrin::Translation::CTranslator::instance()));
    m_engine.reset(new QQmlEngine);
    // The screen imports the shell's utilities, whose singletons import the screens module.
    m_engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
    m_engine->rootContext()->setContextProperty("Velk", &m_velk);
    m_engine->rootContext()->setContextProperty("merivane", &m_merivane);
}

void TestAtexScreen::cleanup()
{
    m_engine.reset();
    m_monitor.reset();
}

void TestAtexScreen::rowsFollowTheMonitor()
{
    certifyAll(true);
    // Rows known before the screen opens come with triggerSignalsForGuiInformation.
    QScopedPointer<QObject> screen(load("AtexMonitorScreen.qml"));
    QVERIFY(screen);
    QCOMPARE(screen->property("caption").toString(), QString("Atex and pressure monitor"));
    QVariantMap camera = atexScreenRow(screen.data(), 3);
    QCOMPARE(camera.value("shown").toBool(), true);
    QCOMPARE(camera.value("status").toString(), QString("ATEX device"));
    QCOMPARE(camera.value("pressure1").toString(), QString("n/a"));
    QCOMPARE(camera.value("colour").toString(), QString("black"));
    // An unknown node still gives an answer, with shown false.
    QCOMPARE(atexScreenRow(screen.data(), 7).value("shown").toBool(), false);

    // Both readings show because the camera is certified, and the warning on the second sensor
    // alone colours the row.
    emit m_system->getDevice(CanId::NodeId(3))
            ->pressureUpdate(1015, 990, Device::PressureState_OK,
                             Device::PressureState_Warning_TooLow,
                             Device::PressureAtexInterpretation_Cerfified, CanId::NodeId(3));
    camera = atexScreenRow(screen.data(), 3);
    QCOMPARE(camera.value("pressure1").toString(), QString("1015 mBar"));
    QCOMPARE(camera.value("pressure2").toString(), QString("990 mBar"));
    QCOMPARE(camera.value("colour").toString(), QString("orange"));

    // A row with an empty description shows "-".
    emit m_monitor->sendAtexInfoForGuiTable(40, "", "", false, "n/a", "n/a", "red");
    // That row was emitted on the monitor directly and does not come from its table.
    const QVariantMap unknown = atexScreenRow(screen.data(), 40);
    QCOMPARE(unknown.value("description").toString(), QString("-"));
    QCOMPARE(unknown.value("status").toString(), QString("no ATEX device"));
}

void TestAtexScreen::buttonOnlyForFullAtexSystem()
{
    // Loaded before any certification, so the button has to follow later changes by itself.
    QScopedPointer<QObject> screen(load("AtexMonitorScreen.qml"));
    QVERIFY(screen);
    QObject *button = screen->findChild<QObject *>("atexMonitorOnOffButton");
    QVERIFY(button);
    QCOMPARE(button->property("enabled").toBool(), false);

    certifyAll(true);
    QCOMPARE(button->property("enabled").toBool(), true);
    QCOMPARE(button->property("checked").toBool(), true);
    QMetaObject::invokeMethod(screen.data(), "toggleMonitoring");
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorDisabled);
    QCOMPARE(button->property("checked").toBool(), false);
    QMetaObject::invokeMethod(screen.data(), "toggleMonitoring");
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorActiveOk);

    // A mixed system disables the button.
    Device *camera = m_system->getDevice(CanId::NodeId(3));
    // One device of three loses its certification. The monitor takes this up with the finished
    // cycle.
    camera->setIsAtexCertified(false);
    emit m_system->enumCycleFinished();
    QCOMPARE(button->property("enabled").toBool(), false);
}

void TestAtexScreen::statusIcons_data()
{
    QTest::addColumn<int>("s1");
    QTest::addColumn<QString>("atex");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<bool>("blinking");
    // Too-low states blink and too-high ones stay steady. The ATEX picture turns to error with an
    // error state only, so warnings leave it active.
    QTest::newRow("ok") << 0 << "active"
                        << "ok" << false;
    QTest::newRow("warning low") << 4 << "active"
                                 << "warning" << true;
    QTest::newRow("pre-warning") << 6 << "active"
                                 << "warning" << false;
    QTest::newRow("too low") << 2 << "error"
                             << "error" << true;
    QTest::newRow("too high") << 3 << "error"
                              << "error" << false;
    QTest::newRow("difference") << 5 << "error"
                                << "error" << false;
}

void TestAtexScreen::statusIcons()
{
    QFETCH(int, s1);
    QFETCH(QString, atex);
    QFETCH(QString, pressure);
    QFETCH(bool, blinking);
    QScopedPointer<QObject> icons(load("AtexStatusIcons.qml"));
    QVERIFY(icons);
    // Before certification the monitoring is off. The reading of 500 is the same in each row; the
    // state alone decides the pictures.
    QCOMPARE(icons->property("atexPicture").toString(), QString("disabled"));
    certifyAll(true);
    emit m_system->getDevice(CanId::NodeId(2))
            ->pressureUpdate(500, 500, Device::PressureState(s1), Device::PressureState_OK,
                             Device::PressureAtexInterpretation_Cerfified, CanId::NodeId(2));
    QCOMPARE(icons->property("atexPicture").toString(), atex);
    QCOMPARE(icons->property("pressurePicture").toString(), pressure);
    QCOMPARE(icons->property("pressureBlinking").toBool(), blinking);
}

QTEST_MAIN(TestAtexScreen)
#include "tst_atexscreen.moc"
