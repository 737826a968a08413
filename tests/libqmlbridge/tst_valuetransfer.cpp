/*
 * Checks which values a new object takes over from its context, and how SectionToNodeSync copies
 * columns between a section's form and a node's form. initTestCase creates and loads one project
 * and reads two templates, which the other slots share, and cleanupTestCase unloads it again. The
 * transfer tests ask a helper whose template lookup is answered from a hash. The sync tests put
 * fresh accessors over the project's objects, write on one side, then read the other side and
 * count its change signals, since a surplus signal would reveal an echo or a doubled connection.
 */
#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"
#include "libprojectdb/objectcommandfixture.h"
#include "libqmlbridge/sectiontonodesync.h"
#include "libqmlbridge/transfervaluehelper.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatebuilder.h"
#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/newtemplatexmlreader.h"
#include "testsupport/logcapture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using namespace Tavrin::QmlWrapper;
using Tavrin::Templates::CCatalogTemplate;

namespace {

// Keys of the helper's template hash. The context id is also written into the job row, which is
// how an existing object leads to its template.
const QString newTemplateId = QStringLiteral("a0000000-0000-4000-8000-00000000000a");
const QString contextTemplateId = QStringLiteral("b0000000-0000-4000-8000-00000000000b");

QSharedPointer<CCatalogTemplate> readTemplate(const char *file)
{
    // A file that cannot be read gives a null pointer, which initTestCase turns into a failure.
    Tavrin::Templates::NewTemplateXMLReader reader;
    Tavrin::Templates::CTemplateRawData raw;
    if (!reader.readFile(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/") + QLatin1String(file),
                         raw))
        return nullptr;
    return QSharedPointer<CCatalogTemplate>(
            Tavrin::Templates::CTemplateBuilder().buildTemplate(raw, true));
}

// The value transfer over two fixture templates in place of the template manager's cache.
class FixtureTransferValueHelper : public TransferValueHelper
{
public:
    QHash<QString, QSharedPointer<CCatalogTemplate>> templates;

protected:
    QSharedPointer<CCatalogTemplate> templateFromCache(const QString &templateId) const override
    {
        // An unknown id gives a null pointer, the same as a template missing from the cache.
        return templates.value(templateId);
    }
};

// Values as texts, so that the storage type of a number does not matter.
QMap<QString, QString> texts(const QVariantMap &values)
{
    // The int 5 and the double 5.0 both become "5". The map compares by key, so the order in which
    // values were collected does not matter either.
    QMap<QString, QString> result;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        result.insert(it.key(), it.value().toString());
    return result;
}

using Texts = QMap<QString, QString>;

} // namespace

// Needed for a test column of this type. It has to stand at global scope, and the alias is needed
// because the comma in `QMap<QString, QString>` would split the macro's argument in two.
Q_DECLARE_METATYPE(Texts)

// Which values a new object takes over, and the node columns of a section's form kept in step
// with the node's own form, on a real project.
class TestValueTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void transferValues_data();
    void transferValues();
    void columnsOfTemplates();
    void sourceTypes();
    void syncToNode_data();
    void syncToNode();
    void syncBackToSection();
    void manholeNotInMemoryReachesTheNodeOnceRead();
    void oneConnectionPerAccessor();
    void oneAccessorCopiesNothing();
    void replacedAndDestroyedAccessorsAreLetGo();

private:
    CDomainObjectPointer object(ObjectType type, const QString &id) const
    {
        return m_fixture.object(type, id);
    }
    QSharedPointer<CDomainObjectDataAccessor> accessor(ObjectType type, const QString &id) const
    {
        // A new accessor for each call: signal connections made in one test end with its accessors
        // and do not reach into the next test.
        auto result = QSharedPointer<CDomainObjectDataAccessor>::create();
        result->setDomainObject(object(type, id));
        return result;
    }

    // The start end of a section form, as the entry forms set it up.
    static void configure(SectionToNodeSync &sync, CBaseDomainObjectDataAccessor *section,
                          CBaseDomainObjectDataAccessor *node)
    {
        // Selects the end of the section. Section columns named by this key, a full stop and a
        // node column belong to the node shown; those of OBJ_ToNode_REF do not.
        sync.setReferenceKey("OBJ_FromNode_REF");
        // The node column that the bare reference stands for: a change of the reference itself
        // arrives in the node's OBJ_Key.
        sync.setMasterKeyname("OBJ_Key");
        sync.setMasterDataAccessor(section);
        sync.setDetailsDataAccessor(node);
    }

    // Declared before the fixture, whose project lies in this directory. Members are destroyed in
    // reverse order, so the directory is removed last.
    QTemporaryDir m_dir;
    TestSupport::ObjectCommandFixture m_fixture;
    FixtureTransferValueHelper m_helper;
};

