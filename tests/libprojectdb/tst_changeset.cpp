/*
 * Checks how a CDomainObjectChangeSet holds column values and what ChangesetValuesHelper does to
 * them. Values go in by object type but are kept per database table, so the tests write through
 * the public class and look at the tables through CDomainObjectChangeSetPrivate. Copies share one
 * private part until a write through the public class splits them, while writes through the
 * private pointer don't split anything. Sets of values for referenced objects lie beside the
 * tables, keyed by table and reference field. The last tests run the helper over a filled change
 * set and compare what it leaves of dates and lengths.
 */
#include "libprojectdb/accessors/changesetvalueshelper.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"

#include <QtTest>

using namespace Tavrin::Database;

// Each test builds its own change sets and nothing is kept between them, so the tests can run
// alone or in any order. Qt Test pairs a slot with the _data slot of the same name and runs it
// once per row.
class TestChangeSet : public QObject
{
    Q_OBJECT

private slots:
    void tablesSharedByObjectTypes_data();
    void tablesSharedByObjectTypes();
    void emptyWriteCreatesTable();
    void containsNullButReadsInvalid();
    void copyOnWrite();
    void privatePartIsSharedUntilDeepCopy();
    void clearDetaches();
    void externalSets();
    void externalSetRemovedWhole();
    void externalSetsCopiedDeeply();
    void dateLimits_data();
    void dateLimits();
    void rounding_data();
    void rounding();
    void normalisationLeavesExternalSets();
};

void TestChangeSet::tablesSharedByObjectTypes_data()
{
    // The enum values travel as int, which Qt's metatype system already knows, and are cast back
    // in the test. The table column names the table of the first object type.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("shared");
    QTest::newRow("section and lateral")
            << int(ObjectTypeSection) << int(ObjectTypeLateral) << int(DBTableTypeSection) << true;
    QTest::newRow("pipe photo and video")
            << int(ObjectTypePipeObservationPhoto) << int(ObjectTypePipeObservationVideo)
            << int(DBTableTypeSecObsMm) << true;
    QTest::newRow("node photo and video")
            << int(ObjectTypeNodeObservationPhoto) << int(ObjectTypeNodeObservationVideo)
            << int(DBTableTypeNodObsMm) << true;
    QTest::newRow("document photo and video")
            << int(ObjectTypeDocumentPhoto) << int(ObjectTypeDocumentVideo) << int(DBTableTypeDocu)
            << true;
    // The counterpart to the rows above: these two types lie in different tables, so the second
    // write must not touch the first value.
    QTest::newRow("pipe and node inspection")
            << int(ObjectTypePipeInspection) << int(ObjectTypeNodeInspection)
            << int(DBTableTypeSecInsp) << false;
}

// Writes one column name through two object types. If both map to one table, the second write
// replaces the first and reading through either type gives "second"; otherwise the first type's
// table still holds "first".
void TestChangeSet::tablesSharedByObjectTypes()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, table);
    QFETCH(bool, shared);
    CDomainObjectChangeSet set;
    set.writeValue(ObjectType(first), QStringLiteral("OBJ_Key"), QStringLiteral("first"));
    set.writeValue(ObjectType(second), QStringLiteral("OBJ_Key"), QStringLiteral("second"));
    const auto *d = CDomainObjectChangeSetPrivate::fromChangeSet(set);
    // Must come before the dereference below: dataForTable() returns null for a table nothing was
    // written to, and a failed QVERIFY leaves the test here.
    QVERIFY(d->dataForTable(DBTableType(table)));
    QCOMPARE(d->dataForTable(DBTableType(table))->value(QStringLiteral("OBJ_Key")).toString(),
             shared ? QStringLiteral("second") : QStringLiteral("first"));
    QCOMPARE(set.readValue(ObjectType(first), QStringLiteral("OBJ_Key")).toString(),
             shared ? QStringLiteral("second") : QStringLiteral("first"));
    QCOMPARE(set.readValue(ObjectType(second), QStringLiteral("OBJ_Key")).toString(),
             QStringLiteral("second"));
}

