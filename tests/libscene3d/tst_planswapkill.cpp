// A confirmed plan's file moves into the project and plan.xml then names it: a child process does
// one such swap after the other, as the plan settings screen does on OK, and the test kills it
// with SIGKILL at random moments (fixed seed). Whatever the moment, plan.xml names a file that is
// there and holds the plan that plan.xml places.
#include "libscene3d/plans/planfiles.h"
#include "libscene3d/plans/plansettings.h"

#include <Qt3DCore/QTransform>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <cstdio>

using Tavrin::View3d::PlanFiles;
using Tavrin::View3d::PlanSettingsIO;
using Tavrin::View3d::ProjectorFrame;

namespace {

constexpr int Kills = 12;
const QByteArray Mark = QByteArrayLiteral("ack: ");

// Same names twice, then another: swaps onto the old plan's own name and onto a new one.
QString nameOfRound(int round)
{
    return round % 3 == 2 ? QStringLiteral("other.png") : QStringLiteral("site.png");
}

QByteArray contentOfRound(int round)
{
    return QByteArrayLiteral("plan of round ") + QByteArray::number(round);
}

QString projectOf(const QString &root)
{
    return root + QStringLiteral("/project/");
}

// The plan that plan.xml names and the round its placement says: -1 without a plan.xml.
struct Named
{
    QString path;
    int round = -1;
};

Named namedPlan(const QString &project)
{
    PlanSettingsIO io;
    io.tryToLoadPlanSettings(project, ProjectorFrame());
    if (io.getPathToPlanImage().isEmpty())
        return {};
    return {io.getPathToPlanImage(),
            int(std::lround(io.getPlanSettings(ProjectorFrame()).planTranslation.x()))};
}

QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

// The child: swap after swap, each one acknowledged once plan.xml names the new plan and the
// replaced file is gone, as the screen's OK does it.
int runChild(const QString &root)
{
    const QString project = projectOf(root);
    const QString uploads = root + QStringLiteral("/upload/");
    Named current = namedPlan(project);
    for (int round = current.round + 1;; ++round) {
        const QString upload = uploads + nameOfRound(round);
        {
            QFile file(upload);
            if (!file.open(QIODevice::WriteOnly) || file.write(contentOfRound(round)) < 0)
                return 2;
        }
        const PlanFiles::SwapResult result =
                PlanFiles::swapPlanFiles(project, upload, current.path);
        if (!result.moved)
            return 3;
        Qt3DCore::QTransform placement;
        placement.setTranslation(QVector3D(float(round), 0, 0));
        if (!PlanSettingsIO::savePlanFile(project, placement, result.newPlanPath, QVector3D(),
                                          ProjectorFrame()))
            return 4;
        PlanFiles::removeReplaced(project, result.replacedFile);
        current = {result.newPlanPath, round};
        std::fputs((Mark + QByteArray::number(round) + '\n').constData(), stdout);
        std::fflush(stdout);
    }
}

struct ChildRun
{
    bool killed = false; // else it ended by itself: a failure
    int acknowledged = 0;
};

// Kills the child after a random number of acknowledged swaps and a random part of the next.
ChildRun runAndKill(const QString &root, QRandomGenerator &random)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), root});
    if (!child.waitForStarted(10000))
        return {};
    const int wanted = random.bounded(4);
    const int extraUs = random.bounded(3000);
    QByteArray output;
    const auto acknowledged = [&output] {
        return int(output.count(Mark));
    };
    while (acknowledged() < wanted && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    QThread::usleep(ulong(extraUs));
    const bool running = child.state() == QProcess::Running;
    child.kill();
    child.waitForFinished(10000);
    output += child.readAllStandardOutput();
    return {running, acknowledged()};
}

} // namespace

class TestPlanSwapKill : public QObject
{
    Q_OBJECT

private slots:
    void killedSwapLeavesANamedPlan();
};

void TestPlanSwapKill::killedSwapLeavesANamedPlan()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("project/Misc/Docu")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("project/Module/3D")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("upload")));
    const QString project = projectOf(root.path());
    const QString docs = project + QStringLiteral("Misc/Docu/");
    QRandomGenerator random(3601);
    int swaps = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const int before = namedPlan(project).round;
        const ChildRun run = runAndKill(root.path(), random);
        QVERIFY2(run.killed, "the child ended by itself");
        swaps += run.acknowledged;
        const Named named = namedPlan(project);
        const QString round = QStringLiteral("round %1").arg(kill);
        if (named.round < 0) {
            // Killed before its first save: no plan.xml yet, and nothing acknowledged.
            QVERIFY2(!QFile::exists(project + QStringLiteral("Module/3D/plan.xml")),
                     "plan.xml names a plan file that is not there");
            QCOMPARE(run.acknowledged, 0);
            continue;
        }
        // Every acknowledged swap stays; at most the one under way came on top.
        QVERIFY2(named.round >= before + run.acknowledged, qPrintable(round));
        QVERIFY2(named.round <= before + run.acknowledged + 1, qPrintable(round));
        QVERIFY2(read(named.path) == contentOfRound(named.round),
                 qPrintable(round + QStringLiteral(": ") + named.path + QStringLiteral(" holds ")
                            + QString::fromUtf8(read(named.path))));
        QVERIFY2(named.path.startsWith(docs), qPrintable(named.path));
        // No plan is ever set aside under another name to be put back.
        QCOMPARE(QDir(docs).entryList({QStringLiteral("*.bak")}, QDir::Files), QStringList());
    }
    // The kills fell among the swaps, not only before the first.
    QVERIFY2(swaps >= Kills, qPrintable(QString::number(swaps)));
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]));
    TestPlanSwapKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planswapkill.moc"
