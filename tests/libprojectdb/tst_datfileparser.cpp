/*
 * Runs the entity-file reader over generated files and checks the error, the warning and the
 * records it gives for them. initTestCase first has a Python script write the files into a
 * temporary directory; the tests then name a file, and parse turns that name into a path and reads
 * it. The outcome of a read stays in the parser, so each parse gets a parser of its own. The last
 * test repeats a small read in a process whose address space may hardly grow.
 */
#include "libprojectdb/io/datfileparser.h"
#include "libprojectdb/io/metabasemodel.h"

#include "testsupport/addressspace.h"
#include "testsupport/sanitized.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

// Entity files written by make_entity_files.py, one per case; the reader's result for each.
class TestDatFileParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parsesFiles_data();
    void parsesFiles();
    void recordCarriesTheParticipantColumns();
    void missingFileCannotBeOpened();
    void smallFileTakesWhatItHolds();

private:
    // The parser belongs to the caller, so its error() and warning() can still be asked once the
    // records are returned. The name comes without its suffix: "full" is read from full.dat in the
    // temporary directory.
    QList<Record> parse(const QString &name, DatFileParser &parser) const
    {
        return parser.parseRecordsFromFile(m_dir.filePath(name + QStringLiteral(".dat")));
    }

    // Filled once by initTestCase and only read afterwards; the directory is deleted together with
    // the test object.
    QTemporaryDir m_dir;
};

void TestDatFileParser::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
    // against files that were not written.
    QVERIFY(m_dir.isValid());
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(CORVANE_TEST_SOURCE_DIR) + QStringLiteral("/make_entity_files.py"),
                  m_dir.path()});
    // Also false when python3 cannot be started, so that shows here and not later as a
    // CannotOpenFile in the rows.
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
}

void TestDatFileParser::parsesFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("warning");
    QTest::addColumn<int>("records");

    // The file name is both the row's tag and its data, so a failing row names its file. The
    // enumerators become ints because the columns are declared as int, and QFETCH must ask for the
    // declared type.
    const auto row = [](const char *file, MetaEnums::Error error, MetaEnums::Warning warning,
                        int records) {
        QTest::newRow(file) << QString::fromLatin1(file) << int(error) << int(warning) << records;
    };
    using E = MetaEnums;
    row("full", E::NoError, E::NoWarning, 1);
    row("crlf", E::NoError, E::NoWarning, 1);
    row("empty", E::IncorrectFileFormat, E::NoWarning, 0);
    row("header_trailing_blank", E::IncorrectFileFormat, E::NoWarning, 0);
    row("header_only", E::DataStructureError, E::NoWarning, 0);
    // An unfinished last record is dropped without an error; the finished ones stay.
    row("end_inside_property", E::NoError, E::NoWarning, 1);
    row("end_before_size", E::NoError, E::NoWarning, 1);
    row("end_before_type", E::DataStructureError, E::NoWarning, 0);
    // A wrong number of properties is only a warning: the record is kept, here and in the next
    // row.
    row("nine_properties", E::NoError, E::TooFewProperties, 1);
    row("eleven_properties", E::NoError, E::TooManyProperties, 1);
    row("size_mismatch", E::DataStructureError, E::NoWarning, 0);
    row("id_differs", E::DataStructureError, E::NoWarning, 0);
    row("id_trailing_blanks", E::NoError, E::TooFewProperties, 1);
    row("repeated_index", E::DataStructureError, E::NoWarning, 0);
    row("capital_type", E::NoError, E::NoWarning, 1);
    row("same_number_twice", E::NoError, E::NoWarning, 2);
    row("other_number_inside", E::DataStructureError, E::NoWarning, 0);
    row("size_zero", E::NoError, E::TooFewProperties, 1);
    // Rows that expect an error expect no records at all, whatever was read before the error.
    row("error_in_third", E::DataStructureError, E::NoWarning, 0);
    // The parser has one warning for the whole file; with two records in it, TooFewProperties is
    // the one that must remain.
    row("few_then_many", E::NoError, E::TooFewProperties, 2);
    row("blank_line", E::DataStructureError, E::NoWarning, 0);
    row("leading_zero_size", E::DataStructureError, E::NoWarning, 0);
    // Refused before it is read.
    row("oversized", E::CannotOpenFile, E::NoWarning, 0);
    // A byte that is no UTF-8 refuses the whole file rather than store a garbled name.
    row("latin1_byte", E::IncorrectFileFormat, E::NoWarning, 0);
    // A sequence cut off by the end of the file is no UTF-8 either.
    row("cut_sequence_at_end", E::IncorrectFileFormat, E::NoWarning, 0);
    row("cut_sequence_after_line_end", E::IncorrectFileFormat, E::NoWarning, 0);
}