void TestValueTransfer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Comes before the fixture's first use of the database; cleanupTestCase calls the counterpart
    // after unloading.
    CDatabaseLibrary::initialize();
    // The job's templates are the context template; a lateral with a profile.
    QVERIFY(m_fixture.create(
            m_dir.path(), QStringLiteral("Transfer"),
            QStringLiteral("UPDATE JOB SET JOB_DefSectionTpl_REF = '%1', JOB_DefLateralTpl_REF = "
                           "'%1' WHERE JOB_PK = 'j1';"
                           "UPDATE SECTION SET OBJ_Profile = 'EI', OBJ_AssetNumber = 'A-7' "
                           "WHERE OBJ_PK = 'l1';")
                    .arg(contextTemplateId)));
    // Loads after the statements above have run, so that the objects in memory carry the changed
    // values, such as profile EI and asset number A-7 of l1. `arg()` has filled both places of %1
    // with the same id.
    QVERIFY(m_fixture.load());
    const auto newTemplate = readTemplate("newobject.xml");
    const auto contextTemplate = readTemplate("context.xml");
    // Without this check a missing template would look like "nothing to transfer", which several
    // rows expect, and those rows would pass for the wrong reason.
    QVERIFY(newTemplate);
    QVERIFY(contextTemplate);
    m_helper.templates.insert(newTemplateId, newTemplate);
    m_helper.templates.insert(contextTemplateId, contextTemplate);
}

void TestValueTransfer::cleanupTestCase()
{
    // The project has to go before the library it was opened with is shut down.
    m_fixture.unload();
    CDatabaseLibrary::finalize();
}

void TestValueTransfer::transferValues_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<int>("contextType");
    QTest::addColumn<QString>("contextId");
    QTest::addColumn<QString>("templateId");
    QTest::addColumn<Texts>("expected");
    // The section's last inspection; the read-only control and the column only the new
    // template marks stay behind.
    QTest::newRow("inspection from its section")
            << int(ObjectTypePipeInspection) << int(ObjectTypeSection) << "s1" << newTemplateId
            << Texts{{"INS_InspectedLength", "5"}, {"INS_Key", "I2"}};
    // The lateral is an accepted context but has no inspection to copy from, so the result is
    // empty and not an error.
    QTest::newRow("section without inspections")
            << int(ObjectTypePipeInspection) << int(ObjectTypeLateral) << "l1" << newTemplateId
            << Texts{};
    QTest::newRow("inspection from an observation")
            << int(ObjectTypePipeInspection) << int(ObjectTypePipeObservation) << "o1"
            << newTemplateId << Texts{};
    // A lateral feeds a new section; the profile goes along unmarked, the asset number is
    // read-only in the new template and the key is marked only there.
    QTest::newRow("section from a lateral")
            << int(ObjectTypeSection) << int(ObjectTypeLateral) << "l1" << newTemplateId
            << Texts{{"OBJ_Length", "0"}, {"OBJ_Profile", "EI"}};
    // A section is no source for a node; sourceTypes checks the same pair directly.
    QTest::newRow("node from a section")
            << int(ObjectTypeNode) << int(ObjectTypeSection) << "s1" << newTemplateId << Texts{};
    // This id was not put into the helper's hash, so the lookup gives null and the result stays
    // empty.
    QTest::newRow("template not in the cache")
            << int(ObjectTypePipeInspection) << int(ObjectTypeSection) << "s1"
            << "c0000000-0000-4000-8000-00000000000c" << Texts{};
    QTest::newRow("job asked for")
            << int(ObjectTypeJob) << int(ObjectTypeSection) << "s1" << newTemplateId << Texts{};
}

