#include "libdevicesystem/atex/atexmessage.h"
#include "libdevicesystem/atex/velkdeviceconverter.h"
#include "libdevicesystem/cvelkmessage.h"
#include "libtranslation/ccryptocoder.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"
#include "testsupport/queuedsignalcounter.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace Velk::Library;
using Tavrin::Base::UiMessageTypes;
using Tavrin::UiMessenger::UiMessage;
using Tavrin::UiMessenger::UiMessenger;
using Velk::Atex::AtexMessage;
using DeviceType = IVelkMessage::DeviceType;
using AtexCode = IVelkMessage::AtexMessageCode;

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void deviceMessage_data();
    void deviceMessage();
    void filledInValuesAreEscaped_data();
    void filledInValuesAreEscaped();
    void everyCodeHasItsKind_data();
    void everyCodeHasItsKind();
    void textsComeFromTheTranslation();
    void atexMessage_data();
    void atexMessage();
    void nodeDeviceType_data();
    void nodeDeviceType();
    void deviceNames_data();
    void deviceNames();
};

void TestMessages::deviceMessage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("device");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<quint32>("errorCode");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("bodyEnd"); // empty: not checked
    QTest::addColumn<int>("serialShown");

    const QVariant none;
    const int panel = int(DeviceType::ControlPanel);
    QTest::newRow("mqtt client error") << 51 << -1 << panel << QVariant(7) << 0x80300033u
                                       << int(UiMessageTypes::Error) << 1 << "<b>ERROR</b>"
                                       << "please contact the service department." << 0;
    QTest::newRow("code above the table") << 70 << -1 << panel << none << 0x80300046u
                                          << int(UiMessageTypes::Error) << 1 << "<b>DEBUG</b>"
                                          << "<b>Please contact your service partner</b>" << 0;
    QTest::newRow("66 is an error") << 66 << -1 << panel << none << 0x80300042u
                                    << int(UiMessageTypes::Error) << 1 << "<b>DEBUG</b>"
                                    << "<b>Please contact your service partner</b>" << 0;
    QTest::newRow("shutdown question")
            << 21 << -1 << panel << none << 0x80300015u << int(UiMessageTypes::Question) << 12
            << "<b>INFORMATION</b>"
            << "opened projects will be finalized</b>" << 0;
    QTest::newRow("battery one active") << 17 << -1 << panel << none << 0x80300011u
                                        << int(UiMessageTypes::Info) << 1 << "<b>INFORMATION</b>"
                                        << "<b>Battery One, active</b>" << 0;
    QTest::newRow("crawler not horizontal")
            << 8 << -1 << panel << none << 0x80300008u << int(UiMessageTypes::Question) << 12
            << "<b>QUESTION</b>"
            << "release the clutch?" << 0;
    QTest::newRow("no atex pressure too low")
            << 22 << 1234 << int(DeviceType::Crawler) << none << 0x80300016u
            << int(UiMessageTypes::Error) << 1 << "<b>ERROR</b>"
            << "<h1>Critical pressure error</h1><p><p>Device: Crawler.<p>The device reports a "
               "critical pressure level below 200 mBar.<p>Please check the device as soon as "
               "possible."
            << 1234;
    QVariantMap deviceCode{{"device", "Crawler"}, {"code", "12"}, {"subcode", "3"}};
    QTest::newRow("device code warning")
            << 57 << -1 << panel << QVariant(deviceCode) << 0x80300039u
            << int(UiMessageTypes::Warning) << 1 << "<b>WARNING</b>"
            << "Device      : Crawler<p>Code     : 12<p>Subcode      : 3" << 0;
    QTest::newRow("device code error without subcode")
            << 58 << -1 << panel << QVariant(QVariantMap{{"device", "Reel"}, {"code", "4"}})
            << 0x8030003Au << int(UiMessageTypes::Error) << 1 << "<b>ERROR</b>"
            << "Device        : Reel<p>Code     : 4<p>Subcode      : " << 0;
    QTest::newRow("contact database too large")
            << 45 << -1 << panel << QVariant("FAT32") << 0x8030002Du << int(UiMessageTypes::Error)
            << 1 << "<b>ERROR</b>"
            << "for the mounted file system (FAT32)" << 0;
    QTest::newRow("older software version") << 25 << 5 << panel << none << 0x80300019u
                                            << int(UiMessageTypes::Error) << 1 << "<b>ERROR</b>"
                                            << "<b>Please contact your service partner</b>" << 5;
    QTest::newRow("cutter active") << 64 << -1 << panel << none << 0x80300040u
                                   << int(UiMessageTypes::Warning) << 12 << "<b>WARNING</b>"
                                   << "all safety guards are in place" << 0;
    QTest::newRow("pitch calibration") << 48 << -1 << panel << none << 0x80300030u
                                       << int(UiMessageTypes::Warning) << 12 << "<b>WARNING</b>"
                                       << "calibrate the pitch of the crawler?" << 0;
    QTest::newRow("torvik device shares its key")
            << 65 << -1 << panel << none << 0x80300041u << int(UiMessageTypes::Error) << 1
            << "<b>ERROR</b>"
            << "External Torvik device disconnected." << 0;
    QTest::newRow("import parser warning") << 41 << -1 << panel << none << 0x80300029u
                                           << int(UiMessageTypes::Error) << 1 << "<b>DEBUG</b>"
                                           << "<b>Please contact your service partner</b>" << 0;
}

