/*
 * Checks the contract of the IVelk interfaces as C++ callers, the meta-object system and QML see
 * it: enumerator values, virtual table and signal order, QML access to properties, and a device
 * list passed between threads. Expected values come from tables written here and from a text file
 * with the orders. For the QML tests, fakes are set as context properties of a fresh engine; they
 * answer getters from a map of values and record the calls made to them. A small QML object then
 * reads or assigns a property, and the test compares its result or the recorded calls. The QML
 * types have to be registered once before any of this runs.
 */
#include "interfacefakes.h"

#include "libdevicesystem/cvelkmqtt.h"
#include "libdevicesystem/fronts/cvelkcamera.h"
#include "libdevicesystem/fronts/cvelkcamerapositionsensor.h"
#include "libdevicesystem/fronts/cvelkcapability.h"
#include "libdevicesystem/fronts/cvelkcontrolpanel.h"
#include "libdevicesystem/fronts/cvelkcrawler.h"
#include "libdevicesystem/fronts/cvelkcutter.h"
#include "libdevicesystem/fronts/cvelkjoystick.h"
#include "libdevicesystem/fronts/cvelkkelm.h"
#include "libdevicesystem/fronts/cvelkpower.h"
#include "libdevicesystem/fronts/cvelkreel.h"
#include "libdevicesystem/fronts/cvelksetting.h"
#include "libdevicesystem/fronts/cvelksystem.h"
#include "libdevicesystem/interfaces/ivelkmessage.h"
#include "libdevicesystem/monitors/systemmonitor.h"
#include "libdevicesystem/systemcontrolqmltypes.h"

#include <QFile>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <algorithm>

using namespace Velk::Library;

namespace {

// Gives null for a name that is not in the table, which the callers check with QVERIFY, so a new
// row with an unlisted owner fails cleanly instead of crashing.
const QMetaObject *interfaceMetaObject(const QString &name)
{
    static const QHash<QString, const QMetaObject *> objects = {
            {"IVelkMessage", &IVelkMessage::staticMetaObject},
            {"IVelkSystem", &IVelkSystem::staticMetaObject},
            {"IVelkCapability", &IVelkCapability::staticMetaObject},
            {"IVelkCamera", &IVelkCamera::staticMetaObject},
            {"IVelkCrawler", &IVelkCrawler::staticMetaObject},
            {"IVelkControlPanel", &IVelkControlPanel::staticMetaObject},
            {"IVelkReel", &IVelkReel::staticMetaObject},
            {"IVelkKelm", &IVelkKelm::staticMetaObject},
            {"IVelkPower", &IVelkPower::staticMetaObject},
            {"IVelkSetting", &IVelkSetting::staticMetaObject},
            {"IVelkCutter", &IVelkCutter::staticMetaObject},
            {"IVelkMqtt", &IVelkMqtt::staticMetaObject},
            {"IVelkCameraPositionSensor", &IVelkCameraPositionSensor::staticMetaObject},
            {"SystemMonitor", &SystemMonitor::staticMetaObject},
    };
    return objects.value(name);
}

// Each entry lists operation names with their virtual table slots, not necessarily in slot order;
// virtualTableOrder sorts them. The eleven keys have to match the "ops" lines of the order file,
// whose number is checked there.
QHash<QString, QList<QPair<QString, int>>> interfaceVtableOrders()
{
    return {
            {"IVelkSystem", vtableOrderOfIVelkSystem()},
            {"IVelkCapability", vtableOrderOfIVelkCapability()},
            {"IVelkCamera", vtableOrderOfIVelkCamera()},
            {"IVelkCrawler", vtableOrderOfIVelkCrawler()},
            {"IVelkControlPanel", vtableOrderOfIVelkControlPanel()},
            {"IVelkReel", vtableOrderOfIVelkReel()},
            {"IVelkPower", vtableOrderOfIVelkPower()},
            {"IVelkSetting", vtableOrderOfIVelkSetting()},
            {"IVelkCutter", vtableOrderOfIVelkCutter()},
            {"IVelkMqtt", vtableOrderOfIVelkMqtt()},
            {"IVelkCameraPositionSensor", vtableOrderOfIVelkCameraPositionSensor()},
    };
}

// "kind interface name name ..." lines of the front objects' order file.
QHash<QString, QStringList> frontObjectOrderFile(const QString &kind)
{
    // The path is compiled in, so the test does not depend on the working directory. A missing
    // file aborts the whole run, as an empty list would leave the order tests without rows.
    QFile file(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/frontobjectorder.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("frontobjectorder.txt is missing");
    QHash<QString, QStringList> lists;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QStringList words =
                QString::fromUtf8(raw).simplified().split(' ', Qt::SkipEmptyParts);
        // A line needs the kind, an interface and at least one name. "ops IVelkReel a b" asked for
        // as "ops" gives IVelkReel with the list a, b; blank lines and other kinds are skipped. If
        // an interface appears twice for one kind, the later line replaces the earlier.
        if (words.size() > 2 && words.at(0) == kind)
            lists.insert(words.at(1), words.mid(2));
    }
    return lists;
}

// Compiles the source and creates its root object in one go. The result is null when either step
// fails, and the caller owns it otherwise; the component itself ends with this function. The
// errors string is overwritten in both cases, so it is empty after a success.
QObject *createInterfaceQml(QQmlEngine &engine, const QByteArray &source, QString *errors = nullptr)
{
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/test.qml")));
    QObject *object = component.create();
    if (errors)
        *errors = component.errorString();
    return object;
}

// One signed 8-bit property, as QML meets the brightness and the reel's speed and power.
class SignedLevel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(signed char level READ level WRITE setLevel NOTIFY levelChanged)

public:
    signed char level() const { return m_level; }
    void setLevel(signed char level)
    {
        // Notifies on every write, even of an equal value, so a binding is evaluated again each
        // time.
        m_level = level;
        emit levelChanged();
    }

signals:
    void levelChanged();

private:
    signed char m_level = 65; // the character code of 'A'
};

} // namespace

class TestInterfaces : public QObject
{
    Q_OBJECT

private slots:
    // Has to come before the first engine imports velk.systemcontrol; without the registration the
    // import itself would fail and hide what the QML tests are after.
    void initTestCase() { registerSystemControlQmlTypes(); }

