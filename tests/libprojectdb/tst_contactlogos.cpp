#include "libprojectdb/io/contactlogoimporter.h"

#include "testsupport/addressspace.h"
#include "testsupport/sanitized.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::Database::ContactLogoImporter;

// The logos of an imported address book, copied from the folder beside it.
class TestContactLogos : public QObject
{
    Q_OBJECT

private slots:
    void logoTakesWhatItHolds_data();
    void logoTakesWhatItHolds();
};

void TestContactLogos::logoTakesWhatItHolds_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("small") << qint64(4096) << QStringLiteral("copied");
    QTest::newRow("past the bound")
            << ContactLogoImporter::MaximumLogoSize + 1 << QStringLiteral("refused");
}

// In a process that may not grow by 8 MiB, a small logo copies: the read takes what the file
// holds, not its bound of 16 MiB. A logo past the bound is still refused.
void TestContactLogos::logoTakesWhatItHolds()
{
    if (TestSupport::kSanitized)
        QSKIP("The sanitizers' shadow memory needs more address space than the bound.");
    QFETCH(qint64, size);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("usb/logos"));
    const QString target = dir.filePath(QStringLiteral("unit/logos"));
    QVERIFY(QDir().mkpath(source));
    QFile logo(source + QStringLiteral("/firm.png"));
    QVERIFY(logo.open(QIODevice::WriteOnly));
    QVERIFY(logo.write("\x89PNG") == 4);
    logo.close();
    QVERIFY(logo.resize(size)); // sparse: no disk taken
    const auto work = [&source, &target, &outcome] {
        const QVariantMap result = ContactLogoImporter::importLogoFolder(source, target);
        return result.value(outcome).toStringList() == QStringList{QStringLiteral("firm.png")};
    };
    QCOMPARE(TestSupport::runWithinAddressSpace(8 << 20, work), TestSupport::BoundedRun::Passed);
    if (outcome == QLatin1String("copied")) {
        QFile copy(target + QStringLiteral("/firm.png"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.size(), size);
        QVERIFY(copy.read(4) == "\x89PNG");
    } else {
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/firm.png")));
    }
}

QTEST_MAIN(TestContactLogos)
#include "tst_contactlogos.moc"
