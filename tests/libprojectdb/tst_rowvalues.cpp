#include "libprojectdb/core/crowvalues.h"

#include <QtTest>

using Tavrin::Database::CRowValues;

// A row read from the database keeps only its non-null values; what it answers must be what the
// full hash of the row answers, down to the variant's type.
class TestRowValues : public QObject
{
    Q_OBJECT

private slots:
    void answersAsTheHash_data();
    void answersAsTheHash();
    void insertKeepsTheAnswers();
    void rowsOfOneQueryShareTheirColumns();
    void aRepeatedColumnKeepsItsLastValue();
    void rowsOfOneQueryShareRepeatedText();
};

namespace {

// A row of 40 columns, most of them null strings as the driver hands them, and a few of every
// other kind of value.
QHash<QString, QVariant> sampleRow(const QStringList &names)
{
    QHash<QString, QVariant> row;
    for (const QString &name : names)
        row.insert(name, QVariant(QVariant::String));
    row.insert(names.at(1), QStringLiteral("text"));
    row.insert(names.at(2), QString(QLatin1String(""))); // empty, not null
    row.insert(names.at(3), QVariant());
    row.insert(names.at(4), QVariant(QVariant::Int));
    row.insert(names.at(5), 0);
    row.insert(names.at(6), 2.5);
    row.insert(names.at(7), QByteArray("\0a", 2));
    return row;
}

QStringList columnNames()
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names.append(QStringLiteral("COL_%1").arg(i));
    return names;
}

void compareAnswers(const CRowValues &row, const QHash<QString, QVariant> &expected)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant value = row.value(it.key());
        QCOMPARE(value.userType(), it.value().userType());
        QCOMPARE(value.isNull(), it.value().isNull());
        QCOMPARE(value, it.value());
        QVERIFY(row.contains(it.key()));
    }
    QVERIFY(!row.contains(QStringLiteral("COL_missing")));
    QVERIFY(!row.value(QStringLiteral("COL_missing")).isValid());
    QCOMPARE(row.toHash(), expected);
}

} // namespace

void TestRowValues::answersAsTheHash_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("a wide row") << 40;
    QTest::newRow("a few preloaded columns") << 8;
}

void TestRowValues::answersAsTheHash()
{
    QFETCH(int, columns);
    const QStringList names = columnNames().mid(0, columns);
    const QHash<QString, QVariant> expected = sampleRow(names);
    compareAnswers(CRowValues(expected), expected);
    // The same row filled column by column from a query's layout.
    CRowValues::Layout layout(names);
    CRowValues filled(layout);
    for (int i = 0; i < names.size(); ++i)
        filled.setColumn(layout, i, expected.value(names.at(i)));
    compareAnswers(filled, expected);
    QVERIFY(CRowValues().isEmpty());
    QVERIFY(!filled.isEmpty());
}

void TestRowValues::insertKeepsTheAnswers()
{
    QHash<QString, QVariant> expected = sampleRow(columnNames());
    CRowValues row(expected);
    const CRowValues before = row;
    const QList<QPair<QString, QVariant>> writes{
            {QStringLiteral("COL_0"), QStringLiteral("now set")},
            {QStringLiteral("COL_1"), QVariant(QVariant::String)},
            {QStringLiteral("COL_3"), QVariant(QVariant::String)},
            {QStringLiteral("COL_new"), QVariant(QVariant::String)},
            {QStringLiteral("COL_6"), QVariant()},
    };
    for (const auto &write : writes) {
        row.insert(write.first, write.second);
        expected.insert(write.first, write.second);
    }
    compareAnswers(row, expected);
    // A copy taken before is not changed by writes to the row.
    compareAnswers(before, sampleRow(columnNames()));
}

void TestRowValues::rowsOfOneQueryShareTheirColumns()
{
    const QStringList names = columnNames();
    QHash<QString, QVariant> first = sampleRow(names);
    QHash<QString, QVariant> second = sampleRow(names);
    second.insert(names.at(9), 9);
    const CRowValues a(first);
    const CRowValues b(second);
    compareAnswers(a, first);
    compareAnswers(b, second);
    // Rows with other columns (one more) answer for their own columns only.
    QHash<QString, QVariant> wider = first;
    wider.insert(QStringLiteral("COL_extra"), QVariant(QVariant::String));
    const CRowValues c(wider);
    compareAnswers(c, wider);
    QVERIFY(!a.contains(QStringLiteral("COL_extra")));
    // Same names in other strings (another query's record) give the same answers.
    QHash<QString, QVariant> copied;
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        copied.insert(QString(it.key().constData(), it.key().size()), it.value());
    compareAnswers(CRowValues(copied), first);
}