    void enumerators_data();
    void enumerators();
    void messageCodesHaveGaps();
    void atexWrongCodeStaysNegative();
    void virtualTableOrder_data();
    void virtualTableOrder();
    void signalOrder_data();
    void signalOrder();
    void qmlTypesAreUncreatable_data();
    void qmlTypesAreUncreatable();
    void qmlReadOnlyPropertyKeepsValue_data();
    void qmlReadOnlyPropertyKeepsValue();
    void qmlWritablePropertyReachesSetter_data();
    void qmlWritablePropertyReachesSetter();
    void qmlActiveCameraIsTheProperty();
    void qmlShowsASignedCharAsACharacter();
    void levelPropertiesAreNumbersInQml_data();
    void levelPropertiesAreNumbersInQml();
    void deviceListCrossesQueuedConnection();
    void reelDefaultUnwindDelayIsConstant();
    void implementationsAddOnlySlotsAndMethods();
    void heightBindingFollowsThePercentageSignal();
};

// Each row holds one enumeration as a single string of key=value pairs separated by one space. The
// string has to match what enumerators builds character for character, including the spaces at the
// joins of split literals.
void TestInterfaces::enumerators_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<QString>("expected"); // key=value in declaration order

    // The row is named after owner and enumeration, for example "IVelkReel::ReelMode", so a
    // failure names the enumeration concerned.
    auto row = [](const char *owner, const char *enumeration, const char *expected) {
        QTest::addRow("%s::%s", owner, enumeration)
                << QString::fromLatin1(owner) << QString::fromLatin1(enumeration)
                << QString::fromLatin1(expected);
    };
    row("IVelkMessage", "MsgCategory", "VELK=1 Atex=2");
    row("IVelkMessage", "DeviceType",
        "NoDevice=0 Crawler=1 Elevator=2 Camera=3 Reel=4 Kelm=5 ExtraLight=6 "
        "ExtraLightExtension=7 CameraRotationUnit=8 ControlPanel=9");
    row("IVelkMessage", "AtexMessageCode",
        "AtexWrongCode=-1 AtexInfoMonitorTurnedOn=0 AtexInfoMonitorTurnedOff=1 "
        "AtexErrorPressureCriticalTooHigh=2 AtexWarningPressureTooHigh=3 "
        "AtexWarningPressureTooLow=4 AtexErrorPressureCriticalTooLow=5 AtexErrorMixedSystem=6 "
        "AtexWarningDeviceTimeOut=7 AtexErrorDeviceTimeOut=8");
    // The numbers are not continuous: 22 is followed by 24, 37 by 39 and 52 by 55.
    // messageCodesHaveGaps checks the same holes, so a code added in one of them has to be entered
    // in both tests.
    row("IVelkMessage", "EMessageCode",
        "InfoAutostopFunctionStopped=0 InfoPowerButtonPressed=1 "
        "WarningAutostopFunctionAreaCloseToTheSewerCover=2 "
        "ErrorAutostopFunctionCrawlerPositionNotDefinedCorrectly=3 "
        "ErrorAutostopFunctionBehindSewerCover=4 ErrorAutostopFunctionNegativeValue=5 "
        "ErrorBothBatteryEmpty=6 InfoActiveRemoteControl=7 QuestionCrawlerNotHorizontally=8 "
        "WarningOkBatteryOneCritical=9 WarningOkBatteryTwoCritical=10 "
        "InfoOkMainsSupplyConnected=11 InfoOkMainsSupplyDisconnected=12 "
        "InfoOkBatteryOneConnected=13 InfoOkBatteryTwoConnected=14 "
        "InfoOkBatteryOneDisconnected=15 InfoOkBatteryTwoDisconnected=16 "
        "InfoOkBatteryOneActive=17 InfoOkBatteryTwoActive=18 InfoOkMainsSupplyActive=19 "
        "ErrorOkBothBatteryEmpty=20 InfoSystemShutdownRequest=21 "
        "ErrorNoAtexPressureCriticalTooLow=22 ErrorApplicationWebUploadFailed=24 "
        "ErrorWebUpdateOlderSwVersion=25 ErrorWebUpdateTheSameSwVersion=26 "
        "ErrorWebUpdateBatterySupply=27 ErrorWebUpdateStartUpdateFailed=28 "
        "ErrorUsbUpdateBatterySupply=29 ErrorProjectManagementNoLogoFile=30 "
        "ErrorSDCardFatPartition=31 ErrorSDCardFileSystemExtCorrupted=32 "
        "ErrorSDCardMultiplePartitions=33 ErrorSDCardNotFormatted=34 "
        "ErrorSDCardUnknownPartition=35 ErrorNoSDCard=36 ErrorBackwardInclinationNotPossible=37 "
        "ErrorImportContactsFailed=39 ErrorImportContactsParserError=40 "
        "ErrorImportContactsParserWarning=41 ErrorExportContactsFailed=42 "
        "InfoOperationCorreclyCarriedOut=43 ErrorLogosAlreadyExists=44 "
        "ErrorContactDatabaseToLargeFileSystem=45 ErrorNoVideoHDFromCrawler=46 "
        "WarningClutchSecureModeActive=47 WarningCalibrateCrawlerPitchZero=48 "
        "ErrorUpdateUnsuitableForDevice=49 ErrorComponentSDForHDHardware=50 ErrorMqttClient=51 "
        "WarningHdmiNeedsRestart=52 ErrorCrawlerCanError=55 WarningRt850SocTemperatureHigh=56 "
        "WarningDeviceCode=57 ErrorDeviceCode=58 ErrorTorvikStorage=59 "
        "ErrorTOFCircularMeasurement=60 ErrorTOFNonCircularMeasurement=61 "
        "ErrorTOFAutoCenterElevator=62 InfoCuttorConnected=63 WarningCuttorActive=64 "
        "ErrorTorvikDevice=65");
    row("IVelkCamera", "ViscaPullType",
        "VPT_NON=0 VPT_WhiteBalance=1 VPT_ExposureSandardValues=2 VPT_ExposureExtendedValues=4");
    row("IVelkCamera", "FocusMode",
        "FocusMode_Auto=2 FocusMode_Manual=3 FocusMode_allover=4 FocusMode_gDN300=5 "
        "FocusMode_lDN300=6");
    row("IVelkCamera", "WhiteBalanceMode", "WhiteBalanceMode_Auto=0 WhiteBalanceMode_Manual=5");
    row("IVelkCamera", "AutoExposureMode",
        "AE_FullAuto=0 AE_Manual=3 AE_ShutterPriority=10 AE_IrisPriority=11 AE_Bright=13");
    row("IVelkCamera", "ExposureCompMode", "ExposureCompMode_On=2 ExposureCompMode_Off=3");
    row("IVelkCamera", "ActiveCamera",
        "ActiveCameraFrontView=0 ActiveCameraRearView=1 ActiveCameraRearView2=2 "
        "ActiveCameraRearViewSAT=3 ActiveCameraFrontSAT=7 ActiveCameraCutter=9");
    row("IVelkCamera", "LocatorFrequency",
        "Off=0 LocatorFrequency_512=5 LocatorFrequency_640=6 LocatorFrequency_32768=9 "
        "LocatorFrequency_Default=255");
    row("IVelkCamera", "OperationModeState",
        "OperationModeStandard=0 OperationModeCleaning=1 OperationModeHorizontal=2 "
        "OperationModePosition=3");
    row("IVelkCamera", "LaserIntensity",
        "LaserIntensity0=0 LaserIntensity1=1 LaserIntensity2=2 LaserIntensity3=3 "
        "LaserIntensity4=4");
    row("IVelkCamera", "TOFMeasurementParameter",
        "Mode=0 CycleTime=1 CircularMeasurement=2 NoncircularMeasurement=3 FastMeterCounter=4 "
        "AutoCenter=5 FastMeasurement=6");
    row("IVelkCamera", "TOFCenterElevatorResponse", "Successfull=0 Error=1 Proceeding=2");
    row("IVelkCrawler", "EGearState", "EGearState0=0 EGearState1=1 EGearState2=2");
    row("IVelkCrawler", "EClutchState", "EClutchOff=0 EClutchOn=1");
    row("IVelkCrawler", "EClutchSecureMode",
        "EClutchSecureModeOff=0 EClutchSecureModeOn=1 EClutchSecureModeInit=2");
    row("IVelkCrawler", "EElevatorState", "EElevatorOff=0 EElevatorUp=1 EElevatorDown=2");
    row("IVelkCrawler", "ECrawlerRollState",
        "ECrawlerRollStateOK=0 ECrawlerRollStateLeft=1 ECrawlerRollStateRight=2 "
        "ECrawlerRollStateStop=3");
    row("IVelkCrawler", "ECruiseControlState",
        "ECruiseControlOff=0 ECruiseControlHide=1 ECruiseControlOn=2");
    row("IVelkCrawler", "ECrawlerAntiRollState", "EAntiRollOff=0 EAntiRollOn=1");
    row("IVelkControlPanel", "SDCardStatus",
        "SDCardStatus_ParserError=0 SDCardStatus_NotFound=1 SDCardStatus_NotFormatted=2 "
        "SDCardStatus_MultiplePartitions=3 SDCardStatus_SinglePartitionFat=4 "
        "SDCardStatus_SinglePartitionUnknownType=5 SDCardStatus_SinglePartitionExt=6 "
        "SDCardStatus_FileSystemExtCorrupted=7");
    row("IVelkControlPanel", "LeftJoystickControls",
        "CameraControl=0 InsertionControl=1 CutterControl=2");
    row("IVelkReel", "VideoSource",
        "VideoSourceInternal=0 VideoSourceExternal=1 VideoSourceExternal2=2");
    row("IVelkReel", "ReelMode", "ReelModeNotDefined=-1 ReelModeAuto=0 ReelModeManual=1");
    row("IVelkReel", "ReelDirMode", "ReelDirStd=0 ReelDirReverse=1");
    row("IVelkReel", "SQ18BExtOSDUnit", "SQ18BExtOSDUnitMetric=0 SQ18BExtOSDUnitFeet=1");
    row("IVelkPower", "EBatteryState",
        "ENotConnected=0 EState100=1 EState75=2 EState25=3 EStateCritical=4 EStateEmpty=5 "
        "EStateNotVisible=6");
    row("IVelkPower", "EPowerSupplyState", "EPSNotConnected=0 EPSConnected=1 EPBatteryConnected=2");
    row("IVelkPower", "EPowerSource", "EBatteryNone=0 EBattery1=1 EBattery2=2 EPowerSupply=3");
    row("IVelkSetting", "HdmiState", "Off=0 LiveStreaming=1 Mirroring=2 MirroringOrLive=3");
    // The single resets are powers of two, 1 to 16, and together make 31. ResetAll is 255, all
    // eight low bits, so it is not simply the sum of the named ones.
    row("IVelkSetting", "ResetType",
        "ResetNone=0 ResetLocale=1 ResetDeviceSettings=2 ResetMerivane=4 ResetTimeZone=8 "
        "ResetOSD=16 ResetAll=255");
    row("IVelkSetting", "OrientationMode", "Auto=0 Up=1 Down=2");
    row("IVelkCutter", "CutterMode", "Inactive=0 Active=1 Activating=2 Deactivating=3");
    row("IVelkCutter", "FanMode", "FanManual=0 FanAuto=1");
    row("SystemMonitor", "SystemPressureState",
        "SystemPressureOK=0 SystemPressureErrorTooHigh=1 SystemPressureErrorTooLow=2 "
        "SystemPressureWarningTooHigh=3 SystemPressureWarningTooLow=4 SystemPressureErrorDiff=5");
    // SystemMonitor is a class of the monitors and not an interface, but its two enumerations are
    // pinned in the same way.
    row("SystemMonitor", "ServiceAreaState",
        "ServiceAreaNotActive=0 ServiceAreaPartnerService=1 ServiceAreaQuorrel=2 "
        "ServiceAreaVelkService=3");
}

