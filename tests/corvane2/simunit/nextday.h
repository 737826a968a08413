#pragma once

// The day after: the simulated unit as scripts/run starts it, a program of its own on the day's
// folder, driven by taps on the X server. It continues the last project, and Ctrl-C (SIGINT to
// its process group, as a terminal sends it) ends it through its whole shut-down, project open;
// the next start continues the project again.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <unistd.h>

#include "xscreen.h"

// Started in a process group of its own, as a shell starts a command.
class GroupLeaderProcess : public QProcess
{
protected:
    void setupChildProcess() override { ::setpgid(0, 0); }
};

class TestSimUnitNextDay : public QObject
{
    Q_OBJECT

public:
    TestSimUnitNextDay(const QString &display, const QString &folder, const QString &shots)
        : m_display(display), m_folder(folder), m_shots(shots)
    { }

private:
    QString m_display;
    QString m_folder;
    QString m_shots;
    XScreen m_screen;
    QString m_lastProject;

    static bool near(QRgb pixel, QRgb expected, int tolerance = 12)
    {
        return qAbs(qRed(pixel) - qRed(expected)) <= tolerance
               && qAbs(qGreen(pixel) - qGreen(expected)) <= tolerance
               && qAbs(qBlue(pixel) - qBlue(expected)) <= tolerance;
    }
    // The command column's highlighted icon: home at home, the menu's in the menu.
    static constexpr QRgb highlight = qRgb(0xc1, 0xe7, 0x37);
    static bool atHome(const QImage &shot) { return near(shot.pixel(1210, 151), highlight); }
    static bool inMenu(const QImage &shot)
    {
        return near(shot.pixel(1210, 265), highlight) && near(shot.pixel(430, 470), 0x313131);
    }
    // The project's data form: light rows where the menu's tiles were.
    static bool inProjectForm(const QImage &shot)
    {
        return qGray(shot.pixel(430, 470)) > 0xb0 && qGray(shot.pixel(150, 123)) < 0x40;
    }
    static QImage statusBarProject(const QImage &shot) { return shot.copy(790, 6, 300, 26); }