void TestValueTransfer::transferValues()
{
    QFETCH(int, objectType);
    QFETCH(int, contextType);
    QFETCH(QString, contextId);
    QFETCH(QString, templateId);
    QFETCH(Texts, expected);
    const CDomainObjectPointer context = object(ObjectType(contextType), contextId);
    // A null context also gives an empty result, as columnsOfTemplates shows, so a mistyped id
    // would let the rows with empty expectations pass.
    QVERIFY(context);
    QCOMPARE(texts(m_helper.queryTransferValues(objectType, CQmlDomainObject(context), templateId)),
             expected);
}

void TestValueTransfer::columnsOfTemplates()
{
    QVERIFY(m_helper.queryTransferValues(ObjectTypePipeInspection, CQmlDomainObject(),
                                         newTemplateId)
                    .isEmpty());
    // This set and the next share OBJ_Length and OBJ_Profile, exactly the two columns that the row
    // "section from a lateral" expects. The key stands only in this set, the asset number only in
    // the other.
    QCOMPARE(m_helper.getColumnNames(newTemplateId, "detail_s"),
             QSet<QString>({"OBJ_Length", "OBJ_Key", "OBJ_Profile"}));
    QCOMPARE(m_helper.getColumnNames(contextTemplateId, "detail_s"),
             QSet<QString>({"OBJ_Length", "OBJ_Profile", "OBJ_AssetNumber"}));
    // A group the template does not have gives an empty set, as an empty template id does below.
    QVERIFY(m_helper.getColumnNames(newTemplateId, "detail_n").isEmpty());
    QVERIFY(m_helper.getColumnNames(QString(), "detail_s").isEmpty());
    // Without a core application there is no template cache at all.
    QVERIFY(TransferValueHelper().getColumnNames(newTemplateId, "detail_s").isEmpty());
}

void TestValueTransfer::sourceTypes()
{
    struct Case
    {
        ObjectType source;
        ObjectType requested;
        bool accepted;
    };
    // Sections and laterals feed each other, nodes and both kinds of inspection feed only their
    // own type, and jobs and projects are refused even for themselves.
    const Case cases[] = {
            {ObjectTypeSection, ObjectTypeSection, true},
            {ObjectTypeLateral, ObjectTypeSection, true},
            {ObjectTypeSection, ObjectTypeLateral, true},
            {ObjectTypeNode, ObjectTypeSection, false},
            {ObjectTypePipeInspection, ObjectTypePipeInspection, true},
            {ObjectTypeNodeInspection, ObjectTypePipeInspection, false},
            {ObjectTypeNode, ObjectTypeNode, true},
            {ObjectTypeSection, ObjectTypeNode, false},
            {ObjectTypeNodeInspection, ObjectTypeNodeInspection, true},
            {ObjectTypeJob, ObjectTypeJob, false},
            {ObjectTypeProject, ObjectTypeProject, false},
    };
    for (const Case &c : cases)
        QCOMPARE(TransferValueHelper::validObjectType(c.source, c.requested), c.accepted);

    // Sources: the structure above an inspection, the last node inspection, nothing for jobs.
    const CDomainObjectPointer inspection = object(ObjectTypePipeInspection, "i1");
    // Asked for a section, the inspection i1 leads up to s1, the structure it belongs to.
    QCOMPARE(TransferValueHelper::getSourceObject(inspection, ObjectTypeSection),
             object(ObjectTypeSection, "s1"));
    QCOMPARE(TransferValueHelper::getSourceObject(object(ObjectTypeNode, "n1"),
                                                  ObjectTypeNodeInspection),
             object(ObjectTypeNodeInspection, "ni1"));
    // The node n2 has no inspection, so there is no source; n1 above has one.
    QVERIFY(!TransferValueHelper::getSourceObject(object(ObjectTypeNode, "n2"),
                                                  ObjectTypeNodeInspection));
    // An object that already has the requested type is its own source.
    QCOMPARE(TransferValueHelper::getSourceObject(inspection, ObjectTypePipeInspection),
             inspection);
    QVERIFY(!TransferValueHelper::getSourceObject(inspection, ObjectTypeJob));
    QVERIFY(!TransferValueHelper::getSourceObject(nullptr, ObjectTypeSection));
}

