// The program on the simulated unit, set up as scripts/run starts it (simulatedunit.h), driven by
// taps: the live picture moves, the crawler panel's forward button drives the crawler and the
// reel's distance grows, and what the program asked of the machine went to the stand-ins' log.

#include "simulatedunit.h"

#include "testsupport/xvfbdisplay.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

#include <cstdio>

namespace {

SimulatedUnit *unit = nullptr;
QString unitFolder;

// The number in a distance text ("12.35 m" or "12,35 m"), or -1.
double distanceIn(const QString &text)
{
    const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("([0-9]+)[.,]([0-9]+)")).match(text);
    return match.hasMatch() ? (match.captured(1) + QLatin1Char('.') + match.captured(2)).toDouble()
                            : -1.0;
}

// Every visible item under the root whose text is that text.
QList<QQuickItem *> shownWithText(QQuickItem *root, const QString &text)
{
    QList<QQuickItem *> found;
    if (!root || !root->isVisible())
        return found;
    if (root->property("text").toString() == text)
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found += shownWithText(child, text);
    return found;
}

QStringList logLines()
{
    QFile file(unit->logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestSimUnitWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestSimUnitWalk(CorvaneApplication &application) : ProgramWalker(application, 300) { }

private slots:
    void initTestCase()
    {
        QmlProblemLog::install();
        QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
        QVERIFY(openShotFolder());
        QVERIFY(answerStartQuestions());
        shot(QStringLiteral("simunit-start.png"));
    }
    // Each step ends without a warning of the QML engine.
    void cleanup()
    {
        const QStringList problems = QmlProblemLog::take();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The head camera's ball moves across the live picture at home.
    void livePictureMoves()
    {
        QQuickItem *video = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((video = findNamed(QStringLiteral("videoPlaceholder"))), 10000);
        const QRect area =
                QRectF(video->mapToScene(QPointF(0, 0)), QSizeF(video->width(), video->height()))
                        .toRect()
                        .adjusted(8, 8, -8, -8);
        QVERIFY(area.isValid());
        int changed = 0;
        for (QDeadlineTimer deadline(20000); !deadline.hasExpired() && changed < 20;) {
            const QImage first = windowPicture();
            QTest::qWait(400);
            changed = changedPixels(first, windowPicture(), area);
        }
        shot(QStringLiteral("simunit-home.png"));
        QVERIFY2(changed >= 20, qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
    }

    // Held, CRAWLER FORWARD drives: the reel counts and the status bar's distance grows;
    // released, the crawler stops.
    void crawlerForwardDrivesAndTheReelCounts()
    {
        QVERIFY(goHome());
        // The crawler's panel is offered once the bus's identification cycle found it.
        QQuickItem *popup = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((popup = findNamed(QStringLiteral("dashboardCrawlerPopup")))
                                         && popup->isEnabled(),
                                 15000);
        tap(popup);
        const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                                ".dashboardContentItem.dashboardCenterPage"
                                                ".crawlerPanel.expanded");
        QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 5000);
        QQuickItem *forward = findNamed(QStringLiteral("crawler17"));
        QVERIFY(forward);
        QObject *command = forward->property("commandObject").value<QObject *>();
        QVERIFY(command);
        QCOMPARE(command->property("text").toString(), QStringLiteral("Crawler\nForward"));
        QTRY_VERIFY_WITH_TIMEOUT(forward->isEnabled(), 10000);
        QQuickItem *distance = findNamed(QStringLiteral("overallDistanceText"));
        QVERIFY(distance);
        const QString before = distance->property("text").toString();
        const float reelBefore = unit->reel()->distance();
        QWindow *window = m_application.mainWindow();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
        QTRY_VERIFY_WITH_TIMEOUT(unit->reel()->driving(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(unit->reel()->distance() > reelBefore + 0.4f, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
                distanceIn(distance->property("text").toString()) > distanceIn(before), 5000);
        shot(QStringLiteral("simunit-crawler-driving.png"));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
        QTRY_VERIFY_WITH_TIMEOUT(!unit->reel()->driving(), 5000);
        QVERIFY2(distanceIn(before) >= 0, qPrintable(before));
        tap(popup);
        QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 5000);
    }

    // The menu's new project, named and given the country of the installed catalogs, is a
    // catalog project whose job codes with the installed section catalog and template.
    void projectIsCreatedWithTheCatalog()
    {
        const QString creationKey = QStringLiteral("ProjectManagment::ProjectCreationScreen");
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("openProjectCreationButton")));
        QVERIFY(waitForScreen(creationKey));
        QTest::qWait(500);
        QQuickItem *list = findNamed(QStringLiteral("propertyList"));
        QVERIFY(list);
        // The name's field: tapped, typed, closed by the keyboard's enter.
        tap(list, QPointF(list->width() * 0.75, 30));
        QTest::qWait(300);
        for (const QChar c : QStringLiteral("Sim1"))
            QTest::keyClick(m_application.mainWindow(), c.toLatin1(), Qt::NoModifier, 10);
        QTest::keyClick(m_application.mainWindow(), Qt::Key_Return);
        QTest::qWait(300);
        // The country's list, opened on its row, and the country of the installed catalogs.
        tap(list, QPointF(list->width() * 0.75, 7 * 60 + 30));
        QTest::qWait(500);
        const QList<QQuickItem *> germany = shownWithText(windowItem(), QStringLiteral("Germany"));
        QVERIFY(!germany.isEmpty());
        tap(germany.constLast());
        QTest::qWait(500);
        list->setProperty("contentY", 0);
        QVERIFY(!shownWithText(list, QStringLiteral("Catalogue project")).isEmpty());
        shot(QStringLiteral("simunit-new-project.png"));
        QQuickItem *accept = findNamed(QStringLiteral("acceptButton"));
        QVERIFY(accept);
        QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), 5000);
        tap(accept);
        QTRY_VERIFY_WITH_TIMEOUT(currentKey() != creationKey, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("merivane.appStateData.activeProject"
                                                       " ? merivane.appStateData.activeProject"
                                                       ".queryName() : ''"))
                                          .toString(),
                                  QStringLiteral("Sim1"), 10000);
        // The project lies in the unit's root, where the next start finds it.
        QString database;
        QDirIterator it(unit->rootPath() + QStringLiteral("/media/sdcard"),
                        {QStringLiteral("*.db3")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext() && database.isEmpty()) {
            const QString path = it.next();
            if (path.contains(QStringLiteral("Sim1")) && !path.endsWith(QLatin1String("_Meta.db3")))
                database = path;
        }
        QVERIFY2(!database.isEmpty(), qPrintable(unit->rootPath()));
        QCOMPARE(runSqlite3(database, QStringLiteral("SELECT JOB_DefSectionCat_REF || ' ' || "
                                                     "JOB_DefSectionTpl_REF FROM JOB;"))
                         .trimmed(),
                 QStringLiteral("cat-d-sec T-d-sec"));
        QVERIFY(goHome());
    }

    // The unit's settings and root lie in its folder, and its commands reach the stand-ins'
    // log, never the machine.
    void theMachineIsLeftAlone()
    {
        const QStringList lines = logLines();
        QVERIFY2(!lines.isEmpty(), qPrintable(unit->logPath()));
        QVERIFY(lines.first().contains(QStringLiteral(" start ") + unit->rootPath()));
        // The settings and the unit's root lie in the unit's folder.
        QVERIFY(QFileInfo::exists(unitFolder
                                  + QStringLiteral("/home/.config/Ostrel/Tavrin Merivane.conf")));
        QVERIFY(unit->rootPath().startsWith(unitFolder));
        QCOMPARE(QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")), unit->rootPath());
        QVERIFY(Tavrin::Shared::ICommandRunner::current() != nullptr);
        // A command of the unit run now goes to the log, not to the machine.
        const Tavrin::Shared::CommandResult result = Tavrin::Shared::ICommandRunner::current()->run(
                QStringLiteral("hwclock"), {QStringLiteral("--systohc")}, 1000);
        QVERIFY(result.succeeded());
        QVERIFY(logLines().last().endsWith(QStringLiteral(" command hwclock --systohc")));
    }
};