// Keeps apart two states that hold no values: a table never written to, for which there is a null
// pointer, and a table written with an empty map, which exists and is empty.
void TestChangeSet::emptyWriteCreatesTable()
{
    CDomainObjectChangeSet set;
    const auto *d = CDomainObjectChangeSetPrivate::fromChangeSet(set);
    QVERIFY(!d->dataForTable(DBTableTypeNode));
    set.writeValues(ObjectTypeNode, {});
    // Fetched again after the write, so that the checks don't depend on the earlier pointer
    // outliving a change to the set.
    d = CDomainObjectChangeSetPrivate::fromChangeSet(set);
    QVERIFY(d->dataForTable(DBTableTypeNode));
    QVERIFY(d->dataForTable(DBTableTypeNode)->isEmpty());

    // Writing several values merges them into the table instead of replacing it: OBJ_Key must
    // survive a second call that names just OBJ_Type.
    set.writeValues(ObjectTypeNode, {{QStringLiteral("OBJ_Key"), QStringLiteral("N1")}});
    set.writeValues(ObjectTypeNode, {{QStringLiteral("OBJ_Type"), QStringLiteral("NOD")}});
    QCOMPARE(set.readValue(ObjectTypeNode, QStringLiteral("OBJ_Key")).toString(),
             QStringLiteral("N1"));
    QCOMPARE(set.readValue(ObjectTypeNode, QStringLiteral("OBJ_Type")).toString(),
             QStringLiteral("NOD"));
}

// A null value is a stored value. Reading gives an invalid QVariant both for a stored null and for
// an absent column, so a caller that must tell "set to null" from "not changed" has to ask
// containsValue().
void TestChangeSet::containsNullButReadsInvalid()
{
    CDomainObjectChangeSet set;
    set.writeValue(ObjectTypeJob, QStringLiteral("JOB_Key"), QVariant());
    QVERIFY(set.containsValue(ObjectTypeJob, QStringLiteral("JOB_Key")));
    QVERIFY(!set.readValue(ObjectTypeJob, QStringLiteral("JOB_Key")).isValid());
    QVERIFY(!set.containsValue(ObjectTypeJob, QStringLiteral("JOB_Description")));
    QVERIFY(!set.readValue(ObjectTypeJob, QStringLiteral("JOB_Description")).isValid());
    // The same column name under another object type is a different entry, because the lookup goes
    // to that type's own table.
    QVERIFY(!set.containsValue(ObjectTypeNode, QStringLiteral("JOB_Key")));
}

void TestChangeSet::copyOnWrite()
{
    CDomainObjectChangeSet a;
    a.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Key"), QStringLiteral("A"));
    CDomainObjectChangeSet b = a;
    // Equal pointers show that copying alone makes no second private part. The write to b that
    // follows is what gives b its own, leaving "A" in a.
    QCOMPARE(CDomainObjectChangeSetPrivate::fromChangeSet(qAsConst(a)),
             CDomainObjectChangeSetPrivate::fromChangeSet(qAsConst(b)));
    b.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Key"), QStringLiteral("B"));
    QCOMPARE(a.readValue(ObjectTypeNode, QStringLiteral("OBJ_Key")).toString(),
             QStringLiteral("A"));
    QCOMPARE(b.readValue(ObjectTypeNode, QStringLiteral("OBJ_Key")).toString(),
             QStringLiteral("B"));

    // Covers assignment: assigning c to itself must not let go of the data it holds, and giving a
    // a new set must not pull the data from under c. By then b has split off, so c is the last
    // owner of "A".
    CDomainObjectChangeSet c;
    c = a;
    c = c;
    a = CDomainObjectChangeSet();
    QCOMPARE(c.readValue(ObjectTypeNode, QStringLiteral("OBJ_Key")).toString(),
             QStringLiteral("A"));
}