void TestValueTransfer::syncToNode_data()
{
    QTest::addColumn<QString>("masterColumn");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("nodeColumn");
    QTest::addColumn<QString>("copied"); // empty: nothing reaches the node
    // The reference holds the other node's id and reads as that node's key, which becomes the
    // key of the node shown.
    QTest::newRow("the reference into the key") << "OBJ_FromNode_REF"
                                                << "n2"
                                                << "OBJ_Key"
                                                << "N2";
    QTest::newRow("node column under the reference") << "OBJ_FromNode_REF.OBJ_AssetNumber"
                                                     << "K-12"
                                                     << "OBJ_AssetNumber"
                                                     << "K-12";
    // Just the first name after the reference counts: OBJ_AssetNumber is written and the trailing
    // OBJ_Key is ignored.
    QTest::newRow("two names after the reference") << "OBJ_FromNode_REF.OBJ_AssetNumber.OBJ_Key"
                                                   << "K-12"
                                                   << "OBJ_AssetNumber"
                                                   << "K-12";
    // The sync is set up for OBJ_FromNode_REF, so a change at the section's other end must leave
    // this node alone.
    QTest::newRow("the other end") << "OBJ_ToNode_REF.OBJ_AssetNumber"
                                   << "K-12"
                                   << "OBJ_AssetNumber"
                                   << "";
    QTest::newRow("the other end's reference") << "OBJ_ToNode_REF"
                                               << "n2"
                                               << "OBJ_Key"
                                               << "";
    // The name begins with the reference key, but an X follows where a full stop must stand. A
    // plain prefix comparison would wrongly accept it.
    QTest::newRow("longer name without a full stop") << "OBJ_FromNode_REFX"
                                                     << "K-12"
                                                     << "OBJ_AssetNumber"
                                                     << "";
}

void TestValueTransfer::syncToNode()
{
    QFETCH(QString, masterColumn);
    QFETCH(QString, written);
    QFETCH(QString, nodeColumn);
    QFETCH(QString, copied);
    const auto section = accessor(ObjectTypeSection, "s1");
    const auto node = accessor(ObjectTypeNode, "n1");
    SectionToNodeSync sync;
    configure(sync, section.data(), node.data());
    // Read before the write: the rows that copy nothing compare against this value.
    const QVariant before = node->readValue(nodeColumn, false);
    // Created after the sync is set up, so the count covers just the write below.
    QSignalSpy nodeChanges(node.data(), &CBaseDomainObjectDataAccessor::columnValueChanged);

    section->writeValue(masterColumn, written);
    if (copied.isEmpty())
        QCOMPARE(node->readValue(nodeColumn, false), before);
    else
        QCOMPARE(node->readValue(nodeColumn, false).toString(), copied);
    // One copy, and no echo travels back.
    QCOMPARE(nodeChanges.count(), copied.isEmpty() ? 0 : 1);
}