// serial -1: the form with a value; otherwise the form with serial number and device type.
void TestMessages::deviceMessage()
{
    QFETCH(int, code);
    QFETCH(int, serial);
    QFETCH(int, device);
    QFETCH(QVariant, value);
    QFETCH(quint32, errorCode);
    QFETCH(int, level);
    QFETCH(int, buttons);
    QFETCH(QString, title);
    QFETCH(QString, bodyEnd);
    QFETCH(int, serialShown);

    const auto c = CVelkMessage::EMessageCode(code);
    UiMessage *message = serial < 0 ? CVelkMessage::logUiVelkMessage(c, value)
                                    : CVelkMessage::logUiVelkMessage(c, serial, DeviceType(device));
    QVERIFY(message);
    QCOMPARE(UiMessenger::instance()->currentMessage(), message);
    QCOMPARE(message->getErrorCode(), errorCode);
    QCOMPARE(int(message->getLevel()), level);
    QCOMPARE(message->getMsgButtons(), buttons);
    QCOMPARE(message->getTitle(), title);
    QVERIFY2(message->getBody().endsWith(bodyEnd), qPrintable(message->getBody()));
    QCOMPARE(message->getCategory(), 1);
    QCOMPARE(message->getDeviceSerialNumber(), serialShown);
    QCOMPARE(CVelkMessage::getErrorCode(c), errorCode);
}

void TestMessages::filledInValuesAreEscaped_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("bodyEnd");
    QTest::newRow("file system name")
            << 45 << QVariant("<b>") << "for the mounted file system (&lt;b&gt;)";
    QTest::newRow("device code")
            << 57
            << QVariant(QVariantMap{
                       {"device", "<img src=x>"}, {"code", "a&b"}, {"subcode", "\"%1\""}})
            << "Device      : &lt;img src=x&gt;<p>Code     : a&amp;b<p>Subcode      : "
               "&quot;%1&quot;";
}

void TestMessages::filledInValuesAreEscaped()
{
    QFETCH(int, code);
    QFETCH(QVariant, value);
    QFETCH(QString, bodyEnd);
    UiMessage *message = CVelkMessage::logUiVelkMessage(CVelkMessage::EMessageCode(code), value);
    QVERIFY2(message->getBody().endsWith(bodyEnd), qPrintable(message->getBody()));
    // The template's own markup stays.
    QVERIFY(message->getBody().startsWith(QLatin1String("<b>")));
}

