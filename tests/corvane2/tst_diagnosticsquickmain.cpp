// The logged messages and service area screens over the real logging controller (a database
// in a temporary folder), the real access check over the real settings store and the program's
// own registrations, offscreen with the software scene graph; the device objects, the screen
// manager and the USB drive file dialog are stand-ins. Each test file's engine gets its own
// controller when its tests start it, so a screen can be opened before the log is there, as
// during the program's start-up cleaning.
#include "qmlfakes.h"

#include "databaseeventlogger.h"
#include "loggingcontroller.h"
#include "qmlregistration.h"
#include "serviceaccesscheck.h"

#include "../testsupport/logcapture.h"

#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/capplicationsettings.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

namespace {

QMutex qtLogMutex;
QStringList qtLog;
QtMessageHandler previousHandler = nullptr;

void recordQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker locker(&qtLogMutex);
        qtLog.append(text);
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

// What the QML tests need of the C++ side: messages shown on the bus, stored access codes and
// everything that was logged.
class LoggingTestHelper : public QObject
{
    Q_OBJECT

public:
    LoggingTestHelper(QQmlEngine *engine, const QString &databaseFolder, const QString &usbFolder)
        : m_engine(engine), m_databaseFolder(databaseFolder), m_usbFolder(usbFolder)
    { }

    // The controller as the program builds it: it publishes itself once its cleaning has ended.
    Q_INVOKABLE void startLogging()
    {
        if (!m_controller)
            m_controller.reset(new Velk::LoggingController(
                    m_databaseFolder, m_engine, Tavrin::UiMessenger::UiMessenger::instance()));
    }

    Q_INVOKABLE void showMessage(int category, int level, const QString &body)
    {
        Tavrin::UiMessenger::UiMessage message;
        message.setCategory(category);
        message.setLevel(Tavrin::Base::UiMessageTypes::MsgLevel(level));
        message.setTitle(QStringLiteral("Test"));
        message.setBody(body);
        emit Tavrin::UiMessenger::UiMessenger::instance()->messageChanged(&message);
    }
    Q_INVOKABLE bool ready() const { return m_controller && m_controller->isReady(); }
    // A folder standing in for the USB drive.
    Q_INVOKABLE QString usbFolder() const { return m_usbFolder; }
    // Files of the unit's tree (below CORVANE_ROOT) and of the drive, for the exports.
    Q_INVOKABLE bool writeUnitFile(const QString &path, const QString &text) const
    {
        const QString file = qEnvironmentVariable("CORVANE_ROOT") + path;
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(text.toUtf8()) == text.toUtf8().size();
    }
    Q_INVOKABLE bool removeUnitFile(const QString &path) const
    {
        return QFile::remove(qEnvironmentVariable("CORVANE_ROOT") + path);
    }
    // Pixels of a grabbed item that stand out once it lies on the white table.
    Q_INVOKABLE int inkOnWhite(const QVariant &grabbed) const
    {
        const QImage image = grabbed.value<QImage>().convertToFormat(QImage::Format_ARGB32);
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const qreal cover = qAlpha(pixel) / 255.0;
                const auto onWhite = [cover](int channel) {
                    return channel * cover + 255 * (1 - cover);
                };
                if (onWhite(qRed(pixel)) < 160 || onWhite(qGreen(pixel)) < 160
                    || onWhite(qBlue(pixel)) < 160)
                    ++ink;
            }
        }
        return ink;
    }
    Q_INVOKABLE QStringList list(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    Q_INVOKABLE void setStoredCode(const QString &key, const QString &code)
    {
        CApplicationSettings::instance()->setCustomSetting(key, code);
    }
    Q_INVOKABLE void resetCodes()
    {
        CApplicationSettings *settings = CApplicationSettings::instance();
        settings->setCustomSetting(QLatin1String(ServiceAccessCheck::PartnerCodeKey),
                                   QLatin1String(ServiceAccessCheck::DefaultPartnerCode));
        settings->setCustomSetting(QLatin1String(ServiceAccessCheck::QuorrelCodeKey),
                                   QLatin1String(ServiceAccessCheck::DefaultQuorrelCode));
        settings->setCustomSetting(QLatin1String(ServiceAccessCheck::VelkCodeKey),
                                   QLatin1String(ServiceAccessCheck::DefaultVelkCode));
        ServiceAccessCheck::resetWrongEntries();
    }
    Q_INVOKABLE int wrongEntries() const { return ServiceAccessCheck::wrongEntries(); }
    Q_INVOKABLE void resetWrongEntries() { ServiceAccessCheck::resetWrongEntries(); }
    Q_INVOKABLE QString logText() const
    {
        QMutexLocker locker(&qtLogMutex);
        return m_log.content() + qtLog.join(QLatin1Char('\n'));
    }

private:
    QQmlEngine *m_engine;
    QString m_databaseFolder;
    QString m_usbFolder;
    LogCapture m_log;
    std::unique_ptr<Velk::LoggingController> m_controller;
};

class QuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        QmlRegistration::registerProgramTypes();
        Tavrin::Database::CDatabaseLibrary::initialize();
        Tavrin::QmlWrapper::QmlWrapperLibrary::initialize();
        previousHandler = qInstallMessageHandler(recordQtMessage);
        // The unit's folders: an empty tree of the test's own.
        QDir().mkpath(m_dir.filePath(QStringLiteral("root/media/sdcard")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("usb")));
        qputenv("CORVANE_ROOT", QFile::encodeName(m_dir.filePath(QStringLiteral("root"))));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        QQmlContext *context = engine->rootContext();
        Tavrin::QmlWrapper::QmlWrapperLibrary::setupQmlEngine(*engine);
        publishFakes(engine, {{"Velk", "FakeServiceVelk.qml"},
                              {"screenManager", "FakeScreenManager.qml"},
                              {"Ombrix", "FakeOmbrix.qml"}});
        // The previous file's engine is gone, and its controller with the helper.
        m_helper.reset();
        m_helper.reset(new LoggingTestHelper(engine,
                                             m_dir.filePath(QStringLiteral("root/media/sdcard")),
                                             m_dir.filePath(QStringLiteral("usb"))));
        context->setContextProperty(QStringLiteral("loggingTest"), m_helper.get());
        const QString screenshots = QStringLiteral(CORVANE_BINARY_DIR "/diagnostics-screenshots");
        QDir().mkpath(screenshots);
        context->setContextProperty(QStringLiteral("screenshotDir"), screenshots);
    }

    void cleanupTestCase()
    {
        m_helper.reset();
        Tavrin::QmlWrapper::QmlWrapperLibrary::finalize();
        Tavrin::Database::CDatabaseLibrary::finalize();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<LoggingTestHelper> m_helper;
};

QUICK_TEST_MAIN_WITH_SETUP(corvane2diagnostics, QuickSetup)

#include "tst_diagnosticsquickmain.moc"