// Shows the rule for code that works on the private part: fromChangeSet() hands out the shared
// part without splitting it, so a write there shows up in the other copies too. Call
// forceDeepCopy() first if the others must stay as they are.
void TestChangeSet::privatePartIsSharedUntilDeepCopy()
{
    CDomainObjectChangeSet a;
    CDomainObjectChangeSet b = a;
    CDomainObjectChangeSetPrivate::fromChangeSet(b)->writeValue(
            ObjectTypeNode, QStringLiteral("OBJ_Key"), QStringLiteral("shared"));
    QCOMPARE(a.readValue(ObjectTypeNode, QStringLiteral("OBJ_Key")).toString(),
             QStringLiteral("shared"));

    // Splits b from a. The value "shared" stays behind in a, and the next private write reaches b
    // alone.
    CDomainObjectChangeSetPrivate::forceDeepCopy(b);
    CDomainObjectChangeSetPrivate::fromChangeSet(b)->writeValue(
            ObjectTypeNode, QStringLiteral("OBJ_Key"), QStringLiteral("own"));
    QCOMPARE(a.readValue(ObjectTypeNode, QStringLiteral("OBJ_Key")).toString(),
             QStringLiteral("shared"));
    QCOMPARE(b.readValue(ObjectTypeNode, QStringLiteral("OBJ_Key")).toString(),
             QStringLiteral("own"));

    // Alone, a change set keeps its private part.
    const auto *before = CDomainObjectChangeSetPrivate::fromChangeSet(qAsConst(b));
    // After the split above nobody shares b's part, so a second call has nothing to copy. Keeping
    // the same part also keeps pointers taken earlier usable.
    CDomainObjectChangeSetPrivate::forceDeepCopy(b);
    QCOMPARE(CDomainObjectChangeSetPrivate::fromChangeSet(qAsConst(b)), before);
}

// Clearing a copy has to drop both kinds of content, the table values and the external sets, and
// has to split first so that the source keeps both.
void TestChangeSet::clearDetaches()
{
    CDomainObjectChangeSet a;
    a.writeValue(ObjectTypeJob, QStringLiteral("JOB_Key"), QStringLiteral("J"));
    // Written through the private part while a has no copies yet, so that a and b start out with
    // the same external set.
    CDomainObjectChangeSetPrivate::fromChangeSet(a)->writeExternalObjectValue(
            DBTableTypeJob, QStringLiteral("INS_Job_FK"), QStringLiteral("JOB_Key"), 1, true);
    CDomainObjectChangeSet b = a;
    b.clear();
    QVERIFY(!b.containsValue(ObjectTypeJob, QStringLiteral("JOB_Key")));
    QVERIFY(CDomainObjectChangeSetPrivate::fromChangeSet(qAsConst(b))
                    ->externalObjectValueSets()
                    .isEmpty());
    QVERIFY(a.containsValue(ObjectTypeJob, QStringLiteral("JOB_Key")));
    QCOMPARE(CDomainObjectChangeSetPrivate::fromChangeSet(qAsConst(a))
                     ->externalObjectValueSets()
                     .size(),
             1);
}