// A query that names a column twice: the last value that is not null is the column's, as a hash
// filled in the query's order had it; written over afterwards, the row answers the new value.
void TestRowValues::aRepeatedColumnKeepsItsLastValue()
{
    CRowValues::Layout layout({QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("ID"),
                               QStringLiteral("DEPTH")});
    const QVariant null(QVariant::String);
    CRowValues later(layout);
    const QVariantList laterValues{1, QStringLiteral("a"), 3, null};
    CRowValues skipped(layout);
    const QVariantList skippedValues{1, null, null, 2.5};
    for (int i = 0; i < layout.size(); ++i) {
        later.setColumn(layout, i, laterValues.at(i));
        skipped.setColumn(layout, i, skippedValues.at(i));
    }
    compareAnswers(later, {{"ID", 3}, {"NAME", QStringLiteral("a")}, {"DEPTH", null}});
    compareAnswers(skipped, {{"ID", 1}, {"NAME", null}, {"DEPTH", 2.5}});
    // Values written in any order, between and before those read.
    skipped.insert(QStringLiteral("NAME"), QStringLiteral("b"));
    skipped.insert(QStringLiteral("ID"), null);
    skipped.insert(QStringLiteral("EXTRA"), 7);
    compareAnswers(skipped,
                   {{"ID", null}, {"NAME", QStringLiteral("b")}, {"DEPTH", 2.5}, {"EXTRA", 7}});
}

// The driver hands each row's text in a string of its own; rows of one query that repeat a
// column's text or bytes keep one copy of it, and each row still answers its own values.
void TestRowValues::rowsOfOneQueryShareRepeatedText()
{
    CRowValues::Layout layout({QStringLiteral("ID"), QStringLiteral("PROJECT"),
                               QStringLiteral("TYPE"), QStringLiteral("DEPTH"),
                               QStringLiteral("SHAPE")});
    // Each value made anew, as the driver makes it.
    const auto text = [](const char *value) {
        return QVariant(QString::fromLatin1(value));
    };
    const auto bytes = [](const char *value, int size) {
        return QVariant(QByteArray(value, size));
    };
    const QVariant null(QVariant::String);
    const QList<QVariantList> input{
            {text("n1"), text("{4c1d-project}"), text("NOD"), 2.5, bytes("\0xy", 3)},
            {text("n2"), text("{4c1d-project}"), text("SEC"), 2.5, bytes("\0xy", 3)},
            {text("n3"), text("{4c1d-project}"), text("NOD"), null, bytes("", 0)},
            {text("n4"), text("{other}"), text(""), 3.0, QVariant(QByteArray())},
            {text("n5"), text("{other}"), text(""), 3.0, bytes("", 0)},
    };
    QList<CRowValues> rows;
    for (const QVariantList &values : input) {
        CRowValues row(layout);
        for (int i = 0; i < values.size(); ++i)
            row.setColumn(layout, i, values.at(i));
        row.squeeze();
        rows.append(row);
    }
    const QStringList names{"ID", "PROJECT", "TYPE", "DEPTH", "SHAPE"};
    for (int r = 0; r < rows.size(); ++r) {
        QHash<QString, QVariant> expected;
        for (int i = 0; i < names.size(); ++i)
            expected.insert(names.at(i), input.at(r).at(i));
        compareAnswers(rows.at(r), expected);
    }
    const auto textOf = [&](int row, const char *name) {
        return rows.at(row).value(QLatin1String(name)).toString().constData();
    };
    const auto bytesOf = [&](int row, const char *name) {
        return rows.at(row).value(QLatin1String(name)).toByteArray().constData();
    };
    QCOMPARE(textOf(1, "PROJECT"), textOf(0, "PROJECT"));
    QCOMPARE(textOf(2, "PROJECT"), textOf(0, "PROJECT"));
    QCOMPARE(bytesOf(1, "SHAPE"), bytesOf(0, "SHAPE"));
    QCOMPARE(textOf(4, "PROJECT"), textOf(3, "PROJECT"));
    QVERIFY(textOf(3, "PROJECT") != textOf(0, "PROJECT"));
    QVERIFY(textOf(1, "ID") != textOf(0, "ID"));
}

QTEST_GUILESS_MAIN(TestRowValues)
#include "tst_rowvalues.moc"
