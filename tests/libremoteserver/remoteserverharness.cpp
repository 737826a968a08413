// Runs the remote overlay server as the unit would, for controller tests written in other
// languages: the real runner, transports and overlay manager, fake devices and clock.
//
//   remoteserver-harness [--interface Tcp|Serial] [--device-folder DIR] [--allow ADDRESSES]
//
// Log lines go to the error output. Prints "port N" first (TCP, 127.0.0.1, chosen by the system),
// then one line per clock call
// ("clock datetime yyyy-MM-ddThh:mm:ss" or "clock time hh:mm:ss"), "section D", "sat D" and
// "total D" for a distance counter set, "video counter H M S", "position X Y Z" and
// "orientation A B" for the remote 3D measurement. Reads commands from its input, each answered
// by "done": "crawler-temperature N", "pitch DEGREES", "samples N" (helical scan samples
// stored), "elements" (first prints every custom text as "element COL ROW TEXT"), "count"
// (first prints "count N" with the number of custom texts and "longest N" with the length of
// the longest). Ends on SIGTERM or when its input closes.

#include "../libvideooverlay/fakeoverlaybackends.h"
#include "interfacefakes.h"
#include "libdevicebackend/measurement/measurementtorvik.h"
#include "liblogging/cloggerprivate.h"
#include "libremoteserver/clockservice.h"
#include "libremoteserver/readsources.h"
#include "libremoteserver/runner.h"
#include "libremoteserver/zemvideooverlayelementaccessor.h"
#include "libsettings/capplicationsettings.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/elementparam.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using Velk::Pelagon::ClockService;
using Velk::Pelagon::ReadSources;
using Velk::Pelagon::Runner;
using Velk::Pelagon::ZemVideoOverlayElementAccessor;