// Rebuilds the string from the meta-object, which keeps the keys in declaration order. A renamed,
// added, removed, moved or renumbered key therefore changes the result.
void TestInterfaces::enumerators()
{
    QFETCH(QString, owner);
    QFETCH(QString, enumeration);
    QFETCH(QString, expected);

    const QMetaObject *meta = interfaceMetaObject(owner);
    QVERIFY(meta);
    // Enumerations are found by their unqualified name within the owner; -1 means that it does not
    // exist or is not made known to the meta-object system.
    const int index = meta->indexOfEnumerator(enumeration.toLatin1().constData());
    QVERIFY2(index >= 0, qPrintable(enumeration));
    const QMetaEnum e = meta->enumerator(index);
    QStringList actual;
    for (int i = 0; i < e.keyCount(); ++i)
        actual.append(QStringLiteral("%1=%2").arg(QLatin1String(e.key(i))).arg(e.value(i)));
    QCOMPARE(actual.join(' '), expected);
    // Even enumerations whose values look like bits, such as ResetType, have to be declared as
    // plain enumerations and not as flags.
    QVERIFY(!e.isFlag());
}

void TestInterfaces::messageCodesHaveGaps()
{
    const QMetaEnum codes = QMetaEnum::fromType<IVelkMessage::EMessageCode>();
    // The codes run from 0 to 65, which is 66 numbers; without the four gaps below, 62 remain. A
    // code added at the end fails here as well as in the enumerators row.
    QCOMPARE(codes.keyCount(), 62);
    // valueToKey returns a null pointer for a value without a key, so giving one of these numbers
    // a meaning is noticed.
    for (int gap : {23, 38, 53, 54})
        QCOMPARE(codes.valueToKey(gap), nullptr);
    QCOMPARE(QByteArray(codes.valueToKey(51)), QByteArray("ErrorMqttClient"));
}