    QImage waitForScreen(const std::function<bool(const QImage &)> &shown, const QProcess &program,
                         int timeoutMs = 30000) const
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs && program.state() == QProcess::Running) {
            const QImage shot = m_screen.grab();
            if (shot.size() == QSize(1280, 800) && shown(shot))
                return shot;
            QTest::qWait(250);
        }
        return QImage();
    }

    void savePicture(const QImage &shot, const QString &name) const
    {
        if (!shot.isNull() && !m_shots.isEmpty())
            shot.save(QDir(m_shots).filePath(name + QStringLiteral(".png")));
    }

    QString markerPath() const
    {
        return m_folder + QStringLiteral("/root/usr/local/destructorCheck");
    }

    // The overview's white search field under its tabs.
    static bool inOverview(const QImage &shot)
    {
        return qGray(shot.pixel(380, 173)) > 0xf0 && qGray(shot.pixel(900, 700)) < 0x30
               && !near(shot.pixel(1210, 151), highlight);
    }
    // The pixels that differ between two pictures inside an area.
    static int changedPixels(const QImage &a, const QImage &b, const QRect &area)
    {
        int changed = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!near(a.pixel(x, y), b.pixel(x, y), 24))
                    ++changed;
            }
        }
        return changed;
    }

    // From the menu, the Inspections overview: while it stands, the live picture (its moving
    // ball) shows nowhere through its lists; HOME leads back.
    void overviewHidesTheLivePicture(const QProcess &program)
    {
        // First the live picture moves at home, or the check below would see nothing to hide.
        QVERIFY(m_screen.tap(1210, 151));
        QImage shot = waitForScreen(&TestSimUnitNextDay::atHome, program);
        QVERIFY2(!shot.isNull(), "HOME did not lead home");
        const QRect video(140, 110, 980, 540);
        int moved = 0;
        QElapsedTimer live;
        live.start();
        while (moved < 20 && !live.hasExpired(30000)) {
            const QImage before = m_screen.grab();
            QTest::qWait(500);
            moved = changedPixels(before, m_screen.grab(), video);
        }
        savePicture(m_screen.grab(), QStringLiteral("next-day-live-picture"));
        QVERIFY2(moved >= 20, "the live picture does not move at home");
        shot = QImage();
        QElapsedTimer waited;
        waited.start();
        while (shot.isNull() || !inMenu(shot)) {
            QVERIFY2(waited.elapsed() < 30000, "the menu did not open");
            QVERIFY(m_screen.tap(1210, 265));
            shot = waitForScreen(&TestSimUnitNextDay::inMenu, program, 3000);
        }
        // With an inspection open the overview is the first tile (a page icon), else it is
        // under CLOSE PROJECT (a cross, dark above its middle).
        // A tap while the menu still settles may go unanswered: tapped again then.
        QImage menu = shot;
        for (int attempt = 0; attempt < 4; ++attempt) {
            QTest::qWait(500);
            menu = m_screen.grab();
            const bool overviewFirst = qGray(menu.pixel(468, 245)) > 0xb0;
            QVERIFY(m_screen.tap(525, overviewFirst ? 265 : 378));
            shot = waitForScreen(&TestSimUnitNextDay::inOverview, program, 8000);
            if (!shot.isNull())
                break;
            savePicture(m_screen.grab(),
                        QStringLiteral("next-day-overview-attempt%1").arg(attempt));
        }
        if (shot.isNull())
            savePicture(menu, QStringLiteral("next-day-overview-failed"));
        QVERIFY2(!shot.isNull(), "the Inspections overview did not open");
        QTest::qWait(1500);
        const QImage first = m_screen.grab();
        savePicture(first, QStringLiteral("next-day-overview"));
        // The ball crosses the picture in a few seconds: over 3 s it has moved.
        int changed = 0;
        for (int i = 0; i < 6 && changed == 0; ++i) {
            QTest::qWait(500);
            const QImage later = m_screen.grab();
            changed = changedPixels(first, later, QRect(130, 270, 505, 500))
                      + changedPixels(first, later, QRect(650, 150, 495, 630));
            if (changed)
                savePicture(later, QStringLiteral("next-day-overview-changed"));
        }
        QVERIFY2(changed == 0, qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
        QVERIFY(m_screen.tap(1210, 151));
        QVERIFY(!waitForScreen(&TestSimUnitNextDay::atHome, program).isNull());
    }

    // One start: home, menu, Continue Last Project, the form's accept; the project shows in the
    // status bar and its database is open. Then Ctrl-C.
    void continueAndEndByCtrlC(int start)
    {
        QVERIFY(QDir(markerPath()).removeRecursively());
        const QString output = m_folder + QStringLiteral("/next-day-%1.log").arg(start);
        GroupLeaderProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CORVANE_SIMUNIT_DIR"), m_folder);
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("TMPDIR"), m_folder + QStringLiteral("/home/tmp"));
        environment.remove(QStringLiteral("CORVANE_ROOT"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.setStandardOutputFile(output);
        program.start(QStringLiteral(CORVANE_SIMUNIT_PROGRAM), QStringList());
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
        const pid_t group = pid_t(program.processId());
        const auto ended = qScopeGuard([&program, group] {
            if (program.state() != QProcess::NotRunning) {
                ::kill(-group, SIGKILL);
                program.waitForFinished(10000);
            }
        });
        const auto log = [&output] {
            QFile file(output);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };

        QImage shot = waitForScreen(&TestSimUnitNextDay::atHome, program, 60000);
        QVERIFY2(!shot.isNull(), qPrintable(log().right(3000)));
        const QImage noProject = statusBarProject(shot);
        savePicture(shot, QStringLiteral("next-day-%1-home").arg(start));
        // The menu's button answers once the program's start is through.
        QElapsedTimer waited;
        waited.start();
        while (shot.isNull() || !inMenu(shot)) {
            QVERIFY2(waited.elapsed() < 60000, "the menu did not open");
            QVERIFY(m_screen.tap(1210, 265));
            shot = waitForScreen(&TestSimUnitNextDay::inMenu, program, 3000);
        }
        QVERIFY(m_screen.tap(525, 492));
        shot = waitForScreen(&TestSimUnitNextDay::inProjectForm, program);
        QVERIFY2(!shot.isNull(), "Continue Last Project did not show the project's data");
        savePicture(shot, QStringLiteral("next-day-%1-project-data").arg(start));
        QVERIFY(m_screen.tap(1210, 265));
        shot = waitForScreen(
                [&noProject](const QImage &now) {
                    return !inProjectForm(now) && statusBarProject(now) != noProject;
                },
                program);
        QVERIFY2(!shot.isNull(), "the project did not open");
        savePicture(shot, QStringLiteral("next-day-%1-continued").arg(start));
        const QString database = QDir::cleanPath(m_lastProject) + QStringLiteral("/DB/");
        QTRY_VERIFY_WITH_TIMEOUT(
                log().contains(QStringLiteral("New database connection opened (") + database),
                20000);

        if (start == 1)
            overviewHidesTheLivePicture(program);
        if (QTest::currentTestFailed())
            return;

        // Ctrl-C, the project open.
        QVERIFY(::kill(-group, SIGINT) == 0);
        QVERIFY2(program.waitForFinished(60000), "Ctrl-C did not end the program");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, qPrintable(log().right(3000)));
        // Its shut-down ran to the end, and nothing it started stays behind.
        QVERIFY(QFileInfo(markerPath()).isDir());
        QTRY_VERIFY_WITH_TIMEOUT(::kill(-group, 0) != 0 && errno == ESRCH, 10000);
        // No warning of the QML engine on the way.
        const QStringList qml = log().split(QLatin1Char('\n'))
                                        .filter(QRegularExpression(QStringLiteral("\\.qml:\\d+")));
        QVERIFY2(qml.isEmpty(), qPrintable(qml.join(QLatin1Char('\n'))));
        QSettings settings(m_folder + QStringLiteral("/home/.config/Ostrel/Tavrin Merivane.conf"),
                           QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("ApplicationState/LastProjectPath")).toString(),
                 m_lastProject);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_screen.open(m_display));
        QSettings settings(m_folder + QStringLiteral("/home/.config/Ostrel/Tavrin Merivane.conf"),
                           QSettings::IniFormat);
        m_lastProject =
                settings.value(QStringLiteral("ApplicationState/LastProjectPath")).toString();
        QVERIFY2(QFileInfo(m_lastProject).isDir(), qPrintable(m_lastProject));
    }

    void ctrlCEndsTheDayAndTheProjectContinues()
    {
        continueAndEndByCtrlC(1);
        if (QTest::currentTestFailed())
            return;
        // Ended with the project open, it continues as well.
        continueAndEndByCtrlC(2);
    }
};