// External sets are found by table and reference field together. The first write with a new pair
// creates a set, later writes with that pair add to it, and the sets stay in the order of their
// creation, which the first() and at(1) calls below rely on.
void TestChangeSet::externalSets()
{
    CDomainObjectChangeSetPrivate d;
    const QString field = QStringLiteral("INS_Operator_REF");
    d.writeExternalObjectValue(DBTableTypeOperator, field, QStringLiteral("OP_Key"),
                               QStringLiteral("Smith"), true);
    d.writeExternalObjectValue(DBTableTypeOperator, field, QStringLiteral("OP_Name"),
                               QStringLiteral("Ann"), false);
    d.writeExternalObjectValue(DBTableTypeEquipment, QStringLiteral("INS_Equipment_REF"),
                               QStringLiteral("EQ_Key"), QStringLiteral("Cam"), false);

    // Three writes give two sets: both operator writes share one pair and so become two values of
    // one set.
    QCOMPARE(d.externalObjectValueSets().size(), 2);
    const auto *set = d.externalObjectValueSets().first();
    QCOMPARE(set->tableType, DBTableTypeOperator);
    QCOMPARE(set->referenceField, field);
    QVERIFY(set->isNew); // a later write cannot unmark
    QCOMPARE(set->values.size(), 2);
    QCOMPARE(d.readExternalObjectValue(DBTableTypeOperator, field, QStringLiteral("OP_Name"))
                     .toString(),
             QStringLiteral("Ann"));
    // Same table, other reference field: no set matches, and reading gives an invalid value
    // instead of falling back to the operator set.
    QVERIFY(!d.readExternalObjectValue(DBTableTypeOperator, QStringLiteral("INS_Camera_REF"),
                                       QStringLiteral("OP_Name"))
                     .isValid());

    // A write can turn isNew on but not off. The equipment set starts with false and becomes new
    // through the later write with true, whereas the operator set kept its true after a write with
    // false.
    QVERIFY(!d.externalObjectValueSets().at(1)->isNew);
    d.writeExternalObjectValue(DBTableTypeEquipment, QStringLiteral("INS_Equipment_REF"),
                               QStringLiteral("EQ_Type"), QStringLiteral("CAM"), true);
    QVERIFY(d.externalObjectValueSets().at(1)->isNew);

    // The setter, unlike a write, does switch the mark off. For a pair without a set it creates
    // nothing, so the count stays at two.
    d.setIsNewForExternalObject(DBTableTypeOperator, field, false);
    QVERIFY(!d.externalObjectValueSets().first()->isNew);
    d.setIsNewForExternalObject(DBTableTypeContact, field, true); // no such set
    QCOMPARE(d.externalObjectValueSets().size(), 2);
}

// Removal works on whole sets: the column name doesn't pick a value. Naming a column the set
// doesn't have still drops both JOB_Key and JOB_Description.
void TestChangeSet::externalSetRemovedWhole()
{
    CDomainObjectChangeSetPrivate d;
    const QString field = QStringLiteral("INS_Job_FK");
    d.writeExternalObjectValue(DBTableTypeJob, field, QStringLiteral("JOB_Key"), 1, true);
    d.writeExternalObjectValue(DBTableTypeJob, field, QStringLiteral("JOB_Description"), 2, true);
    d.removeExternalObjectValue(DBTableTypeJob, field, QStringLiteral("no such column"));
    QVERIFY(d.externalObjectValueSets().isEmpty());
    QVERIFY(!d.readExternalObjectValue(DBTableTypeJob, field, QStringLiteral("JOB_Key")).isValid());
    // With the set already gone, a second removal must pass without effect.
    d.removeExternalObjectValue(DBTableTypeJob, field, QStringLiteral("JOB_Key"));
    QVERIFY(d.externalObjectValueSets().isEmpty());
}

// The sets are held by pointer, so copying the list alone would leave both change sets with the
// same set objects. Detaching has to clone each set: b then writes 2 while a still reads 1.
void TestChangeSet::externalSetsCopiedDeeply()
{
    CDomainObjectChangeSet a;
    CDomainObjectChangeSetPrivate::fromChangeSet(a)->writeExternalObjectValue(
            DBTableTypeJob, QStringLiteral("INS_Job_FK"), QStringLiteral("JOB_Key"), 1, true);
    CDomainObjectChangeSet b = a;
    b.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Key"), 1); // detaches
    // Taken after the detaching write. A pointer taken before it would lead to the part shared
    // with a.
    auto *bd = CDomainObjectChangeSetPrivate::fromChangeSet(b);
    bd->writeExternalObjectValue(DBTableTypeJob, QStringLiteral("INS_Job_FK"),
                                 QStringLiteral("JOB_Key"), 2, true);
    QCOMPARE(CDomainObjectChangeSetPrivate::fromChangeSet(qAsConst(a))
                     ->readExternalObjectValue(DBTableTypeJob, QStringLiteral("INS_Job_FK"),
                                               QStringLiteral("JOB_Key"))
                     .toInt(),
             1);
    // The addresses must differ too, since equal ones would mean one set with two owners.
    QVERIFY(bd->externalObjectValueSets().first()
            != CDomainObjectChangeSetPrivate::fromChangeSet(qAsConst(a))
                       ->externalObjectValueSets()
                       .first());
}