// -1 has to survive as a plain int, when cast back to the enumeration, and inside a QVariant. An
// unsigned representation on the way would turn it into a large positive number and it would no
// longer be equal to AtexWrongCode.
void TestInterfaces::atexWrongCodeStaysNegative()
{
    const int stored = int(IVelkMessage::AtexMessageCode::AtexWrongCode);
    QCOMPARE(stored, -1);
    QCOMPARE(IVelkMessage::AtexMessageCode(stored), IVelkMessage::AtexMessageCode::AtexWrongCode);
    const QVariant v = QVariant::fromValue(IVelkMessage::AtexMessageCode::AtexWrongCode);
    QCOMPARE(v.toInt(), -1);
}

void TestInterfaces::virtualTableOrder_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QStringList>("expected");
    const QHash<QString, QStringList> lists = frontObjectOrderFile(QStringLiteral("ops"));
    QStringList names = lists.keys();
    // QHash has no stable order, so the names are sorted to give the rows the same order in each
    // run.
    names.sort();
    for (const QString &name : qAsConst(names))
        QTest::newRow(qPrintable(name)) << name << lists.value(name);
    // Without this count, a line dropped from the file would silently drop its row. It equals the
    // number of entries in interfaceVtableOrders.
    QCOMPARE(names.size(), 11);
}

// Compares the order of the operations in the compiled class with the order file. Code that was
// built against an interface calls by slot number, so moving or inserting a virtual function would
// make it call the wrong one without any link error.
void TestInterfaces::virtualTableOrder()
{
    QFETCH(QString, interfaceName);
    QFETCH(QStringList, expected);

    // value gives an empty list for an interface that the table does not know, and the next line
    // turns this into a failure.
    QList<QPair<QString, int>> order = interfaceVtableOrders().value(interfaceName);
    QVERIFY(!order.isEmpty());
    // After sorting by slot the names can be compared as a sequence. With slots 14, 12 and 13 for
    // c, a and b, the result is a, b, c, and the step of one holds between neighbours.
    std::sort(order.begin(), order.end(),
              [](const auto &a, const auto &b) { return a.second < b.second; });
    QStringList actual;
    for (int i = 0; i < order.size(); ++i) {
        // A negative slot marks an operation that is not virtual. Sorting puts such entries first,
        // so they are met before the check for consecutive slots.
        QVERIFY2(order.at(i).second >= 0, qPrintable(order.at(i).first + " is not virtual"));
        // One slot after the other, right after QObject's own.
        if (i > 0)
            QCOMPARE(order.at(i).second, order.at(i - 1).second + 1);
        actual.append(order.at(i).first);
    }
    QCOMPARE(actual, expected);
}

void TestInterfaces::signalOrder_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QStringList>("expected");
    const QHash<QString, QStringList> lists = frontObjectOrderFile(QStringLiteral("signals"));
    QStringList names = lists.keys();
    names.sort();
    for (const QString &name : qAsConst(names))
        QTest::newRow(qPrintable(name)) << name << lists.value(name);
    // Fewer interfaces are required here than for the operations; the check mainly keeps an empty
    // or misnamed list from passing with hardly any rows.
    QVERIFY(names.size() >= 4);
}

void TestInterfaces::signalOrder()
{
    QFETCH(QString, interfaceName);
    QFETCH(QStringList, expected);

    const QMetaObject *meta = interfaceMetaObject(interfaceName);
    QVERIFY(meta);
    QStringList actual;
    // methodOffset skips the inherited methods, so QObject's destroyed and objectNameChanged do
    // not appear in the list.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // Only the name is kept, not the arguments: a changed parameter goes unnoticed, while
        // overloads add the same name several times. moc also lists a signal with default
        // arguments once for each shorter form.
        if (m.methodType() == QMetaMethod::Signal)
            actual.append(QString::fromLatin1(m.name()));
    }
    QCOMPARE(actual, expected);
}