namespace {

bool within(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool between(int code, int first, int last)
{
    return code >= first && code <= last;
}

} // namespace

// Level, title, buttons and, for the codes without a text of their own, the service-contact
// body, for every value a caller can pass: the gaps, one below the table and a few above.
void TestMessages::everyCodeHasItsKind_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("serviceContact");

    for (int code = -1; code <= 70; ++code) {
        int level = UiMessageTypes::Error;
        if (within(code, {0, 7, 43, 63}) || between(code, 11, 19))
            level = UiMessageTypes::Info;
        else if (within(code, {8, 21}))
            level = UiMessageTypes::Question;
        else if (within(code, {2, 9, 10, 47, 48, 52, 56, 57, 64}))
            level = UiMessageTypes::Warning;

        QString title = QStringLiteral("<b>ERROR</b>");
        if (within(code, {0, 7, 21, 43, 63}) || between(code, 11, 19))
            title = QStringLiteral("<b>INFORMATION</b>");
        else if (within(code, {2, 9, 10, 47, 48, 52, 56, 57, 64}))
            title = QStringLiteral("<b>WARNING</b>");
        else if (code == 8)
            title = QStringLiteral("<b>QUESTION</b>");
        else if (within(code, {1, 23, 46, 50, 53, 54}) || between(code, 40, 42) || code > 65)
            title = QStringLiteral("<b>DEBUG</b>");

        const int buttons = within(code, {8, 21, 48, 64})
                                    ? int(UiMessage::ButtonYes | UiMessage::ButtonNo)
                                    : int(UiMessage::ButtonOk);
        const bool serviceContact =
                code < 0 || within(code, {1, 23, 53, 54}) || between(code, 24, 42) || code > 65;
        QTest::addRow("code %d", code) << code << level << title << buttons << serviceContact;
    }
}

void TestMessages::everyCodeHasItsKind()
{
    QFETCH(int, code);
    QFETCH(int, level);
    QFETCH(QString, title);
    QFETCH(int, buttons);
    QFETCH(bool, serviceContact);

    UiMessage *message = CVelkMessage::createUiMessage(CVelkMessage::EMessageCode(code), 77,
                                                       DeviceType::Reel, QVariant());
    QVERIFY(message);
    QCOMPARE(int(message->getLevel()), level);
    QCOMPARE(message->getTitle(), title);
    QCOMPARE(message->getMsgButtons(), buttons);
    QCOMPARE(message->getBody() == QLatin1String("<b>Please contact your service partner</b>"),
             serviceContact);
    QCOMPARE(message->getErrorCode(), quint32(code) | 0x80300000u);
    QCOMPARE(message->getDeviceSerialNumber(), 77);
}

