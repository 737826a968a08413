#pragma once

#include "libremoteserver/commandmessage.h"
#include "libremoteserver/datamanager.h"
#include "libremoteserver/libremoteserver_export.h"
#include "libvideooverlay/cvideooverlayelement.h"
#include "libvideooverlay/cvideooverlaytext.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <memory>

namespace Tavrin::VideoOverlay {
class CAbstractVideoOverlayControlBackend;
class CVideoOverlayManager;
class CVideoOverlayText;
} // namespace Tavrin::VideoOverlay

namespace Velk::Library {
class IVelkCamera;
class IVelkCrawler;
class IVelkKelm;
class IVelkReel;
} // namespace Velk::Library

namespace Velk::Pelagon {

class ClockService;
class CommandParser;
class ExecuteCommandParser;
class ReadCommandParser;
class ReadCommandResponder;
class ReadSources;
class SerialAdaptor;
class TcpServer;
class WriteCommandParser;
class ZemVideoOverlayElementAccessor;

// The remote overlay command server: owns the data manager, parsers and responder, runs the
// serial and TCP transports, serves the one that "ZEM_INTERFACE" selects (TCP listens only
// while it is selected), places the controller's texts on the overlay, mirrors the data manager
// into the overlay elements and feeds it the devices' values. GUI thread.
//
// TCP access settings (custom settings, read at start): "ZEM_TCP_LISTEN_ADDRESS" (empty: every
// address) and "ZEM_TCP_ALLOWED_CONTROLLERS" (addresses separated by commas or blanks; empty:
// every peer). Without them any host that reaches the unit can drive the overlay and its clock.
//
// Bounds on what a controller leaves on the overlay: at most MaxCustomElements texts (a new one
// past it removes the oldest) of at most MaxTextLength characters each (typing past it is
// dropped). Each is logged once.
class LIBREMOTESERVER_EXPORT Runner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int baudrate READ baudrate WRITE setBaudrate NOTIFY baudrateChanged)
    Q_PROPERTY(int zemTcpPort READ zemTcpPort WRITE setZemTcpPort NOTIFY zemTcpPortChanged)
    Q_PROPERTY(
            SelectedInterface interface READ interface WRITE setInterface NOTIFY interfaceChanged)