// An empty enumerator marks a type for which no value is read; its 0 is then not used. The values
// include a negative one, ReelModeNotDefined, to show that the sign reaches QML.
void TestInterfaces::qmlTypesAreUncreatable_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("enumerator");
    QTest::addColumn<int>("value");
    QTest::newRow("VelkSystem") << "VelkSystem"
                                << "" << 0;
    QTest::newRow("VelkCapability") << "VelkCapability"
                                    << "" << 0;
    QTest::newRow("VelkCamera") << "VelkCamera"
                                << "ActiveCameraCutter" << 9;
    QTest::newRow("VelkCrawler") << "VelkCrawler"
                                 << "ECruiseControlOn" << 2;
    QTest::newRow("VelkControlPanel") << "VelkControlPanel"
                                      << "SDCardStatus_SinglePartitionExt" << 6;
    QTest::newRow("VelkReel") << "VelkReel"
                              << "ReelModeNotDefined" << -1;
    QTest::newRow("VelkPower") << "VelkPower"
                               << "EPowerSupply" << 3;
    QTest::newRow("VelkSetting") << "VelkSetting"
                                 << "ResetAll" << 255;
    QTest::newRow("VelkCutter") << "VelkCutter"
                                << "FanAuto" << 1;
    QTest::newRow("VelkCameraPositionSensor") << "VelkCameraPositionSensor"
                                              << "" << 0;
    QTest::newRow("VelkMessage") << "VelkMessage"
                                 << "Atex" << 2;
}

// A type may be named in QML for its enumerators but not instantiated. The first source tries to
// create an object and has to fail; the second reads an enumerator through the same type name.
void TestInterfaces::qmlTypesAreUncreatable()
{
    QFETCH(QString, type);
    QFETCH(QString, enumerator);
    QFETCH(int, value);

    QQmlEngine engine;
    QString errors;
    QObject *created = createInterfaceQml(
            engine,
            QStringLiteral("import QtQml 2.15\nimport velk.systemcontrol 1.0\n%1 {}\n")
                    .arg(type)
                    .toUtf8(),
            &errors);
    QVERIFY(!created);
    // The wording matters: a type that was not registered at all would also give no object, but
    // with another error.
    QVERIFY2(errors.contains(QLatin1String("not creatable")), qPrintable(errors));

    if (enumerator.isEmpty())
        return;
    // For VelkCamera and ActiveCameraCutter the source becomes "property int value:
    // VelkCamera.ActiveCameraCutter", which has to read 9.
    QScopedPointer<QObject> reader(
            createInterfaceQml(engine,
                               QStringLiteral("import QtQml 2.15\nimport velk.systemcontrol 1.0\n"
                                              "QtObject { property int value: %1.%2 }\n")
                                       .arg(type, enumerator)
                                       .toUtf8(),
                               &errors));
    QVERIFY2(reader, qPrintable(errors));
    QCOMPARE(reader->property("value").toInt(), value);
}

// The getter is named separately because it cannot be derived from the property: factoryReset is
// read through getActiveFactoryReset, and cameraZoomSpeedMax has no prefix at all. A wrong getter
// name leaves the fake without the value and the read fails.
void TestInterfaces::qmlReadOnlyPropertyKeepsValue_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("getter");
    QTest::newRow("system.velkSerialNumber") << "system"
                                             << "velkSerialNumber"
                                             << "getVelkSerialNumber";
    QTest::newRow("capability.cameraLaserAvailable") << "capability"
                                                     << "cameraLaserAvailable"
                                                     << "isCameraLaserAvailable";
    QTest::newRow("capability.cameraZoomSpeedMax") << "capability"
                                                   << "cameraZoomSpeedMax"
                                                   << "cameraZoomSpeedMax";
    QTest::newRow("camera.pan360Position") << "camera"
                                           << "pan360Position"
                                           << "getPan360Position";
    QTest::newRow("camera.ring3Intensity") << "camera"
                                           << "ring3Intensity"
                                           << "getRing3Intensity";
    QTest::newRow("crawler.crawlerRollState") << "crawler"
                                              << "crawlerRollState"
                                              << "getCrawlerRollState";
    QTest::newRow("crawler.crawlerPitch") << "crawler"
                                          << "crawlerPitch"
                                          << "getCrawlerPitch";
    QTest::newRow("crawler.crawlerRoll") << "crawler"
                                         << "crawlerRoll"
                                         << "getCrawlerRoll";
    QTest::newRow("crawler.insertionPitch") << "crawler"
                                            << "insertionPitch"
                                            << "getInsertionPitch";
    QTest::newRow("crawler.insertionRoll") << "crawler"
                                           << "insertionRoll"
                                           << "getInsertionRoll";
    QTest::newRow("camera.verticalFOV") << "camera"
                                        << "verticalFOV"
                                        << "getVerticalFOV";
    QTest::newRow("camera.tofCenterElevatorStatus") << "camera"
                                                    << "tofCenterElevatorStatus"
                                                    << "getTOFCenterElevatorStatus";
    QTest::newRow("controlPanel.leftJoystickActiveControl") << "controlPanel"
                                                            << "leftJoystickActiveControl"
                                                            << "getLeftJoystickActiveControl";
    QTest::newRow("setting.factoryReset") << "setting"
                                          << "factoryReset"
                                          << "getActiveFactoryReset";
    QTest::newRow("cutter.isFanEnabled") << "cutter"
                                         << "isFanEnabled"
                                         << "getFanEnabled";
}