// With a translation loaded, titles and bodies are read under the device messages' context
// and each code's own key; the placeholders of the translated text are filled in.
void TestMessages::textsComeFromTheTranslation()
{
    Tavrin::Translation::CCryptoCoder::setDefaultKeyMaterial("VmVsa01lc3NhZ2VUZXh0cyE=",
                                                             "VelkMsgSalt9");
    const Tavrin::Translation::CCryptoCoder coder;
    const QList<QPair<QByteArray, QString>> words{
            {"TitelWarning", "WARNUNG"},
            {"TitelError", "FEHLER"},
            {"TitelQuestion", "FRAGE"},
            {"DefaultTitel", "FEHLERSUCHE"},
            {"TestingCppBodyMsg", "Deckel zu nah"},
            {"WarningAutostopFunctionAreaCloseToTheSewerCoverMsg", "Position falsch"},
            {"ErrorTorvik", "Torvik-Fehler"},
            {"WarningDeviceCodeMsg", "Code %2.%3 von %1"},
            {"NoAtexErrorPressureCriticalTooLowMsg", "Druck zu tief: %1"},
            {"ErrorContactDatabaseToLargeFileSystem", "Zu gross für %1"},
            {"DefaultServiceContactMsg", "Bitte Service rufen"},
    };
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("velk.lng")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Keys;DEU_D\n");
    for (const auto &word : words)
        file.write("Velk.Corvane.velkbackend.VelkMessage.Txt." + word.first + ';'
                   + coder.encrypt(word.second) + '\n');
    file.close();

    Tavrin::Translation::CTranslator *translator = Tavrin::Translation::CTranslator::instance();
    const auto untranslate = qScopeGuard([translator] {
        translator->clearData();
        translator->setTranslationFile(QString());
    });
    translator->setTranslationFile(file.fileName());
    QueuedSignalCounter loaded(translator, &Tavrin::Translation::CTranslator::currentLocaleChanged);
    translator->setCurrentLocale(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(loaded.wait(10000));

    struct Case
    {
        int code;
        DeviceType device;
        QVariant value;
        QString title;
        QString body;
    };
    const QVariantMap deviceCode{{"device", "Crawler"}, {"code", "12"}, {"subcode", "3"}};
    const QList<Case> cases{
            {2, DeviceType::ControlPanel, QVariant(), "WARNUNG", "Deckel zu nah"},
            {3, DeviceType::ControlPanel, QVariant(), "FEHLER", "Position falsch"},
            {8, DeviceType::ControlPanel, QVariant(), "FRAGE",
             "<b>The crawler does not appear to be horizontally positioned.</b> <p><p>Are you "
             "sure you want to release the clutch?"},
            {59, DeviceType::ControlPanel, QVariant(), "FEHLER", "Torvik-Fehler"},
            {65, DeviceType::ControlPanel, QVariant(), "FEHLER", "Torvik-Fehler"},
            {57, DeviceType::ControlPanel, deviceCode, "WARNUNG", "Code 12.3 von Crawler"},
            {22, DeviceType::Crawler, QVariant(), "FEHLER", "Druck zu tief: Crawler"},
            {45, DeviceType::ControlPanel, QVariant("vfat"), "FEHLER", "Zu gross für vfat"},
            {25, DeviceType::ControlPanel, QVariant(), "FEHLER", "Bitte Service rufen"},
            {66, DeviceType::ControlPanel, QVariant(), "FEHLERSUCHE", "Bitte Service rufen"},
            // Not in the file: the English defaults.
            {17, DeviceType::ControlPanel, QVariant(), "<b>INFORMATION</b>",
             "<b>Battery One, active</b>"},
    };
    for (const Case &c : cases) {
        UiMessage *message = CVelkMessage::createUiMessage(CVelkMessage::EMessageCode(c.code), 0,
                                                           c.device, c.value);
        QVERIFY(message);
        QCOMPARE(message->getTitle(), c.title);
        QCOMPARE(message->getBody(), c.body);
    }
}

void TestMessages::atexMessage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("device");
    QTest::addColumn<quint32>("errorCode");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    const int crawler = int(DeviceType::Crawler);
    QTest::newRow("5 critical low")
            << 5 << crawler << 0x80310005u << int(UiMessageTypes::Error) << "ATEX ERROR"
            << "<h1>Critical pressure error</h1><p><p>Device: Crawler.<p>";
    QTest::newRow("3 is debug") << 3 << crawler << 0x80310003u << int(UiMessageTypes::Debug)
                                << "ATEX INFORMATION"
                                << "Debug or Unknown ATEXMessage: ";
    QTest::newRow("-1 wrong code")
            << -1 << crawler << 0xFFFFFFFFu << int(UiMessageTypes::Debug) << "ATEX INFORMATION"
            << "Debug or Unknown ATEXMessage: ";
    QTest::newRow("9 unlisted") << 9 << crawler << 0x80310009u << int(UiMessageTypes::Debug)
                                << "ATEX INFORMATION"
                                << "Debug or Unknown ATEXMessage: ";
    QTest::newRow("0 monitor on") << 0 << int(DeviceType::ControlPanel) << 0x80310000u
                                  << int(UiMessageTypes::Info) << "ATEX INFORMATION"
                                  << "<h1>EX-Monitor enabled</h1>";
    QTest::newRow("4 warning low") << 4 << int(DeviceType::Reel) << 0x80310004u
                                   << int(UiMessageTypes::Warning) << "ATEX WARNING"
                                   << "<h1>Pressure warning</h1><p><p>Device: Reel.<p>";
    QTest::newRow("7 time-out without name") << 7 << int(DeviceType::NoDevice) << 0x80310007u
                                             << int(UiMessageTypes::Warning) << "ATEX WARNING"
                                             << "<h1>CAN connection failure</h1><p><p>Device: .<p>";
    QTest::newRow("6 mixed ignores device")
            << 6 << crawler << 0x80310006u << int(UiMessageTypes::Error) << "ATEX ERROR"
            << "<h1>Mixed devices error</h1><p><p>Some connected devices are NOT ATEX";
}