int main(int argc, char *argv[])
{
    XvfbDisplay xvfb;
    const QString display = xvfb.start(1280, 800);
    if (display.isEmpty()) {
        fprintf(stderr, "tst_simunitwalk: Xvfb did not start\n");
        return 1;
    }
    qputenv("DISPLAY", display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    unitFolder = QDir::home().absoluteFilePath(QStringLiteral("simunit"));
    QDir(unitFolder).removeRecursively();
    SimulatedUnit simulated;
    QString error;
    if (!simulated.start(unitFolder, &error)) {
        fprintf(stderr, "tst_simunitwalk: %s\n", qPrintable(error));
        return 1;
    }
    unit = &simulated;
    {
        QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
        settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
        settings.setValue(QStringLiteral("FIRST_START"), QStringLiteral("FALSE"));
        // The map's servers on a loopback port nothing listens on: no request leaves the machine.
        settings.setValue(QStringLiteral("OSM_TILE_HOST"), QStringLiteral("http://127.0.0.1:9/"));
        settings.setValue(QStringLiteral("OSM_GEOCODING_HOST"),
                          QStringLiteral("http://127.0.0.1:9"));
    }
    CorvaneApplication::setStartupTimings(1500, 50);
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        simulated.connectDevices();
        TestSupport::StallWatch watch(120);
        TestSimUnitWalk test(application);
        status = QTest::qExec(&test, argc, argv);
        waitForPoolTasks(10000);
    }
    return status;
}

#include "tst_simunitwalk.moc"
