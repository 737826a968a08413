// A finished download takes the place of the local copy: a child process replaces the project
// folder round after round, as a download of an existing project does at its end, and the test
// kills it with SIGKILL at random moments (fixed seed). Whatever the moment, the project folder
// is there and holds one round whole.
#include "libcloudclient/cprojectdownload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>

using Tavrin::Web::CProjectDownload;

namespace {

constexpr int Kills = 150;
const QByteArray Mark = QByteArrayLiteral("ack: ");
const QStringList Files = {QStringLiteral("project.zd"), QStringLiteral("DB/Project.db3")};

QString targetOf(const QString &root)
{
    return root + QStringLiteral("/Project");
}

QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

// The round the project folder holds, -1 without one, -2 when its files disagree.
int roundOf(const QString &target)
{
    if (!QFileInfo::exists(target))
        return -1;
    const QByteArray first = read(target + QLatin1Char('/') + Files.first());
    for (const QString &name : Files) {
        if (read(target + QLatin1Char('/') + name) != first)
            return -2;
    }
    bool ok = false;
    const int round = first.toInt(&ok);
    return ok ? round : -2;
}

int runChild(const QString &root)
{
    const QString target = targetOf(root);
    const QString staging = root + QStringLiteral("/.Project.download-1");
    const QString previous = root + QStringLiteral("/.Project.previous-1");
    for (int round = std::max(0, roundOf(target)) + 1;; ++round) {
        QDir(staging).removeRecursively();
        for (const QString &name : Files) {
            const QString path = staging + QLatin1Char('/') + name;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(round)) < 0)
                return 2;
        }
        if (!CProjectDownload::replaceFolder(staging, target, previous))
            return 3;
        std::fputs((Mark + QByteArray::number(round) + '\n').constData(), stdout);
        std::fflush(stdout);
    }
}

} // namespace

class TestDownloadSwapKill : public QObject
{
    Q_OBJECT

private slots:
    void killedReplaceLeavesOneWholeProject();
};

void TestDownloadSwapKill::killedReplaceLeavesOneWholeProject()
{
    QTemporaryDir root;
    const QString target = targetOf(root.path());
    QRandomGenerator random(2311);
    int replaced = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const int before = roundOf(target);
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), root.path()});
        QVERIFY(child.waitForStarted(10000));
        // The first round puts the project in place; later kills fall among replacements.
        const int wanted = kill == 0 ? 1 : 1 + random.bounded(3);
        QByteArray output;
        while (output.count(Mark) < wanted && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
        }
        QThread::usleep(ulong(random.bounded(2000)));
        QVERIFY2(child.state() == QProcess::Running, "the child ended by itself");
        child.kill();
        child.waitForFinished(10000);
        output += child.readAllStandardOutput();
        const int acknowledged = int(output.count(Mark));
        replaced += acknowledged;
        const int round = roundOf(target);
        const QString at = QStringLiteral("kill %1: round %2").arg(kill).arg(round);
        QVERIFY2(round >= 0, qPrintable(at));
        QVERIFY2(round >= std::max(0, before) + acknowledged, qPrintable(at));
        QVERIFY2(round <= std::max(0, before) + acknowledged + 1, qPrintable(at));
    }
    QVERIFY2(replaced >= Kills, qPrintable(QString::number(replaced)));
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]));
    TestDownloadSwapKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_downloadswapkill.moc"
