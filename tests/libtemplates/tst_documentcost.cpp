#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatereader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/resource.h>

using namespace Tavrin::Templates;

namespace {

// The address space of the child: what the unit may give one document.
constexpr rlim_t ChildAddressSpace = 512ull * 1024 * 1024;

// Reads one template as the template manager does, in a process that may not grow past the
// bound: 0 when the template was refused, 1 when built, 2 when the bound could not be set.
int readUnderTheBound(const QString &path)
{
    const rlimit limit{ChildAddressSpace, ChildAddressSpace};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 2;
    CCatalogTemplate *built = nullptr;
    const bool read = CTemplateReader::readFile(path, 0, built);
    delete built;
    return read ? 1 : 0;
}

} // namespace

// A template is outside input (a USB stick): one whose tree would cost gigabytes must be
// refused before the process runs out of memory, and real templates must still load.
class TestDocumentCost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void templates_data();
    void templates();

private:
    QTemporaryDir m_dir;
};

void TestDocumentCost::initTestCase()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("The sanitizers' shadow memory needs more address space than the bound.");
#endif
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("templates_new")));
    // 15.7 million empty elements: 62.8 MB, inside the byte bound of a template file.
    QFile huge(m_dir.filePath(QStringLiteral("templates_new/empty-elements.xml")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.write("<Template>") > 0);
    const QByteArray block = QByteArray("<a/>").repeated(100000);
    for (int i = 0; i < 157; ++i)
        QVERIFY(huge.write(block) == block.size());
    QVERIFY(huge.write("</Template>") > 0);
    huge.close();
    QVERIFY(huge.size() > 62800000);
    QVERIFY(QFile::copy(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/sample_new.xml"),
                        m_dir.filePath(QStringLiteral("templates_new/sample_new.xml"))));
}

void TestDocumentCost::templates_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("logged");
    QTest::newRow("15.7 million empty elements")
            << "empty-elements.xml" << 0
            << QByteArray("The document holds more than 500000 elements, attributes, texts and "
                          "comments.");
    QTest::newRow("a real template") << "sample_new.xml" << 1 << QByteArray();
}

void TestDocumentCost::templates()
{
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, logged);
    const QString path = m_dir.filePath(QStringLiteral("templates_new/") + file);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), path});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, output.constData());
    QVERIFY2(child.exitCode() == exitCode, output.constData());
    if (!logged.isEmpty()) {
        QVERIFY2(output.contains("[NewTemplateXMLReader]") && output.contains(logged),
                 output.constData());
        QVERIFY(output.contains(path.toUtf8()));
    }
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0)
        return readUnderTheBound(QString::fromLocal8Bit(argv[2]));
    TestDocumentCost test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documentcost.moc"