void TestValueTransfer::syncBackToSection()
{
    const auto section = accessor(ObjectTypeSection, "s1");
    const auto node = accessor(ObjectTypeNode, "n1");
    SectionToNodeSync sync;
    configure(sync, section.data(), node.data());
    QSignalSpy sectionChanges(section.data(), &CBaseDomainObjectDataAccessor::columnValueChanged);
    QSignalSpy nodeChanges(node.data(), &CBaseDomainObjectDataAccessor::columnValueChanged);

    node->writeValue("OBJ_AssetNumber", QStringLiteral("B-3"));
    QCOMPARE(section->readValue("OBJ_FromNode_REF.OBJ_AssetNumber", false), QVariant("B-3"));
    // The node's own write is its one change and the copy is the section's one change; a second on
    // either side would be an echo.
    QCOMPARE(sectionChanges.count(), 1);
    QCOMPARE(nodeChanges.count(), 1);

    // A null value of another column goes along.
    node->writeValue("OBJ_AssetNumber", QVariant(QVariant::String));
    // A QVariant built from a type alone is null, and that null must have replaced B-3 in the
    // section.
    QVERIFY(section->readValue("OBJ_FromNode_REF.OBJ_AssetNumber", false).isNull());

    // The key: copied when it differs, not when null, and not again when equal.
    node->writeValue("OBJ_Key", QStringLiteral("N7"));
    QCOMPARE(section->readValue("OBJ_FromNode_REF.OBJ_Key", false), QVariant("N7"));
    // Taken after N7 arrived, so the comparison below shows that the null key caused no change at
    // all, not even a rewrite of N7.
    const int before = sectionChanges.count();
    node->writeValue("OBJ_Key", QVariant(QVariant::String));
    QCOMPARE(section->readValue("OBJ_FromNode_REF.OBJ_Key", false), QVariant("N7"));
    QCOMPARE(sectionChanges.count(), before);
}

// The section form names a manhole the program has not read yet: it is read off the screens'
// thread, and its key reaches the node shown once it is there, once.
void TestValueTransfer::manholeNotInMemoryReachesTheNodeOnceRead()
{
    // Inserted by SQL after the project was loaded, so no object for n9 is in memory yet.
    m_fixture.sql(QStringLiteral("INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                                 "OBJ_SortOrder) VALUES ('n9','prj-Transfer','NOD','N9',9);"));
    // Confirms that the row is in the database; otherwise a failed insert would show up later as a
    // timeout.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT OBJ_Key FROM NODE WHERE OBJ_PK = 'n9';"))
                     .trimmed(),
             QStringLiteral("N9"));
    const auto section = accessor(ObjectTypeSection, "s1");
    const auto node = accessor(ObjectTypeNode, "n1");
    SectionToNodeSync sync;
    configure(sync, section.data(), node.data());
    QSignalSpy nodeChanges(node.data(), &CBaseDomainObjectDataAccessor::columnValueChanged);
    // Starts before the write, so that the read it sets off is captured.
    LogCapture log;
    section->writeValue("OBJ_FromNode_REF", QStringLiteral("n9"));
    // Runs the event loop while it waits. A plain comparison would look before the read on the
    // other thread has delivered its result.
    QTRY_COMPARE(node->readValue("OBJ_Key", false).toString(), QStringLiteral("N9"));
    // One change means the node went straight to N9, with no interim value while the manhole was
    // being read.
    QCOMPARE(nodeChanges.count(), 1);
    // The reference was written as the id n9 but reads as the key N9.
    QCOMPARE(section->readValue("OBJ_FromNode_REF", false).toString(), QStringLiteral("N9"));
    // Log lines with this text report work done on the screens' thread. None may appear, and a
    // failure prints the ones found.
    const QStringList onScreensThread = log.linesContaining(QStringLiteral("on main thread"));
    QVERIFY2(onScreensThread.isEmpty(), qPrintable(onScreensThread.join(QLatin1Char('\n'))));
}

void TestValueTransfer::oneConnectionPerAccessor()
{
    const auto section = accessor(ObjectTypeSection, "s1");
    const auto node = accessor(ObjectTypeNode, "n1");
    const auto other = accessor(ObjectTypeSection, "s2");
    SectionToNodeSync sync;
    QSignalSpy masterSet(&sync, &SectionToNodeSync::masterDataAccessorChanged);
    sync.setReferenceKey("OBJ_FromNode_REF");
    sync.setMasterKeyname("OBJ_Key");
    // Four calls but three signals: s1 is set, setting it again changes nothing, then come s2 and
    // s1 once more.
    sync.setMasterDataAccessor(section.data());
    sync.setMasterDataAccessor(section.data());
    sync.setMasterDataAccessor(other.data());
    sync.setMasterDataAccessor(section.data());
    QCOMPARE(masterSet.count(), 3);
    sync.setDetailsDataAccessor(node.data());

    // A node that counts its writes: one master change, one write.
    int writes = 0;
    connect(node.data(), &CBaseDomainObjectDataAccessor::columnValueChanged,
            [&writes](const QString &) { ++writes; });
    // s1 has been set as master three times by now. If an earlier connection were still there,
    // this single write would reach the node more than once.
    section->writeValue("OBJ_FromNode_REF.OBJ_AssetNumber", QStringLiteral("C-1"));
    QCOMPARE(writes, 1);
    QCOMPARE(node->readValue("OBJ_AssetNumber", false), QVariant("C-1"));
}