namespace {

int signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class PrintingClock : public ClockService
{
public:
    bool setDateTime(const QDateTime &dateTime) override
    {
        say(QStringLiteral("clock datetime ") + dateTime.toString(Qt::ISODate));
        return true;
    }
    bool setTime(const QTime &time) override
    {
        say(QStringLiteral("clock time ") + time.toString(QStringLiteral("hh:mm:ss")));
        return true;
    }
};

// Fixed readings: 12.5 m in the section, the clock at 16 December 2026, 08:05:09.
class FixedSources : public ReadSources
{
public:
    explicit FixedSources(Velk::Measurement::MeasurementTorvik *torvik) : m_torvik(torvik) { }
    float distanceCounterSection() const override { return 12.5f; }
    float distanceCounterSat() const override { return 3.0f; }
    float distanceCounterTotal() const override { return 100.0f; }
    void laserCalibration(double &, double &) const override { }
    bool latestPosition3D(double &, double &, double &, float &) const override { return false; }
    Velk::Measurement::MeasurementTorvik *torvik() const override { return m_torvik; }
    QDateTime currentDateTime() const override
    {
        return QDateTime(QDate(2026, 12, 16), QTime(8, 5, 9));
    }

private:
    Velk::Measurement::MeasurementTorvik *m_torvik;
};

Tavrin::VideoOverlay::CVideoOverlayText *addText(
        Tavrin::VideoOverlay::CVideoOverlayManager &manager, const QVariantHash &values, int column,
        int row, const QString &text)
{
    Tavrin::VideoOverlay::ElementParam param(values);
    auto *element =
            static_cast<Tavrin::VideoOverlay::CVideoOverlayText *>(manager.createText(param));
    element->setParamObject(param);
    element->setColumn(column);
    element->setRow(row);
    element->setText(text);
    element->setEnabled(true);
    return element;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.1"));

    // Log lines go to the error output, so the output carries only what the tests read.
    Tavrin::Logging::CLoggerPrivate::instance()->setOutput(stderr);
    Tavrin::Logging::CLogger::setLogLevel(Tavrin::Logging::CLogger::Info);

    QCommandLineParser options;
    const QCommandLineOption interfaceOption(QStringLiteral("interface"), QString(),
                                             QStringLiteral("name"), QStringLiteral("Tcp"));
    const QCommandLineOption folderOption(QStringLiteral("device-folder"), QString(),
                                          QStringLiteral("folder"), QStringLiteral("/dev"));
    const QCommandLineOption allowOption(QStringLiteral("allow"), QString(),
                                         QStringLiteral("addresses"));
    options.addOptions({interfaceOption, folderOption, allowOption});
    options.process(app);

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return 2;
    std::signal(SIGTERM, onTerminate);
    QSocketNotifier terminate(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&terminate, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    CApplicationSettings *settings = CApplicationSettings::instance();
    settings->setCustomSetting(QStringLiteral("ZEM_INTERFACE"), options.value(interfaceOption));
    settings->setCustomSetting(QStringLiteral("ZEM_TCP_LISTEN_ADDRESS"),
                               QStringLiteral("127.0.0.1"));
    settings->setCustomSetting(QStringLiteral("ZEM_TCP_ALLOWED_CONTROLLERS"),
                               options.value(allowOption));

    // The accessor outlives the manager, which unregisters its elements when it goes.
    ZemVideoOverlayElementAccessor accessor;
    FakeOverlayRig overlay;
    overlay.backend.probeLockOnDelete = false;
    overlay.manager->registerElementAccessor(&accessor);
    // Opaque backgrounds: a colour with the overlay's transparency is no palette colour.
    overlay.manager->setGlobalTransparency(0);
    addText(*overlay.manager, {{"columnBound", "SECTION_DISTANCE_COUNTER"}}, 1, 1, "12.50 m");
    addText(*overlay.manager, {{"columnBound", "CRAWLER_TEMPERATURE"}}, 1, 2, "0 °C");
    auto *statusTwo = addText(*overlay.manager, {{"staticId", "2"}}, 1, 3, "Line two");
    statusTwo->setTextColor(QColor(255, 255, 255));
    statusTwo->setBackgroundColor(QColor(0, 0, 255));

    Velk::Measurement::MeasurementTorvik torvik;
    FakeIVelkReel reel;
    Velk::Library::IVelkKelm kelm;
    FakeIVelkCrawler crawler;
    FakeIVelkCamera camera;
    Runner::Environment environment;
    environment.devices = Runner::Devices{&reel, &kelm, &crawler, &camera};
    environment.clock = std::make_shared<PrintingClock>();
    environment.readSources = new FixedSources(&torvik);
    environment.serialDeviceFolder = options.value(folderOption);
    environment.serialPollIntervalMs = 50;
    Runner runner(&overlay.backend, overlay.manager.get(), &accessor, environment);
    runner.connectPelagon();
    QObject::connect(&runner, &Runner::setDistanceCounterSection, &app,
                     [](float distance) { say(QStringLiteral("section %1").arg(distance)); });
    QObject::connect(&runner, &Runner::setDistanceCounterSat, &app,
                     [](float distance) { say(QStringLiteral("sat %1").arg(distance)); });
    QObject::connect(&runner, &Runner::setDistanceCounterTotal, &app,
                     [](float distance) { say(QStringLiteral("total %1").arg(distance)); });
    QObject::connect(&runner, &Runner::writeMeasurement3DPosition, &app,
                     [](double x, double y, double z) {
                         say(QStringLiteral("position %1 %2 %3").arg(x).arg(y).arg(z));
                     });
    QObject::connect(&runner, &Runner::writeMeasurement3DOrientation, &app, [](float xy, float z) {
        say(QStringLiteral("orientation %1 %2").arg(xy).arg(z));
    });
    QObject::connect(&runner, &Runner::writeVideoCounter, &app, [](int h, int m, int s) {
        say(QStringLiteral("video counter %1 %2 %3").arg(h).arg(m).arg(s));
    });
    runner.setZemTcpPort(0);
    say(QStringLiteral("port %1").arg(runner.zemTcpPort()));

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&]() {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, int(got));
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = pending.left(end).trimmed().split(' ');
            pending.remove(0, end + 1);
            const QByteArray command = words.value(0);
            const int number = words.value(1).toInt();
            if (command == "crawler-temperature") {
                emit crawler.crawlerTemperatureChanged(number);
                say(QStringLiteral("done"));
            } else if (command == "pitch") {
                crawler.values.insert(QStringLiteral("getCrawlerPitch"), words.value(1).toFloat());
                emit crawler.crawlerPitchChanged();
                say(QStringLiteral("done"));
            } else if (command == "samples") {
                for (int i = 0; i < number; ++i)
                    torvik.onToFDataReceived(quint16(i), quint16(1000 + i), quint8(i % 3),
                                             quint64(i));
                say(QStringLiteral("done"));
            } else if (command == "elements") {
                for (auto *element : runner.customElements())
                    say(QStringLiteral("element %1 %2 %3")
                                .arg(element->column())
                                .arg(element->row())
                                .arg(element->text()));
                say(QStringLiteral("done"));
            } else if (command == "count") {
                int longest = 0;
                const auto elements = runner.customElements();
                for (auto *element : elements)
                    longest = qMax(longest, element->text().size());
                say(QStringLiteral("count %1").arg(elements.size()));
                say(QStringLiteral("longest %1").arg(longest));
                say(QStringLiteral("done"));
            }
        }
    });

    const int result = app.exec();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    return result;
}