void TestDatFileParser::parsesFiles()
{
    QFETCH(QString, file);
    QFETCH(int, error);
    QFETCH(int, warning);
    QFETCH(int, records);
    DatFileParser parser;
    const QList<Record> parsed = parse(file, parser);
    // Compared before the rest, as QCOMPARE leaves the function on a mismatch. A row with an error
    // and NoWarning, such as size_mismatch, says nothing about the warning, so there it is not
    // compared.
    QCOMPARE(int(parser.error()), error);
    // A structure error may follow a warning of a finished record; the warning is kept.
    if (error == MetaEnums::NoError || warning != MetaEnums::NoWarning)
        QCOMPARE(int(parser.warning()), warning);
    QCOMPARE(parsed.size(), records);
}

void TestDatFileParser::recordCarriesTheParticipantColumns()
{
    // The values are looked up under placeholder keys, so a column name has to go through the
    // model's own conversion first.
    const auto key = [](const char *column) {
        return MetaBaseModel::sqlColumnToPlaceholderKey(QString::fromLatin1(column));
    };
    DatFileParser parser;
    const QList<Record> full = parse(QStringLiteral("full"), parser);
    // Leaves the test before first() could be called on an empty list.
    QCOMPARE(full.size(), 1);
    const QVariantMap values = full.first().toSqlValues();
    QCOMPARE(values.size(), 62);
    QCOMPARE(full.first().metaType(), MetaEnums::INVALID);
    QCOMPARE(values.value(key("P_Name1")).toString(), QStringLiteral("Hölzer AG"));
    QCOMPARE(values.value(key("P_Responsible")).toString(), QStringLiteral("v2"));
    QCOMPARE(values.value(key("P_Email")).toString(), QStringLiteral("v10"));
    QCOMPARE(values.value(key("P_Type")).toString(), QStringLiteral("CLI"));
    // An empty value is an empty text; a column without a property stays null.
    QVERIFY(!values.value(key("P_Name3")).toString().isNull());
    // Both checks are needed: a null QString compares equal to an empty one, so comparing with an
    // empty text would not tell the two apart.
    QVERIFY(values.value(key("P_Name3")).toString().isEmpty());
    QVERIFY(values.value(key("P_Name2")).toString().isNull());

    DatFileParser officers;
    QCOMPARE(parse(QStringLiteral("crlf"), officers).first().value(key("P_Type")).toString(),
             QStringLiteral("MAN"));
    DatFileParser capital;
    // The row for this file expects one record and no error, so the type is not refused; it is
    // stored as an empty text, not as null.
    const QVariant type =
            parse(QStringLiteral("capital_type"), capital).first().value(key("P_Type"));
    QVERIFY(!type.toString().isNull());
    QVERIFY(type.toString().isEmpty());
    DatFileParser eleven;
    // The surplus property brings a warning but no further column: the count stays at the 62 of
    // the full record.
    QCOMPARE(parse(QStringLiteral("eleven_properties"), eleven).first().toSqlValues().size(), 62);
}

void TestDatFileParser::missingFileCannotBeOpened()
{
    DatFileParser parser;
    // The script writes no file of this name. The caller gets an empty list and the same error as
    // for the oversized file.
    QVERIFY(parse(QStringLiteral("no_such_file"), parser).isEmpty());
    QCOMPARE(parser.error(), MetaEnums::CannotOpenFile);
}

// In a process that may not grow by 8 MiB, a small file reads: the parser takes what the file
// holds, not its bound of 16 MiB.
void TestDatFileParser::smallFileTakesWhatItHolds()
{
    if (TestSupport::kSanitized)
        QSKIP("The sanitizers' shadow memory needs more address space than the bound.");
    // The outcome is returned as one bool. The parser is constructed inside, so its own memory
    // counts against the limit too.
    const auto work = [this] {
        DatFileParser parser;
        return parse(QStringLiteral("full"), parser).size() == 1
               && parser.error() == MetaEnums::NoError;
    };
    // 8 << 20 is 8388608 bytes, half of the 16 MiB bound, so a buffer of the full bound could not
    // be had.
    QCOMPARE(TestSupport::runWithinAddressSpace(8 << 20, work), TestSupport::BoundedRun::Passed);
}

QTEST_MAIN(TestDatFileParser)
#include "tst_datfileparser.moc"