void TestValueTransfer::oneAccessorCopiesNothing()
{
    // Either side alone: changes stay where they were made, and nothing reaches a null side.
    const auto section = accessor(ObjectTypeSection, "s1");
    const auto node = accessor(ObjectTypeNode, "n1");
    SectionToNodeSync masterOnly;
    masterOnly.setReferenceKey("OBJ_FromNode_REF");
    masterOnly.setMasterKeyname("OBJ_Key");
    masterOnly.setMasterDataAccessor(section.data());
    SectionToNodeSync detailsOnly;
    detailsOnly.setReferenceKey("OBJ_FromNode_REF");
    detailsOnly.setMasterKeyname("OBJ_Key");
    detailsOnly.setDetailsDataAccessor(node.data());
    // Section and node belong to two different syncs, each with one side missing, so D-1 and E-1
    // must both stay where they were written.
    section->writeValue("OBJ_FromNode_REF.OBJ_AssetNumber", QStringLiteral("D-1"));
    node->writeValue("OBJ_AssetNumber", QStringLiteral("E-1"));
    QCOMPARE(section->readValue("OBJ_FromNode_REF.OBJ_AssetNumber", false), QVariant("D-1"));
    QCOMPARE(node->readValue("OBJ_AssetNumber", false), QVariant("E-1"));
}

// Before, a replaced master still copied into the node, and a destroyed node was written to at
// the next change of the section.
void TestValueTransfer::replacedAndDestroyedAccessorsAreLetGo()
{
    const auto section = accessor(ObjectTypeSection, "s1");
    const auto other = accessor(ObjectTypeSection, "s2");
    auto node = accessor(ObjectTypeNode, "n1");
    SectionToNodeSync sync;
    configure(sync, section.data(), node.data());
    // From here s2 is the master: the write to s1 must no longer reach the node, while the one to
    // s2 must.
    sync.setMasterDataAccessor(other.data());
    section->writeValue("OBJ_FromNode_REF.OBJ_AssetNumber", QStringLiteral("OLD"));
    QVERIFY(node->readValue("OBJ_AssetNumber", false) != QVariant("OLD"));
    other->writeValue("OBJ_FromNode_REF.OBJ_AssetNumber", QStringLiteral("NEW"));
    QCOMPARE(node->readValue("OBJ_AssetNumber", false), QVariant("NEW"));

    const auto replacement = accessor(ObjectTypeNode, "n2");
    sync.setDetailsDataAccessor(replacement.data());
    // The same in the other direction: the node that was replaced by n2 must not write into the
    // section any more.
    node->writeValue("OBJ_AssetNumber", QStringLiteral("FROM-OLD-NODE"));
    QVERIFY(other->readValue("OBJ_FromNode_REF.OBJ_AssetNumber", false)
            != QVariant("FROM-OLD-NODE"));

    // The node the form showed goes: the sync reads it as none.
    sync.setDetailsDataAccessor(node.data());
    // Drops the last reference, which destroys the accessor while the sync still has it set as its
    // details side.
    node.reset();
    QCOMPARE(sync.detailsDataAccessor(), nullptr);
    // With the node gone, this change must end in the section's own accessor without touching the
    // destroyed one.
    other->writeValue("OBJ_FromNode_REF.OBJ_AssetNumber", QStringLiteral("AFTER"));
    QCOMPARE(other->readValue("OBJ_FromNode_REF.OBJ_AssetNumber", false), QVariant("AFTER"));
}

// Creates the application object whose event loop delivers the late read in
// manholeNotInMemoryReachesTheNodeOnceRead.
QTEST_MAIN(TestValueTransfer)
#include "tst_valuetransfer.moc"