// A row with kept false expects the value to become null. Accepted values run from 1753-01-01 to
// 9999-01-01 with both ends included, so the rows take each limit and the day just outside it.
// Text is parsed first: readable text in range stays, unreadable text goes.
void TestChangeSet::dateLimits_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("kept");
    const QString date = QStringLiteral("INS_StartDate");
    QTest::newRow("empty text") << date << QVariant(QString()) << false;
    QTest::newRow("no date") << date << QVariant(QStringLiteral("tomorrow")) << false;
    QTest::newRow("null") << date << QVariant() << false;
    QTest::newRow("1752-12-31") << date << QVariant(QDateTime(QDate(1752, 12, 31), QTime(0, 0)))
                                << false;
    QTest::newRow("9999-01-02") << date << QVariant(QDateTime(QDate(9999, 1, 2), QTime(0, 0)))
                                << false;
    QTest::newRow("lowest limit") << date
                                  << QVariant(QDateTime(QDate(1753, 1, 1), QTime(0, 0, 0, 0)))
                                  << true;
    QTest::newRow("highest limit")
            << date << QVariant(QDateTime(QDate(9999, 1, 1), QTime(0, 0, 0, 0))) << true;
    QTest::newRow("stored form") << date << QVariant(QStringLiteral("2024-03-05 14:07:09.123"))
                                 << true;
    QTest::newRow("iso text") << date << QVariant(QStringLiteral("2024-03-05T14:07:09")) << true;
    QTest::newRow("stored form too early")
            << date << QVariant(QStringLiteral("1700-03-05 14:07:09.123")) << false;
    // The column name decides whether a value is checked as a date, and case counts: INS_Startdate
    // is passed over, so even "tomorrow" stays.
    QTest::newRow("lower-case suffix not tested")
            << QStringLiteral("INS_Startdate") << QVariant(QStringLiteral("tomorrow")) << true;
    QTest::newRow("other column") << QStringLiteral("INS_StartTime")
                                  << QVariant(QStringLiteral("tomorrow")) << true;
}

void TestChangeSet::dateLimits()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(bool, kept);
    CDomainObjectChangeSet set;
    set.writeValue(ObjectTypePipeInspection, column, value);
    ChangesetValuesHelper::updateChangesetFields(CDomainObjectChangeSetPrivate::fromChangeSet(set));
    // A refused date loses its value but not its entry. The column stays in the change set with
    // null.
    QVERIFY(set.containsValue(ObjectTypePipeInspection, column));
    const QVariant after = set.readValue(ObjectTypePipeInspection, column);
    if (kept)
        QCOMPARE(after, value);
    else
        QVERIFY(!after.isValid());
}

