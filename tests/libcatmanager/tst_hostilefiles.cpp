// Every reader of outside XML (catalog, both template forms, registry, joining file) gets files
// built to exhaust memory or the stack. Each must be refused quickly, with little memory and one
// error line, while a file nested just inside the bound still reads.
#include "libcatalog/catalog.h"
#include "libcatalog/catalogloader.h"
#include "libcatmanager/catalogjoiningreader.h"
#include "libcatmanager/ccatregistryreader.h"
#include "libmisc/boundedxmlreader.h"
#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/ctemplatexmlreader.h"
#include "libtemplates/newtemplatexmlreader.h"

#include "testsupport/logcapture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tavrin;

namespace {

enum Reader { CatalogReader, OldTemplateReader, NewTemplateReader, RegistryReader, JoiningReader };

// A valid file of the reader's format: text goes into one text field, extra stands directly
// under the root element (so its elements start at depth 2).
QByteArray formatFile(Reader reader, const QByteArray &text, const QByteArray &extra)
{
    switch (reader) {
    case CatalogReader:
        return "<KTCAT><CATPRO><PRO_PK>P</PRO_PK><PRO_Description>" + text
               + "</PRO_Description></CATPRO>" + extra + "</KTCAT>";
    case OldTemplateReader:
        return "<TavrinTemplate><SYSTPL><TPL_PK>T</TPL_PK><TPL_Description>" + text
               + "</TPL_Description></SYSTPL>" + extra + "</TavrinTemplate>";
    case NewTemplateReader:
        return "<DataTemplate><TemplateIdentifier Id=\"T\"/><Name>" + text + "</Name>" + extra
               + "</DataTemplate>";
    case RegistryReader:
        return "<NewDataSet><CATDIR><CDIR_PK>C</CDIR_PK><CDIR_Description>" + text
               + "</CDIR_Description></CATDIR>" + extra + "</NewDataSet>";
    case JoiningReader:
        return "<S><CatalogJoining><item key=\"CH_DEU.1\">" + text + "</item></CatalogJoining>"
               + extra + "</S>";
    }
    return QByteArray();
}

// The source under which the reader logs its refusal.
QString logSource(Reader reader)
{
    switch (reader) {
    case CatalogReader:
        return QStringLiteral("CatalogLoader");
    case OldTemplateReader:
        return QStringLiteral("CTemplateXMLReader");
    case NewTemplateReader:
        return QStringLiteral("NewTemplateXMLReader");
    case RegistryReader:
        return QStringLiteral("CATManagementLibrary");
    case JoiningReader:
        return QStringLiteral("CatalogJoiningReader");
    }
    return QString();
}

QByteArray nesting(int depth)
{
    return QByteArray("<u>").repeated(depth) + QByteArray("</u>").repeated(depth);
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// What one read did, measured in a child process so that a crash, or memory the test itself
// holds, cannot hide anything.
struct Outcome
{
    bool finished = false; // false: the child crashed or was killed
    bool accepted = false;
    qint64 milliseconds = 0;
    qint64 grownBytes = 0;
};

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refused_data();
    void refused();
    void insideTheBound_data();
    void insideTheBound();

private:
    static void addReaders(const char *name, const QByteArray &prefix, const QByteArray &text,
                           const QByteArray &extra, qint64 padding = 0);
    QString write(Reader reader, const QByteArray &content, qint64 padding = 0);
    static bool read(Reader reader, const QString &path);
    static Outcome readInChild(Reader reader, const QString &path);

    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestHostileFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath("templates_new"));
}