void TestMessages::atexMessage()
{
    QFETCH(int, code);
    QFETCH(int, device);
    QFETCH(quint32, errorCode);
    QFETCH(int, level);
    QFETCH(QString, title);
    QFETCH(QString, body);

    UiMessage *message = AtexMessage::logUiAtexMessage(AtexCode(code), 1234, DeviceType(device));
    QVERIFY(message);
    QCOMPARE(UiMessenger::instance()->currentMessage(), message);
    QCOMPARE(message->getErrorCode(), errorCode);
    QCOMPARE(int(message->getLevel()), level);
    QCOMPARE(message->getTitle(), title);
    QVERIFY2(message->getBody().startsWith(body), qPrintable(message->getBody()));
    QCOMPARE(message->getCategory(), 2);
    QCOMPARE(message->getMsgButtons(), int(UiMessage::ButtonOk));
    QCOMPARE(message->getDeviceSerialNumber(), 1234);
}

void TestMessages::nodeDeviceType_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("type");
    const QList<QPair<int, DeviceType>> rows = {
            {0, DeviceType::NoDevice},
            {1, DeviceType::NoDevice},
            {2, DeviceType::Crawler},
            {3, DeviceType::Camera},
            {4, DeviceType::NoDevice},
            {5, DeviceType::Reel},
            {10, DeviceType::CameraRotationUnit},
            {12, DeviceType::Camera},
            {13, DeviceType::Kelm},
            {16, DeviceType::Reel},
            {17, DeviceType::Elevator},
            {18, DeviceType::ExtraLight},
            {19, DeviceType::ExtraLightExtension},
            {20, DeviceType::ControlPanel},
            {28, DeviceType::Reel},
            {29, DeviceType::Reel},
            {30, DeviceType::NoDevice},
            {31, DeviceType::Camera},
            {32, DeviceType::NoDevice},
            {255, DeviceType::NoDevice},
            {-1, DeviceType::NoDevice},
    };
    for (const auto &row : rows)
        QTest::addRow("node %d", row.first) << row.first << int(row.second);
}

void TestMessages::nodeDeviceType()
{
    QFETCH(int, node);
    QFETCH(int, type);
    QCOMPARE(int(VelkDeviceConverter::getGenericDeviceType(velk::devicelib::CanId::NodeId(node))),
             type);
}

void TestMessages::deviceNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << 0 << "";
    QTest::newRow("crawler") << 1 << "Crawler";
    QTest::newRow("kelm") << 5 << "Tessivar Temperature Sensor";
    QTest::newRow("panel") << 9 << "Control Panel";
    QTest::newRow("unknown") << 42 << "";
}

void TestMessages::deviceNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(VelkDeviceConverter::getGenericDeviceName(DeviceType(type)), name);
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