// Tries to assign to a read-only property from QML and checks three things: the assignment throws,
// the value stays, and no setter of the fake was called.
void TestInterfaces::qmlReadOnlyPropertyKeepsValue()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, getter);

    FakeIVelkSystem system;
    FakeIVelkCapability capability;
    FakeIVelkCamera camera;
    FakeIVelkCrawler crawler;
    FakeIVelkControlPanel controlPanel;
    FakeIVelkSetting setting;
    FakeIVelkCutter cutter;
    const QHash<QString, InterfaceFakeBase *> fakes = {
            {"system", &system},   {"capability", &capability},     {"camera", &camera},
            {"crawler", &crawler}, {"controlPanel", &controlPanel}, {"setting", &setting},
            {"cutter", &cutter}};
    // The preset 1 differs from the 0 that assign tries to write, so a write that went through
    // could not pass for the old value. The object name has to be a key of the table, otherwise
    // this would dereference a null pointer.
    fakes.value(object)->values.insert(getter, 1);

    QQmlEngine engine;
    engine.rootContext()->setContextProperty("system", &system);
    engine.rootContext()->setContextProperty("capability", &capability);
    engine.rootContext()->setContextProperty("camera", &camera);
    engine.rootContext()->setContextProperty("crawler", &crawler);
    engine.rootContext()->setContextProperty("controlPanel", &controlPanel);
    engine.rootContext()->setContextProperty("setting", &setting);
    engine.rootContext()->setContextProperty("cutter", &cutter);
    QString errors;
    // assign catches the exception and returns its text, so that the reason can be compared in
    // C++. read wraps the value in Number, which turns a true into 1 and lets boolean, numeric and
    // enumeration properties share one comparison.
    QScopedPointer<QObject> root(createInterfaceQml(
            engine,
            QStringLiteral(
                    "import QtQml 2.15\nQtObject {\n"
                    "  function assign() {\n"
                    "    try { %1.%2 = 0; return 'assigned' } catch (e) { return String(e) }\n"
                    "  }\n"
                    "  function read() { return Number(%1.%2) }\n}\n")
                    .arg(object, property)
                    .toUtf8(),
            &errors));
    QVERIFY2(root, qPrintable(errors));

    QVariant outcome;
    QMetaObject::invokeMethod(root.data(), "assign", Q_RETURN_ARG(QVariant, outcome));
    QVERIFY2(outcome.toString().contains(QLatin1String("read-only")),
             qPrintable(outcome.toString()));
    QVariant value;
    QMetaObject::invokeMethod(root.data(), "read", Q_RETURN_ARG(QVariant, value));
    QCOMPARE(value.toInt(), 1);
    // Only names beginning with "set" count as setters here; the getter calls made by read are
    // recorded as well and are allowed.
    for (const FakeCall &call : fakes.value(object)->calls)
        QVERIFY2(!call.name.startsWith(QLatin1String("set")), qPrintable(call.name));
}

// The argument column is an int for all kinds of property: true is expected as 1 and an enumerator
// as its number, so AE_Bright is 13. The setter is given separately because names differ, as with
// shutdownActive and activateShutdown.
void TestInterfaces::qmlWritablePropertyReachesSetter_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("argument");
    QTest::newRow("fullStopActive") << "system"
                                    << "fullStopActive = true"
                                    << "setFullStopActive" << 1;
    QTest::newRow("touchScreenActive") << "system"
                                       << "touchScreenActive = true"
                                       << "setTouchScreenActive" << 1;
    QTest::newRow("gpsEnabled") << "system"
                                << "gpsEnabled = true"
                                << "setGpsEnabled" << 1;
    QTest::newRow("coreDumpEnabled") << "system"
                                     << "coreDumpEnabled = true"
                                     << "setCoreDumpEnabled" << 1;
    QTest::newRow("autoExposureMode") << "camera"
                                      << "autoExposureMode = VelkCamera.AE_Bright"
                                      << "setAutoExposureMode" << 13;
    QTest::newRow("focusModeTune") << "camera"
                                   << "focusModeTune = VelkCamera.FocusMode_gDN300"
                                   << "setFocusModeTune" << 5;
    QTest::newRow("lightIntensity") << "camera"
                                    << "lightIntensity = 80"
                                    << "setLightIntensity" << 80;
    QTest::newRow("activeCamera") << "camera"
                                  << "activeCamera = VelkCamera.ActiveCameraFrontSAT"
                                  << "setActiveCamera" << 7;
    QTest::newRow("crawlerSpeed") << "crawler"
                                  << "crawlerSpeed = -40"
                                  << "setCrawlerSpeed" << -40;
    QTest::newRow("allowNextClutchCmd") << "crawler"
                                        << "allowNextClutchCmd = true"
                                        << "setAllowNewClutchCmd" << 1;
    QTest::newRow("shutdownActive") << "power"
                                    << "shutdownActive = true"
                                    << "activateShutdown" << 1;
    QTest::newRow("shutdownDelay") << "power"
                                   << "shutdownDelay = 10"
                                   << "setShutdownDelay" << 10;
    QTest::newRow("displayOrientation") << "setting"
                                        << "displayOrientation = VelkSetting.Down"
                                        << "setDisplayOrientation" << 2;
    QTest::newRow("unwindDelay") << "reel"
                                 << "unwindDelay = 350"
                                 << "setUnwindDelay" << 350;
    QTest::newRow("cutterTargetSpeed") << "cutter"
                                       << "cutterTargetSpeed = 55"
                                       << "setCutterTargetSpeed" << 55;
}

void TestInterfaces::qmlWritablePropertyReachesSetter()
{
    QFETCH(QString, object);
    QFETCH(QString, assignment);
    QFETCH(QString, setter);
    QFETCH(int, argument);

    FakeIVelkSystem system;
    FakeIVelkCamera camera;
    FakeIVelkCrawler crawler;
    FakeIVelkPower power;
    FakeIVelkSetting setting;
    FakeIVelkReel reel;
    FakeIVelkCutter cutter;
    // The same fakes are kept twice, once as the base that records the calls and once as the
    // QObject that the engine needs. Both tables need an entry for each object named in the rows.
    const QHash<QString, InterfaceFakeBase *> fakes = {
            {"system", &system},   {"camera", &camera}, {"crawler", &crawler}, {"power", &power},
            {"setting", &setting}, {"reel", &reel},     {"cutter", &cutter}};
    const QHash<QString, QObject *> objects = {
            {"system", &system},   {"camera", &camera}, {"crawler", &crawler}, {"power", &power},
            {"setting", &setting}, {"reel", &reel},     {"cutter", &cutter}};

    QQmlEngine engine;
    engine.rootContext()->setContextProperty(object, objects.value(object));
    QString errors;
    // The assignment stands in Component.onCompleted, which runs within create. The call is
    // therefore already recorded when the root object comes back, and no event loop is needed.
    QScopedPointer<QObject> root(createInterfaceQml(
            engine,
            QStringLiteral("import QtQml 2.15\nimport velk.systemcontrol 1.0\nQtObject {\n"
                           "  Component.onCompleted: %1.%2\n}\n")
                    .arg(object, assignment)
                    .toUtf8(),
            &errors));
    QVERIFY2(root, qPrintable(errors));

    const QList<FakeCall> calls = fakes.value(object)->calls;
    // Searches by name instead of taking the first call, as other calls to the fake may be
    // recorded as well. If the setter is missing, the failure message lists what was called
    // instead.
    const auto it = std::find_if(calls.begin(), calls.end(),
                                 [&](const FakeCall &c) { return c.name == setter; });
    QVERIFY2(it != calls.end(), qPrintable(fakes.value(object)->callNames().join(',')));
    QCOMPARE(it->args.size(), 1);
    QCOMPARE(it->args.at(0).toInt(), argument);
}