// Lengths are rounded to five decimals: 12.3456789 becomes 12.34568, and 0.000005 lies halfway and
// goes up to 0.00001. The reported column says whether the helper took the value as a number, not
// whether the number changed, so 3 is reported although it stays 3.
void TestChangeSet::rounding_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("reported");
    const QString length = QStringLiteral("OBJ_Length");
    QTest::newRow("many places") << length << QVariant(12.3456789) << QVariant(12.34568) << true;
    QTest::newRow("half up") << length << QVariant(0.000005) << QVariant(0.00001) << true;
    QTest::newRow("half away from zero")
            << length << QVariant(-0.000005) << QVariant(-0.00001) << true;
    QTest::newRow("text becomes double")
            << length << QVariant(QStringLiteral("7.5")) << QVariant(7.5) << true;
    QTest::newRow("unchanged number reported") << length << QVariant(3) << QVariant(3.0) << true;
    QTest::newRow("not a number") << length << QVariant(QStringLiteral("abc"))
                                  << QVariant(QStringLiteral("abc")) << false;
    QTest::newRow("null") << length << QVariant() << QVariant() << false;
    QTest::newRow("empty text") << length << QVariant(QString()) << QVariant(QString()) << false;
    QTest::newRow("node depth") << QStringLiteral("OBS_Depth") << QVariant(1.234567)
                                << QVariant(1.23457) << true;
    QTest::newRow("inspected length") << QStringLiteral("INS_InspectedLength")
                                      << QVariant(99.999999) << QVariant(100.0) << true;
    QTest::newRow("rim to grade exposed") << QStringLiteral("OBJ_RimToGradeExposed")
                                          << QVariant(0.123454) << QVariant(0.12345) << true;
    // Multiplying 1e305 by 100000 would exceed the range of a double and give infinity, so the
    // value must come back as it was.
    QTest::newRow("too large to scale") << length << QVariant(1e305) << QVariant(1e305) << true;
    QTest::newRow("not in rules") << QStringLiteral("OBJ_Size1") << QVariant(1.2345678)
                                  << QVariant(1.2345678) << false;
}

void TestChangeSet::rounding()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QFETCH(bool, reported);
    bool rounded = false;
    const QVariant result = ChangesetValuesHelper::roundLengthValue(column, value, &rounded);
    QCOMPARE(rounded, reported);
    if (reported) {
        // The type is checked by itself because QVariant compares an int 3 and a double 3.0 as
        // equal, which would hide a missing conversion. The numbers are then compared with
        // QCOMPARE's tolerance for doubles.
        QCOMPARE(result.userType(), int(QMetaType::Double));
        QCOMPARE(result.toDouble(), expected.toDouble());
    } else {
        QCOMPARE(result, expected);
    }
    // The flag is optional, and leaving it out must not alter the result.
    QCOMPARE(ChangesetValuesHelper::roundLengthValue(column, value), result);

    // The same rule applies in place to every table of a change set.
    CDomainObjectChangeSet set;
    set.writeValue(ObjectTypeSection, column, value);
    set.writeValue(ObjectTypeNode, column, value);
    ChangesetValuesHelper::updateChangesetFields(CDomainObjectChangeSetPrivate::fromChangeSet(set));
    QCOMPARE(set.readValue(ObjectTypeSection, column), result);
    QCOMPARE(set.readValue(ObjectTypeNode, column), result);
}

// Normalisation covers the table values alone. In a table, 1.23456789 would become 1.23457 and
// "nonsense" would become null; in external sets both must stay as written.
void TestChangeSet::normalisationLeavesExternalSets()
{
    CDomainObjectChangeSet set;
    auto *d = CDomainObjectChangeSetPrivate::fromChangeSet(set);
    d->writeExternalObjectValue(DBTableTypeSection, QStringLiteral("X_REF"),
                                QStringLiteral("OBJ_Length"), 1.23456789, true);
    d->writeExternalObjectValue(DBTableTypeSecInsp, QStringLiteral("X_REF"),
                                QStringLiteral("INS_StartDate"), QStringLiteral("nonsense"), true);
    ChangesetValuesHelper::updateChangesetFields(d);
    QCOMPARE(d->readExternalObjectValue(DBTableTypeSection, QStringLiteral("X_REF"),
                                        QStringLiteral("OBJ_Length")),
             QVariant(1.23456789));
    QCOMPARE(d->readExternalObjectValue(DBTableTypeSecInsp, QStringLiteral("X_REF"),
                                        QStringLiteral("INS_StartDate")),
             QVariant(QStringLiteral("nonsense")));
}

QTEST_GUILESS_MAIN(TestChangeSet)
#include "tst_changeset.moc"