// Writes content, then a comment of padding bytes, which is written piecewise so the test
// itself never holds it.
QString TestHostileFiles::write(Reader reader, const QByteArray &content, qint64 padding)
{
    // The new form is chosen by its folder in the program; keep the files apart the same way.
    const QString folder = reader == NewTemplateReader ? "templates_new/" : "";
    const QString path = m_dir.filePath(folder + QString("f%1.xml").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    if (padding > 0) {
        const QByteArray piece(1024 * 1024, 'c');
        file.write("<!--");
        for (qint64 left = padding; left > 0; left -= piece.size())
            file.write(piece.constData(), qMin<qint64>(left, piece.size()));
        file.write("-->");
    }
    return file.error() == QFile::NoError ? path : QString();
}

bool TestHostileFiles::read(Reader reader, const QString &path)
{
    switch (reader) {
    case CatalogReader:
        return Catalogs::CatalogLoader().loadCatalog(path, "C")->IsValid();
    case OldTemplateReader: {
        Templates::CTemplateRawData raw;
        return Templates::CTemplateXMLReader().readFile(path, raw);
    }
    case NewTemplateReader: {
        Templates::CTemplateRawData raw;
        return Templates::NewTemplateXMLReader().readFile(path, raw);
    }
    case RegistryReader: {
        CATManagement::CCatalogTemplateRegistry *raw = nullptr;
        const bool ok = CATManagement::CCATRegistryReader().readRegistryFile(path, raw);
        delete raw;
        return ok;
    }
    case JoiningReader: {
        CATManagement::CCatalogTemplateRegistry::JoiningTable table;
        return CATManagement::CatalogJoiningReader().readXml(path, table) && !table.isEmpty();
    }
    }
    return false;
}

Outcome TestHostileFiles::readInChild(Reader reader, const QString &path)
{
    int channel[2];
    if (pipe(channel) != 0)
        return Outcome();
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Outcome outcome;
        const qint64 before = residentBytes();
        QElapsedTimer timer;
        timer.start();
        outcome.accepted = read(reader, path);
        outcome.milliseconds = timer.elapsed();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        outcome.grownBytes = qint64(usage.ru_maxrss) * 1024 - before;
        outcome.finished = true;
        fflush(nullptr); // the log lines go to the parent's capture file
        const ssize_t written = ::write(channel[1], &outcome, sizeof outcome);
        _exit(written == sizeof outcome ? 0 : 1);
    }
    close(channel[1]);
    Outcome outcome;
    if (child < 0 || ::read(channel[0], &outcome, sizeof outcome) != sizeof outcome)
        outcome = Outcome();
    close(channel[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return outcome;
}

void TestHostileFiles::addReaders(const char *name, const QByteArray &prefix,
                                  const QByteArray &text, const QByteArray &extra, qint64 padding)
{
    const struct
    {
        Reader reader;
        const char *name;
    } readers[] = {{CatalogReader, "catalog"},
                   {OldTemplateReader, "old template"},
                   {NewTemplateReader, "new template"},
                   {RegistryReader, "registry"},
                   {JoiningReader, "joining file"}};
    for (const auto &reader : readers)
        QTest::addRow("%s, %s", name, reader.name)
                << int(reader.reader) << prefix + formatFile(reader.reader, text, extra) << padding;
}

void TestHostileFiles::refused_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("padding");

    // 600 KB that an unbounded reader expands to 800 MB of text.
    addReaders("entity expansion", "<!DOCTYPE K [<!ENTITY a \"" + QByteArray(4000, 'x') + "\">]>\n",
               QByteArray("&a;").repeated(200000), QByteArray());
    // 350 KB that overflows the stack of a recursive reader.
    addReaders("deep nesting", QByteArray(), "plain", nesting(50000));
    addReaders("Latin-1 byte in UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
               "Stra\xdf"
               "e",
               QByteArray());
    // Over the size bound by a comment after the root, which every reader would otherwise read.
    const qint64 over = Misc::XmlLimits::DefaultMaximumBytes + 1024;
    addReaders("oversized", QByteArray(), "plain", QByteArray(), over);
}

void TestHostileFiles::refused()
{
    QFETCH(int, reader);
    QFETCH(QByteArray, content);
    QFETCH(qint64, padding);
    const QString path = write(Reader(reader), content, padding);
    QVERIFY(!path.isEmpty());

    LogCapture capture;
    const Outcome outcome = readInChild(Reader(reader), path);
    QVERIFY2(outcome.finished, "the reader crashed");
    QVERIFY(!outcome.accepted);
    QVERIFY2(outcome.milliseconds < 1000, qPrintable(QString::number(outcome.milliseconds)));
    QVERIFY2(outcome.grownBytes < 100 * 1024 * 1024,
             qPrintable(QString::number(outcome.grownBytes)));
    // Lines of other sources (an empty registry looks for its joining file) do not count.
    const QStringList errors = capture.texts("[Log][error  ]", logSource(Reader(reader)));
    QVERIFY2(errors.size() == 1, qPrintable(errors.join('\n')));
    QFile::remove(path);
}

void TestHostileFiles::insideTheBound_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("padding");
    // The root is level 1: the deepest element stands exactly at the bound.
    addReaders("nesting at the bound", QByteArray(), "plain",
               nesting(Misc::XmlLimits::DefaultMaximumDepth - 1));
}

void TestHostileFiles::insideTheBound()
{
    QFETCH(int, reader);
    QFETCH(QByteArray, content);
    LogCapture capture;
    QVERIFY(read(Reader(reader), write(Reader(reader), content)));
    QVERIFY2(capture.texts("[Log][error  ]", logSource(Reader(reader))).isEmpty(),
             qPrintable(capture.content()));
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