// What QML makes of a signed 8-bit property: a character, not a number. 65 reads as "A" and
// adding 1 appends "1"; only writing goes through. This is why the brightness and the reel's
// speed and power are int properties over their signed 8-bit operations.
void TestInterfaces::qmlShowsASignedCharAsACharacter()
{
    // This holder is used in place of an interface because the interfaces offer these levels as
    // int and could not show the effect.
    SignedLevel holder;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("holder", &holder);
    QString errors;
    QScopedPointer<QObject> root(createInterfaceQml(engine,
                                                    "import QtQml 2.15\nQtObject {\n"
                                                    "  property var kind: typeof holder.level\n"
                                                    "  property var shown: '' + holder.level\n"
                                                    "  property var next: holder.level + 1\n"
                                                    "  function write(v) { holder.level = v }\n}\n",
                                                    &errors));
    QVERIFY2(root, qPrintable(errors));
    QCOMPARE(root->property("kind").toString(), QString("object"));
    QCOMPARE(root->property("shown").toString(), QString("A"));
    QCOMPARE(root->property("next").toString(), QString("A1"));
    // The value goes in as a number: -100 fits the signed 8-bit range and arrives unchanged,
    // although reading it back in QML would give a character again.
    QVERIFY(QMetaObject::invokeMethod(root.data(), "write", Q_ARG(QVariant, -100)));
    QCOMPARE(int(holder.level()), -100);
}

// The values stay within -128 to 127, the range of the setters, and include both signs.
void TestInterfaces::levelPropertiesAreNumbersInQml_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("value");
    QTest::newRow("setting.displayBrightness") << "setting"
                                               << "displayBrightness"
                                               << "setDisplayBrightness" << 60;
    QTest::newRow("reel.reelSpeed") << "reel"
                                    << "reelSpeed"
                                    << "setReelSpeed" << -100;
    QTest::newRow("reel.reelPower") << "reel"
                                    << "reelPower"
                                    << "setReelPower" << 55;
}

// The brightness and the reel's speed and power reach QML as numbers, negative ones too, and
// QML's numbers reach their signed 8-bit setters.
void TestInterfaces::levelPropertiesAreNumbersInQml()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, setter);
    QFETCH(int, value);
    FakeIVelkSetting setting;
    FakeIVelkReel reel;
    // The test needs the fake under two base types: as a QObject for the engine and the
    // meta-object, and as InterfaceFakeBase for its values and calls. The cast on one branch gives
    // the conditional expression its common type.
    QObject *target = object == "setting" ? static_cast<QObject *>(&setting) : &reel;
    InterfaceFakeBase *fake =
            object == "setting" ? static_cast<InterfaceFakeBase *>(&setting) : &reel;
    const QMetaObject *meta = target->metaObject();
    const QMetaProperty p = meta->property(meta->indexOfProperty(qPrintable(property)));
    // Checks the declared type directly. If the property were declared as signed char again, this
    // would name the cause before the QML part shows the symptom.
    QCOMPARE(QByteArray(p.typeName()), QByteArray("int"));

    // Derives the getter's name from the setter's by exchanging the first three letters, so
    // setReelSpeed gives getReelSpeed. The preset -7 differs from each value written, which keeps
    // reading and writing apart.
    fake->values.insert(QString(setter).replace(0, 3, "get"), -7);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(object, target);
    QString errors;
    // The first arg call fills %1 and %2, the second one %3. For reelSpeed the assignment becomes
    // "reel.reelSpeed = -100", carried out while the object is being created.
    QScopedPointer<QObject> root(
            createInterfaceQml(engine,
                               QStringLiteral("import QtQml 2.15\nQtObject {\n"
                                              "  property var kind: typeof %1.%2\n"
                                              "  property var read: %1.%2\n"
                                              "  Component.onCompleted: %1.%2 = %3\n}\n")
                                       .arg(object, property)
                                       .arg(value)
                                       .toUtf8(),
                               &errors));
    QVERIFY2(root, qPrintable(errors));
    QCOMPARE(root->property("kind").toString(), QString("number"));
    QCOMPARE(root->property("read").toInt(), -7);
    const QList<FakeCall> calls = fake->calls;
    const auto it = std::find_if(calls.begin(), calls.end(),
                                 [&](const FakeCall &c) { return c.name == setter; });
    QVERIFY2(it != calls.end(), qPrintable(fake->callNames().join(',')));
    QCOMPARE(it->args.value(0).toInt(), value);
}

// IVelkCamera has both a property and a signal called activeCamera. QML has to find the property
// under that name, and a binding on it has to follow the property's own notification.
void TestInterfaces::qmlActiveCameraIsTheProperty()
{
    FakeIVelkCamera camera;
    camera.values.insert("getActiveCamera", int(IVelkCamera::ActiveCameraCutter));
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("camera", &camera);
    QString errors;
    // If the signal hid the property, typeof would not give "number". The strict comparison
    // converts nothing, so isCutter is true only when the property and the enumerator have both
    // type and value in common.
    QScopedPointer<QObject> root(
            createInterfaceQml(engine,
                               "import QtQml 2.15\nimport velk.systemcontrol 1.0\n"
                               "QtObject {\n"
                               "  property var value: camera.activeCamera\n"
                               "  property string kind: typeof camera.activeCamera\n"
                               "  property bool isCutter: camera.activeCamera === "
                               "VelkCamera.ActiveCameraCutter\n"
                               "}\n",
                               &errors));
    QVERIFY2(root, qPrintable(errors));
    QCOMPARE(root->property("kind").toString(), QStringLiteral("number"));
    QCOMPARE(root->property("value").toInt(), 9);
    QVERIFY(root->property("isCutter").toBool());

    // The binding follows activeCameraChanged, not the signal named like the property.
    camera.values.insert("getActiveCamera", int(IVelkCamera::ActiveCameraRearView2));
    // The fake already answers 2 at this point, but the binding still shows 9: it is evaluated
    // again only on its notify signal, emitted two lines further down.
    emit camera.activeCamera();
    QCOMPARE(root->property("value").toInt(), 9);
    emit camera.activeCameraChanged();
    QCOMPARE(root->property("value").toInt(), 2);
}