public:
    // A fixed underlying type: an unknown stored setting gives -1, and QML may pass any number.
    enum SelectedInterface : int { Serial = 0, Tcp = 1, Udp = 2 };
    Q_ENUM(SelectedInterface)

    static constexpr int ClearEmptyTextsIntervalMs = 200;
    static constexpr int MaxCustomElements = 256;
    // No more characters fit one line of the overlay.
    static constexpr int MaxTextLength = Tavrin::VideoOverlay::CVideoOverlayText::MaxLineCharacters;

    struct Devices
    {
        Velk::Library::IVelkReel *reel = nullptr;
        Velk::Library::IVelkKelm *kelm = nullptr;
        Velk::Library::IVelkCrawler *crawler = nullptr;
        Velk::Library::IVelkCamera *camera = nullptr;

        // The device system's front objects.
        static Devices fromLibrary();
    };

    // What the runner reaches outside the overlay. The defaults are the unit's own: the device
    // system, its clock, "/dev" for the serial adapter.
    struct Environment
    {
        Devices devices;
        std::shared_ptr<ClockService> clock;
        // Owned by the runner once given; null: the device system.
        ReadSources *readSources = nullptr;
        QString serialDeviceFolder = QStringLiteral("/dev");
        int serialPollIntervalMs = 1000;

        static Environment unit();
    };

    Runner(Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend *controlBackend,
           Tavrin::VideoOverlay::CVideoOverlayManager *overlayManager,
           ZemVideoOverlayElementAccessor *accessor, QObject *parent = nullptr);
    Runner(Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend *controlBackend,
           Tavrin::VideoOverlay::CVideoOverlayManager *overlayManager,
           ZemVideoOverlayElementAccessor *accessor, Environment environment,
           QObject *parent = nullptr);
    ~Runner() override;

    DataManager *getDataManager() const { return m_dataManager; }
    SerialAdaptor *serialAdaptor() const { return m_serial.get(); }
    TcpServer *tcpServer() const { return m_tcp.get(); }
    QVector<Tavrin::VideoOverlay::CVideoOverlayText *> customElements() const;

    // Overlay element wiring.
    void createOverlayManagerConnections();
    void initDataManager();
    void connectTotalDistanceCounter(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectSectionDistanceCounter(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectSATDistanceCounter(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectCableSpeed(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectDate(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectTime(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectVideoTimeCounter(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectCameraTilt(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectCameraTemperature(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectCameraPan(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectCameraPressure(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectCrawlerPitch(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectCrawlerRoll(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectCrawlerTemperature(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectCrawlerPressure(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectObjectTemperature(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectStaticText(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectStaticText1(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectStaticText2(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectStaticText3(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectStaticText4(Tavrin::VideoOverlay::CVideoOverlayText *element);
    void connectFreeText();
    void setOsdElementPosition(const QString &key, QPoint position);
    void setOsdElementVisibility(const QString &key, bool visible);
    void setOsdElementColors(const QString &key, ColorPair &colors);
    void setOsdElementText(const QString &key, const QString &text);
    void setOsdElementUnit(const QString &key, int format);
    void setOsdFreeText(const QString &key, int duration, const QString &text);
    void clearCustomElements();
    void clearEmptyTexts();

    // Device wiring and element dispatch.
    void connectVmx();
    void connectVmxReel();
    void connectVmxKELM();
    void connectVmxCrawler();
    void connectVmxCamera();
    void connectPelagon();
    void disconnectPelagon();

public slots:
    void setBaudrate(int baudrate);
    int baudrate() const;
    QStringList getPortNames();
    void setZemTcpPort(int port);
    int zemTcpPort() const;
    // Whether the TCP transport listens: a port that another program holds leaves it closed,
    // and the settings screen has to say so.
    bool zemTcpListening() const;
    void setInterface(Velk::Pelagon::Runner::SelectedInterface interface);
    Velk::Pelagon::Runner::SelectedInterface interface() const { return m_interface; }

signals:
    void baudrateChanged(int baudrate);
    void zemTcpPortChanged();
    void interfaceChanged(Velk::Pelagon::Runner::SelectedInterface interface);
    void execute3dMeasurementMainPipeActivate();
    void execute3dMeasurementLateralActivate();
    void execute3dMeasurementDeactivate();
    void setDistanceCounterSection(float distance);
    void setDistanceCounterTotal(float distance);
    void setDistanceCounterSat(float distance);
    void writeVideoCounter(int hours, int minutes, int seconds);
    void writeMeasurement3DPosition(double x, double y, double z);
    void writeMeasurement3DOrientation(float xyangle, float zangle);

private slots:
    void onPrintableCharReceived(char printableChar);

private:
    void start();
    void connectWriteCommandParser();
    void connectExecuteCommandParser();
    void applyTcpAccessSettings();
    void connectPositionedItem(Tavrin::VideoOverlay::CVideoOverlayText *element,
                               DataManager::Item item);
    void connectStatusLine(Tavrin::VideoOverlay::CVideoOverlayText *element, int line);
    void onWriteDate(const QDate &date);
    void onWriteTime(const QTime &time);
    void onWriteLine(int line, const QString &text);
    void onWriteTextOnCursorPosition(const QString &text);
    Tavrin::VideoOverlay::CVideoOverlayText *customElementAtCursor() const;
    bool isAtCursor(const Tavrin::VideoOverlay::CVideoOverlayText *element) const;
    bool acceptsCommand(const CommandMessage &message);
    QString boundedText(const QString &text);
    void noteTextBound();
    Tavrin::VideoOverlay::CVideoOverlayText *placeText(
            const QPoint &position, const ColorPair &colors, const QString &text,
            Tavrin::VideoOverlay::CVideoOverlayElement::Type type);
    void onBeforeRemoveElement(Tavrin::VideoOverlay::CVideoOverlayElement *element);
    bool serves(SelectedInterface transport) const { return m_interface == transport; }

    Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend *m_controlBackend;
    Tavrin::VideoOverlay::CVideoOverlayManager *m_overlayManager;
    ZemVideoOverlayElementAccessor *m_accessor;
    Environment m_environment;
    DataManager *m_dataManager = nullptr;
    CommandParser *m_commandParser = nullptr;
    ReadCommandResponder *m_responder = nullptr;
    ExecuteCommandParser *m_executeParser = nullptr;
    ReadCommandParser *m_readParser = nullptr;
    WriteCommandParser *m_writeParser = nullptr;
    // Not Qt children, yet deleted with the runner at the program's end: the serial watcher's
    // thread is joined instead of being cut off at exit.
    std::unique_ptr<SerialAdaptor> m_serial;
    std::unique_ptr<TcpServer> m_tcp;
    SelectedInterface m_interface = SelectedInterface(-1);
    // Texts the controller placed or typed; the overlay manager owns them.
    QVector<QPointer<Tavrin::VideoOverlay::CVideoOverlayText>> m_customElements;
    bool m_typing = false;
    // The text typed into last: the next character usually goes there.
    QPointer<Tavrin::VideoOverlay::CVideoOverlayText> m_typedElement;
    bool m_textBoundLogged = false;
    bool m_elementCapLogged = false;
    QSet<quint8> m_refusalsLogged;
    QTimer m_clearTimer;
};

} // namespace Velk::Pelagon