void TestInterfaces::deviceListCrossesQueuedConnection()
{
    FakeIVelkMqtt mqtt;
    QThread thread;
    QObject receiver;
    // A slot runs in the thread its receiver lives in, so moving the receiver is what takes the
    // lambda out of the test's thread. It may be moved because it has no parent.
    receiver.moveToThread(&thread);
    thread.start();
    // Stops the thread however the test ends.
    struct Stopper
    {
        QThread &thread;
        // Locals are destroyed in reverse order, so this runs before receiver and thread are
        // destroyed. Destroying a QThread that is still running ends the program, hence the wait
        // after quit.
        ~Stopper()
        {
            thread.quit();
            thread.wait();
        }
    } stopper{thread};

    MqttDeviceList received;
    QThread *receivedIn = nullptr;
    // Carries the hand-over between the threads. The lambda stores 1 with release after writing
    // the two results, and the test loads it with acquire, so once it sees 1 it also sees the list
    // and the thread pointer.
    QAtomicInt done = 0;
    // A queued connection copies the argument into an event and needs the meta type of
    // MqttDeviceList for that. Without it the call would not be delivered and the wait for done
    // would run out.
    QObject::connect(
            &mqtt, &IVelkMqtt::deviceListChanged, &receiver,
            [&](const MqttDeviceList &list) {
                received = list;
                receivedIn = QThread::currentThread();
                done.storeRelease(1);
            },
            Qt::QueuedConnection);
    MqttDeviceList list;
    // operator[] creates the inner map at first use, so both lines fill the one entry "RT850-1"
    // with two attributes.
    list["RT850-1"]["product_id"] = "117440530";
    list["RT850-1"]["connected"] = "true";
    emit mqtt.deviceListChanged(list);
    QTRY_COMPARE(done.loadAcquire(), 1);
    QCOMPARE(received, list);
    // Shows that the call really crossed threads; a direct call would have delivered the same list
    // from the test's own thread.
    QCOMPARE(receivedIn, &thread);

    // Connections made by signature text find the type by its qualified name.
    QVERIFY(QMetaType::type("Velk::Library::MqttDeviceList") != QMetaType::UnknownType);
    // The short name is looked up too, because a queued connection made by text finds the type
    // only under the exact spelling used in the signature.
    QVERIFY(QMetaType::type("MqttDeviceList") != QMetaType::UnknownType);
}

void TestInterfaces::reelDefaultUnwindDelayIsConstant()
{
    FakeIVelkReel reel;
    QCOMPARE(reel.property("reelUnwindDelayDefault").toInt(), 200);
    // setProperty returns false for a property without a write function, and the value read
    // afterwards has to be the unchanged 200.
    QVERIFY(!reel.setProperty("reelUnwindDelayDefault", 300));
    QCOMPARE(reel.property("reelUnwindDelayDefault").toInt(), 200);
    const QMetaProperty p = IVelkReel::staticMetaObject.property(
            IVelkReel::staticMetaObject.indexOfProperty("reelUnwindDelayDefault"));
    // A constant property has no notify signal to offer, and QML does not warn when a binding
    // reads it. Making the default changeable would therefore need more than a setter.
    QVERIFY(p.isConstant());
}

// QML and the other libraries see the interfaces: an implementation class that declared a
// signal, property or enumeration of its own would offer what the interface does not promise.
void TestInterfaces::implementationsAddOnlySlotsAndMethods()
{
    // Listed by hand: a new implementation class is checked only once it has been added here.
    const QList<const QMetaObject *> implementations{
            &CVelkCapability::staticMetaObject,   &CVelkSystem::staticMetaObject,
            &CVelkControlPanel::staticMetaObject, &CVelkCamera::staticMetaObject,
            &CVelkCrawler::staticMetaObject,      &CVelkReel::staticMetaObject,
            &CVelkKelm::staticMetaObject,         &CVelkPower::staticMetaObject,
            &CVelkSetting::staticMetaObject,      &CVelkMqtt::staticMetaObject,
            &CVelkCutter::staticMetaObject,       &CVelkCameraPositionSensor::staticMetaObject,
            &CVelkJoystick::staticMetaObject};
    for (const QMetaObject *meta : implementations) {
        const char *name = meta->className();
        // The offset is the number of inherited entries and the count includes the class's own, so
        // equal numbers mean that it adds none. An interface with 12 properties gives 12 and 12;
        // one more in the implementation gives a count of 13.
        QVERIFY2(meta->propertyCount() == meta->propertyOffset(), name);
        QVERIFY2(meta->enumeratorCount() == meta->enumeratorOffset(), name);
        // Slots and invokable methods of the class itself are permitted, so the methods have to be
        // looked at one by one and only a signal fails.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            QVERIFY2(meta->method(i).methodType() != QMetaMethod::Signal,
                     qPrintable(QString::fromLatin1(name)
                                + "::" + QString::fromLatin1(meta->method(i).methodSignature())));
    }
}

// The height has no signal of its own: a binding on it follows the percentage's.
void TestInterfaces::heightBindingFollowsThePercentageSignal()
{
    FakeIVelkCrawler crawler;
    crawler.values.insert("getElevatorPositionHeight", 120);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("crawler", &crawler);
    QString errors;
    QScopedPointer<QObject> root(createInterfaceQml(
            engine,
            "import QtQml 2.15\nQtObject { property int height: crawler.elevatorPositionHeight }\n",
            &errors));
    QVERIFY2(root, qPrintable(errors));
    QCOMPARE(root->property("height").toInt(), 120);
    // Changing the fake's value alone notifies nobody; the binding reads 250 only after the signal
    // below. If the property lost this notify signal, the height shown would stay at 120.
    crawler.values.insert("getElevatorPositionHeight", 250);
    emit crawler.elevatorPositionPercentageChanged();
    QCOMPARE(root->property("height").toInt(), 250);
}

// Supplies the application object, which has to exist before the QML engines and the timed waits
// in these tests are used.
QTEST_MAIN(TestInterfaces)
#include "tst_interfaces.moc"
