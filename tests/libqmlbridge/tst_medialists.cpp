/*
 * Runs the photo and video list models against a small project written to a temporary database,
 * loaded once and shared by the tests. A test sets a domain object on a model, waits until loading
 * ends and compares the rows, then changes names, values or objects and checks the model, the
 * database and sometimes the files. State carries over: renames are undone because later tests
 * expect the old names, while a changed key, two deletions and a created video stay. The last test
 * loads a project of its own, since it needs lists that have not been read.
 */
#include "../libprojectdb/projectfixture.h"
#include "../libprojectdb/sqlite3tool.h"
#include "../testsupport/logcapture.h"

#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/models/cmvphotoobjectlistmodel.h"
#include "libqmlbridge/models/cmvvideoobjectlistmodel.h"
#include "libqmlbridge/models/modelutils.h"

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::CDatabaseManager;
using Tavrin::QmlWrapper::CMVPhotoObjectListModel;
using Tavrin::QmlWrapper::CMVVideoObjectListModel;
using Tavrin::QmlWrapper::CQmlDomainObject;

namespace {

// Inspection i1 with three observations: a.jpg twice (o1 first, older), A.jpg, b.jpg newest;
// the videos v.mp4 twice and w.mp4. Node inspection ni1 has a node photo a.jpg. Two document
// photos and a document video on i1, one document photo on the project.
const char mediaRows[] =
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('s1','prj-G','SEC','A1',1);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder) VALUES "
        "('i1','s1','SEC','I1',1);"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, OBS_SortOrder) "
        "VALUES ('o1','i1','BAB',1,1),('o2','i1','BAB',2,2),('o3','i1','BAB',3,3);"
        "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, OMM_Key, "
        "OMM_TimeStamp, OMM_SortOrder) VALUES "
        "('m1','o1','PI1','a.jpg','K1','2024-01-01 10:00:00',1),"
        "('m2','o2','PI1','a.jpg','K2','2024-01-05 10:00:00',1),"
        "('m3','o2','PI2','A.jpg','K3','2024-01-02 10:00:00',2),"
        "('m4','o3','PI1','b.jpg','K4','2024-01-04 10:00:00',1),"
        "('v1','o1','CLI','v.mp4',NULL,NULL,3),('v2','o2','CLI','v.mp4',NULL,NULL,3),"
        "('v3','o3','CLI','w.mp4',NULL,NULL,3);"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('n1','prj-G','NOD','N1',1);"
        "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Key, INS_SortOrder) VALUES "
        "('ni1','n1','NOD','NI1',1);"
        "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Depth, OBS_SortOrder) "
        "VALUES ('no1','ni1','DAB',1,1);"
        "INSERT INTO NODOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
        "OMM_TimeStamp, OMM_SortOrder) VALUES ('nm1','no1','PI1','a.jpg','2024-01-09 10:00:00',1);"
        "INSERT INTO DOCU (DOC_PK, DOC_TableDir_REF, DOC_Record_REF, DOC_Type, DOC_FileName, "
        "DOC_TimeStamp, DOC_SortOrder) VALUES "
        "('d1','9A02C9D3-D23D-4335-B0C9-745115B73D09','i1','PIC','doc1.jpg',"
        "'2024-02-01 10:00:00',1),"
        "('d2','9A02C9D3-D23D-4335-B0C9-745115B73D09','i1','PIC','doc2.jpg',"
        "'2024-03-01 10:00:00',2),"
        "('d3','9A02C9D3-D23D-4335-B0C9-745115B73D09','i1','CLI','clip.mp4',NULL,3),"
        "('dp','05c88654-22b8-49e1-a63a-6e52c5f2833e','prj-G','PIC','p.jpg',"
        "'2024-04-01 10:00:00',1);";

// Reads one role down the top-level rows in row order. A missing value turns into an empty string,
// which is why rows without a key compare equal to "".
QStringList mediaColumn(const QAbstractItemModel &model, int role)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, 0), role).toString();
    return texts;
}

} // namespace

class TestMediaLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void photoRowsByObject_data();
    void photoRowsByObject();
    void sameObjectTwice();
    void photoAccessors();
    void photoRename_data();
    void photoRename();
    void videoRows();
    void unsafeNames_data();
    void unsafeNames();
    void photoValueChangeRefreshesItsRow();
    void deletionsRemoveTheRightRow();
    void createdVideoGoesInListOrder();
    void timeStampForms();
    void listsAreReadOffTheScreensThread();

private:
    // Looks in the shared project, so it works only between initTestCase() and cleanupTestCase().
    CDomainObjectPointer object(ObjectType type, const QString &id) const
    {
        return m_project->lookupObject(type, id);
    }
    // Asks the database file through the sqlite3 helper instead of the loaded objects, so a
    // comparison shows what was really stored. Columns come back joined by "|" and rows by line
    // feeds.
    QString sql(const QString &statement) const
    {
        return runSqlite3(m_fixture.database, statement);
    }

    // Declared first and therefore destroyed last: the folder goes only after the members that
    // work with the files in it.
    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
    // Handed by reference to the models, so it has to outlive them. It is a pointer because it can
    // be built only after the database library is initialized.
    std::unique_ptr<CAsyncNotificationMapper> m_notifications;
};

void TestMediaLists::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    // Needs the library's notification manager, so this comes after initialize() and before the
    // project is loaded.
    m_notifications =
            std::make_unique<CAsyncNotificationMapper>(*CDatabaseLibrary::notificationManager());
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), "G", QLatin1String(mediaRows),
                                              QString(), m_fixture));
    // The folder path ends in a separator: the subfolders are appended to it directly, here and in
    // the path checks below.
    for (const char *folder : {"Picture/Sec", "Picture/Nod", "Video/Sec", "Misc/Docu"})
        QVERIFY(QDir().mkpath(m_fixture.folder + folder));
    // a.jpg and A.jpg are meant as two files, which takes a file system that tells case apart. The
    // document photos get no file; the tests only compare their names and paths.
    for (const char *file : {"Picture/Sec/a.jpg", "Picture/Sec/A.jpg", "Picture/Sec/b.jpg",
                             "Video/Sec/v.mp4", "Video/Sec/w.mp4", "Misc/Docu/clip.mp4"}) {
        QFile f(m_fixture.folder + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
}

void TestMediaLists::cleanupTestCase()
{
    // The project is null when initTestCase() stopped before loading it; the library still has to
    // be shut down then.
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    // The reverse of the set-up order: the mapper was built on the library's notification manager,
    // so it goes before the library does.
    m_notifications.reset();
    CDatabaseLibrary::finalize();
}

void TestMediaLists::photoRowsByObject_data()
{
    // The object type travels as an int, and the test casts it back to ObjectType for the look-up.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("names");
    // The repeated a.jpg of o2 (newer) goes: the first in the list's order stays; A.jpg is
    // another name; the node's a.jpg has a row of its own.
    QTest::newRow("project") << int(ObjectTypeProject) << "prj-G"
                             << QStringList{"b.jpg", "A.jpg", "a.jpg", "a.jpg", "p.jpg"};
    // Observation photos run newest first: b.jpg of 4 January, A.jpg of 2 January, a.jpg of 1
    // January. The document photos follow as a group of their own, March before February, although
    // both are later than any observation photo here.
    QTest::newRow("pipe inspection")
            << int(ObjectTypePipeInspection) << "i1"
            << QStringList{"b.jpg", "A.jpg", "a.jpg", "doc2.jpg", "doc1.jpg"};
    // Repeats are judged within the list shown. Without o1's photo, the a.jpg of o2 is the first
    // of its name and stays, and its 5 January puts it ahead of A.jpg.
    QTest::newRow("pipe observation")
            << int(ObjectTypePipeObservation) << "o2" << QStringList{"a.jpg", "A.jpg"};
    // This a.jpg is the node photo nm1, the one that takes the fourth row in the project's list.
    QTest::newRow("node inspection")
            << int(ObjectTypeNodeInspection) << "ni1" << QStringList{"a.jpg"};
    // A section lists no observation photos, only its inspections' documents.
    QTest::newRow("section") << int(ObjectTypeSection) << "s1"
                             << QStringList{"doc2.jpg", "doc1.jpg"};
}

void TestMediaLists::photoRowsByObject()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QStringList, names);
    CMVPhotoObjectListModel model(*m_notifications);
    // Attached before the object is set, so the tester watches the model fill and reports any
    // break of the item model rules as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The project is taken from m_project itself, so the id in its data row is not used for a
    // look-up.
    const CDomainObjectPointer target = type == ObjectTypeProject
                                                ? m_project.staticCast<CDomainObject>()
                                                : object(ObjectType(type), id);
    QVERIFY(target);
    model.setDBObject(CQmlDomainObject(target));
    QTRY_VERIFY(!model.loading());
    QCOMPARE(mediaColumn(model, CMVPhotoObjectListModel::RoleFileName), names);
    QCOMPARE(model.rowCount(), names.size());
    // Row names.size() is one past the end and must give an invalid value.
    QVERIFY(!model.data(model.index(names.size(), 0), CMVPhotoObjectListModel::RoleFileName)
                     .isValid());
    // The role is given as a number on purpose of the check: it fails if the roles shift, even
    // when their names stay the same.
    QCOMPARE(model.roleNames().value(259), QByteArray("modelData_Key"));
}

void TestMediaLists::sameObjectTwice()
{
    CMVPhotoObjectListModel model(*m_notifications);
    QSignalSpy changed(&model, &CMVPhotoObjectListModel::dbObjectChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const CQmlDomainObject inspection(object(ObjectTypePipeInspection, "i1"));
    model.setDBObject(inspection);
    QTRY_VERIFY(!model.loading());
    // A new wrapper from a new look-up, so the model has to recognise the object itself and not
    // the wrapper it was given before.
    model.setDBObject(CQmlDomainObject(object(ObjectTypePipeInspection, "i1")));
    QTRY_VERIFY(!model.loading());
    // One change and one reset after two calls: the second call did nothing.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reset.count(), 1);
    model.setDBObject(CQmlDomainObject());
    QTRY_VERIFY(!model.loading());
    QCOMPARE(model.rowCount(), 0);
    model.setDBObject(CQmlDomainObject());
    QTRY_VERIFY(!model.loading());
    // Going from i1 to no object is the second change; setting no object again adds none.
    QCOMPARE(changed.count(), 2);
}

void TestMediaLists::photoAccessors()
{
    CMVPhotoObjectListModel model(*m_notifications);
    model.setDBObject(CQmlDomainObject(object(ObjectTypePipeInspection, "i1")));
    QTRY_VERIFY(!model.loading());
    // The rows are m4, m3, m1, d2 and d1, in that order. Hence key K4 in row 0, id m3 in row 1 and
    // index 2 for m1 below.
    QCOMPARE(model.data(model.index(0, 0), CMVPhotoObjectListModel::RoleKey).toString(),
             QStringLiteral("K4"));
    QCOMPARE(model.getPhotoId(1), QStringLiteral("m3"));
    QCOMPARE(model.getPhotoFullName(0), m_fixture.folder + "Picture/Sec/b.jpg");
    // Document photos carry no key and live in the documents folder.
    QCOMPARE(model.data(model.index(3, 0), CMVPhotoObjectListModel::RoleKey).toString(), QString());
    QCOMPARE(model.getPhotoFullName(3), m_fixture.folder + "Misc/Docu/doc2.jpg");
    QCOMPARE(model.getPhotoIndex(model.getPhoto("m1")), 2);
    // m2 is a real photo of this inspection, but its row was dropped as a repeat of a.jpg. The
    // index is looked up by object, so it gives -1 and not the row of m1, which has the same file
    // name.
    QCOMPARE(model.getPhotoIndex(object(ObjectTypePipeObservationPhoto, "m2")), -1);
    QCOMPARE(model.getPhotoIndex(CDomainObjectPointer()), -1);
    QVERIFY(!model.getPhoto("nothing"));
    QCOMPARE(model.getPhotoName(-1), QString());
    // There are five rows, so 5 is the first index beyond them; the answer is an empty object.
    QVERIFY(!model.objectAt(5).isValid());
}

void TestMediaLists::photoRename_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("file");
    // The name is trimmed to "new" and takes ".jpg" from b.jpg.
    QTest::newRow("blanks around, old extension kept") << 0 << "  new " << true << "new.jpg";
    QTest::newRow("row -1") << -1 << "x" << false << "b.jpg";
    QTest::newRow("empty name") << 0 << "" << false << "b.jpg";
    QTest::newRow("blanks only") << 0 << "   " << false << "b.jpg";
    // Observation o3 has a single photo, so only row 0 exists.
    QTest::newRow("row beyond") << 5 << "x" << false << "b.jpg";
    // "A" would become A.jpg, which is in the same folder as a photo of another observation. A
    // name is taken when the folder has it, even if this list does not show it.
    QTest::newRow("a name taken") << 0 << "A" << false << "b.jpg";
    QTest::newRow("a separator") << 0 << "../../x" << false << "b.jpg";
}

void TestMediaLists::photoRename()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, renamed);
    QFETCH(QString, file);
    CMVPhotoObjectListModel model(*m_notifications);
    model.setDBObject(CQmlDomainObject(object(ObjectTypePipeObservation, "o3")));
    QTRY_VERIFY(!model.loading());
    // Set up after loading has ended, so that the reset of the first fill is not counted.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QCOMPARE(model.renamePhoto(typed, row), renamed);
    // A rename that succeeds resets the model once; a refused one leaves it untouched.
    QCOMPARE(reset.count(), renamed ? 1 : 0);
    QCOMPARE(model.getPhotoName(0), file);
    QVERIFY(QFile::exists(m_fixture.folder + "Picture/Sec/" + file));
    // Read straight after the call with no waiting, so the rename has to be stored by the time
    // renamePhoto() returns.
    QCOMPARE(sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'm4';"), file);
    QVERIFY(!QFile::exists(m_dir.path() + "/x.jpg"));
    // The file was moved, not copied. The old name is then put back, because the following data
    // rows and later tests expect b.jpg; "b" picks up ".jpg" from new.jpg.
    if (renamed) {
        QVERIFY(!QFile::exists(m_fixture.folder + "Picture/Sec/b.jpg"));
        QVERIFY(model.renamePhoto("b", 0));
    }
}

void TestMediaLists::videoRows()
{
    CMVVideoObjectListModel model(*m_notifications);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The rows will be v1, v3 and d3; v2 repeats the name v.mp4 and gets none.
    model.setDBObject(CQmlDomainObject(object(ObjectTypePipeInspection, "i1")));
    QTRY_VERIFY(!model.loading());
    // Repeats dropped, list order kept, "doc/" before a document video's name.
    QCOMPARE(mediaColumn(model, CMVVideoObjectListModel::RoleFileName),
             (QStringList{"v.mp4", "w.mp4", "doc/clip.mp4"}));
    QCOMPARE(mediaColumn(model, CMVVideoObjectListModel::RoleKey), (QStringList{"", "", ""}));
    // The "doc/" prefix belongs to the displayed name only. The path leads to the documents
    // folder.
    QVERIFY(model.getVideoFullName(2).endsWith("Misc/Docu/clip.mp4"));
    QVERIFY(model.getVideoFullName(1).endsWith("Video/Sec/w.mp4"));
    // The document video is renamed on its own name, without the prefix.
    QCOMPARE(model.getVideoName(2), QStringLiteral("clip.mp4"));
    // "film" gets ".mp4" from clip.mp4, and the prefix returns in the displayed name but reaches
    // neither the file nor the database.
    QVERIFY(model.renameVideo("film", 2));
    QCOMPARE(model.data(model.index(2, 0), CMVVideoObjectListModel::RoleFileName).toString(),
             QStringLiteral("doc/film.mp4"));
    QVERIFY(QFile::exists(m_fixture.folder + "Misc/Docu/film.mp4"));
    QCOMPARE(sql("SELECT DOC_FileName FROM DOCU WHERE DOC_PK = 'd3';"), QStringLiteral("film.mp4"));
    // Put back for the deletion test, which expects doc/clip.mp4.
    QVERIFY(model.renameVideo("clip", 2));
}

void TestMediaLists::unsafeNames_data()
{
    // These rows feed the naming function alone, with no model or file involved. An empty result
    // means the name is refused.
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("plain") << "a.jpg"
                           << "b"
                           << "b.jpg";
    QTest::newRow("trimmed with an extension") << "a.jpg"
                                               << " b "
                                               << "b.jpg";
    // Only the old name's extension counts. What is typed after a dot is part of the base name, so
    // a rename cannot change the file's extension.
    QTest::newRow("typed extension stays") << "a.jpg"
                                           << "b.png"
                                           << "b.png.jpg";
    QTest::newRow("no extension: as typed") << "a"
                                            << "b c"
                                            << "b c";
    // With no extension to add, the typed text is not trimmed. A blank at the edge is therefore
    // refused here, where " b " for a.jpg gives b.jpg.
    QTest::newRow("no extension: blanks around refused") << "a"
                                                         << " b"
                                                         << "";
    // A dot at the very start does not begin an extension; otherwise the result would be "b.a".
    QTest::newRow("leading dot only: as typed") << ".a"
                                                << "b"
                                                << "b";
    QTest::newRow("slash") << "a.jpg"
                           << "x/y"
                           << "";
    QTest::newRow("backslash") << "a.jpg"
                               << "x\\y"
                               << "";
    // The old name has no extension on purpose: nothing would be appended, and the result would be
    // the parent folder.
    QTest::newRow("up") << "a"
                        << ".."
                        << "";
    QTest::newRow("line feed") << "a.jpg"
                               << "x\ny"
                               << "";
    // The length 3 is needed: without it the conversion stops at the NUL and leaves "x", a name
    // that is accepted.
    QTest::newRow("NUL") << "a.jpg" << QString::fromUtf16(u"x\u0000y", 3) << "";
    // U+202E makes the text after it display from right to left, so the name on screen would
    // differ from the name on disk.
    QTest::newRow("direction mark") << "a.jpg" << QString::fromUtf16(u"x\u202Ey") << "";
}

void TestMediaLists::unsafeNames()
{
    QFETCH(QString, oldName);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QCOMPARE(Tavrin::QmlWrapper::ModelUtils::renamedMediaFileName(oldName, typed), result);
}

void TestMediaLists::photoValueChangeRefreshesItsRow()
{
    CMVPhotoObjectListModel model(*m_notifications);
    model.setDBObject(CQmlDomainObject(object(ObjectTypePipeInspection, "i1")));
    QTRY_VERIFY(!model.loading());
    // Starts after the first fill, so only signals caused by the write are collected.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    QSignalSpy written(&manager, &CDatabaseManager::objectChangeSetWritingFinished);
    CDomainObjectChangeSet set;
    // Only the key is written, so RoleKey is the one role the model may report as changed.
    set.writeValue(ObjectTypePipeObservationPhoto, "OMM_Key", "K3b");
    manager.writeChangeSetToObject(CQmlDomainObject(object(ObjectTypePipeObservationPhoto, "m3")),
                                   set);
    QVERIFY(written.wait(10000));
    // The finished signal comes from the manager and the row refresh through the notification
    // mapper, so the refresh may arrive later and is polled for.
    QTRY_VERIFY(!changed.isEmpty());
    // dataChanged carries the first index, the last index and the roles. More than one signal is
    // accepted, as long as each names row 1, where m3 stands, and nothing but the key.
    for (const QList<QVariant> &signal : qAsConst(changed)) {
        QCOMPARE(signal.at(0).toModelIndex().row(), 1);
        QCOMPARE(signal.at(2).value<QVector<int>>(),
                 QVector<int>{CMVPhotoObjectListModel::RoleKey});
    }
    // The key stays K3b; the next test deletes this photo.
    QCOMPARE(model.data(model.index(1, 0), CMVPhotoObjectListModel::RoleKey).toString(),
             QStringLiteral("K3b"));
}

// The source lists hold the repeats the models drop, and the photos' are ordered by
// observation, not by time: removals find their row by id.
void TestMediaLists::deletionsRemoveTheRightRow()
{
    CMVPhotoObjectListModel photos(*m_notifications);
    CMVVideoObjectListModel videos(*m_notifications);
    QAbstractItemModelTester photoTester(&photos,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester videoTester(&videos,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Both models show the same inspection, and both testers stay attached while rows are removed,
    // so a wrong begin or end of a removal is reported too.
    const CQmlDomainObject inspection(object(ObjectTypePipeInspection, "i1"));
    photos.setDBObject(inspection);
    QTRY_VERIFY(!photos.loading());
    videos.setDBObject(inspection);
    QTRY_VERIFY(!videos.loading());
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    QSignalSpy deleted(&manager, &CDatabaseManager::objectDeletionFinished);
    // A.jpg: third in the source list (after the dropped a.jpg), second row here.
    manager.deleteObject(CQmlDomainObject(object(ObjectTypePipeObservationPhoto, "m3")));
    QVERIFY(deleted.wait(10000));
    // The source list runs m1, m2, m3, m4, which puts m3 at position 2 counted from 0. Removing
    // row 2 here would take out a.jpg instead of A.jpg.
    QTRY_COMPARE(photos.rowCount(), 4);
    QCOMPARE(mediaColumn(photos, CMVPhotoObjectListModel::RoleFileName),
             (QStringList{"b.jpg", "a.jpg", "doc2.jpg", "doc1.jpg"}));
    // w.mp4: third in the source list, second row here.
    deleted.clear();
    manager.deleteObject(CQmlDomainObject(object(ObjectTypePipeObservationVideo, "v3")));
    QVERIFY(deleted.wait(10000));
    // The same trap with the videos: v3 is at position 2 of v1, v2, v3, while row 2 of the model
    // is doc/clip.mp4.
    QTRY_COMPARE(videos.rowCount(), 2);
    QCOMPARE(mediaColumn(videos, CMVVideoObjectListModel::RoleFileName),
             (QStringList{"v.mp4", "doc/clip.mp4"}));
    // Deleting marks the records and keeps them in the table: both ids are still found, with
    // OMM_Deleted set.
    QCOMPARE(sql("SELECT OMM_PK, OMM_Deleted IS NOT NULL FROM SECOBSMM WHERE OMM_PK IN "
                 "('m3','v3');"),
             QStringLiteral("m3|1\nv3|1"));
}

void TestMediaLists::createdVideoGoesInListOrder()
{
    CMVVideoObjectListModel videos(*m_notifications);
    QAbstractItemModelTester tester(&videos,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    videos.setDBObject(CQmlDomainObject(object(ObjectTypePipeInspection, "i1")));
    QTRY_VERIFY(!videos.loading());
    // Taken from the model and not spelled out, because it depends on what ran before. After the
    // deletion test it is v.mp4, doc/clip.mp4; with this test run alone, w.mp4 is still between
    // them.
    const QStringList before = mediaColumn(videos, CMVVideoObjectListModel::RoleFileName);
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    QSignalSpy created(&manager, &CDatabaseManager::objectCreationFinished);
    QFile file(m_fixture.folder + "Video/Sec/z.mp4");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    CDomainObjectChangeSet set;
    set.writeValue(ObjectTypePipeObservationVideo, "OMM_Type", "CLI");
    set.writeValue(ObjectTypePipeObservationVideo, "OMM_FileName", "z.mp4");
    set.writeValue(ObjectTypePipeObservationVideo, "OMM_SortOrder", 3);
    // The parent is o2, the middle one of the three observations, so neither appending the row nor
    // putting it first gives the right place.
    manager.createObject(CDatabaseManager::ObjectTypePipeObservationVideo,
                         CQmlDomainObject(object(ObjectTypePipeObservation, "o2")), set);
    QVERIFY(created.wait(10000));
    // o2's video comes after o1's v.mp4 (o2's own repeat of it is not listed) and before the
    // document video.
    QTRY_COMPARE(videos.rowCount(), before.size() + 1);
    QStringList expected = before;
    // Row 1 holds in both cases: z.mp4 of o2 comes after v.mp4 of o1 and, if w.mp4 of o3 is still
    // listed, before that.
    expected.insert(1, "z.mp4");
    QCOMPARE(mediaColumn(videos, CMVVideoObjectListModel::RoleFileName), expected);
}

// The forms a stored time stamp may take order by the time they name: with a "T", with
// milliseconds, with a zone (at its local time, here UTC); unreadable and missing ones last, in
// list order.
void TestMediaLists::timeStampForms()
{
    // A null value means the variable was not set at all, which the restoring code tells apart
    // from set but empty.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "UTC");
    // Makes the C library take up the new zone. This has to happen before the model reads the time
    // stamps.
    tzset();
    // A failed check returns from the function at once. The guard restores the zone on that way
    // out as well, so other tests do not run in UTC by accident.
    const auto restore = qScopeGuard([zone] {
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    });
    // The rows go straight into the database after the project was loaded, under an inspection of
    // their own so that the lists of i1 stay as they are. Inserts print nothing, hence the empty
    // string expected.
    QCOMPARE(sql("INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder) "
                 "VALUES ('i9','s1','SEC','I9',9);"
                 "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_SortOrder) VALUES "
                 "('o91','i9','BAB',1),('o92','i9','BAB',2),('o93','i9','BAB',3);"
                 "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                 "OMM_TimeStamp, OMM_SortOrder) VALUES "
                 "('t1','o91','PI1','t1.jpg','2024-05-01 10:00:00',1),"
                 "('t2','o91','PI2','t2.jpg','2024-05-01T10:00:00.500',2),"
                 "('t3','o92','PI1','t3.jpg','no time',1),"
                 "('t4','o92','PI2','t4.jpg','2024-06-01T10:00:00+02:00',2),"
                 "('t5','o93','PI1','t5.jpg',NULL,1),"
                 "('t6','o93','PI2','t6.jpg','2024-04-30 23:59:59',2),"
                 "('t7','o93','PI2','t7.jpg','2024-05-01T05:00:00-12:00',3);"),
             QString());
    CMVPhotoObjectListModel model(*m_notifications);
    model.setDBObject(CQmlDomainObject(object(ObjectTypePipeInspection, "i9")));
    QTRY_VERIFY(!model.loading());
    // In UTC, t4 is 1 June 08:00 and t7 is 1 May 17:00, ahead of t2 at 10:00:00.500 and t1 at
    // 10:00:00. Compared as text, t7 with its "05:00:00" would fall behind t2. t3 is unreadable
    // and t5 missing, so they close the list.
    QCOMPARE(mediaColumn(model, CMVPhotoObjectListModel::RoleFileName),
             (QStringList{"t4.jpg", "t7.jpg", "t2.jpg", "t1.jpg", "t6.jpg", "t3.jpg", "t5.jpg"}));
}

// A project just loaded has read none of its media lists: they are read on a pool thread, the
// rows come in one insert once read, with the same rows a read on this thread gave, and this
// thread asks the database nothing. A model closed while its read runs gets nothing.
void TestMediaLists::listsAreReadOffTheScreensThread()
{
    QTemporaryDir dir;
    TestSupport::FixtureProject fixture;
    // The same rows under another project id: references to prj-G would not lead to the project
    // created here. The other ids may repeat, since this is a separate database.
    QVERIFY(TestSupport::createFixtureProject(
            dir.path(), "H", QString::fromLatin1(mediaRows).replace("prj-G", "prj-H"), QString(),
            fixture));
    QSharedPointer<CProjectObject> fresh = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(fresh);
    const CDomainObjectPointer inspection = fresh->lookupObject(ObjectTypePipeInspection, "i1");
    QVERIFY(inspection);
    {
        // Starts after the project is loaded and the inspection looked up, so queries made by
        // those steps are not counted.
        LogCapture log;
        {
            // Destroyed while still loading, with no turn of the event loop in between. It is a
            // video model, so the photo list is still unread for the model that follows.
            CMVVideoObjectListModel closed(*m_notifications);
            closed.setDBObject(CQmlDomainObject(inspection));
            QVERIFY(closed.loading());
        }
        CMVPhotoObjectListModel photos(*m_notifications);
        QAbstractItemModelTester tester(&photos,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Both spies are in place before the object is set, because loading turns on during that
        // call.
        QSignalSpy inserted(&photos, &QAbstractItemModel::rowsInserted);
        QSignalSpy loading(&photos, &CMVPhotoObjectListModel::loadingChanged);
        photos.setDBObject(CQmlDomainObject(inspection));
        QVERIFY(photos.loading());
        // No row may show before the read is done, and the event loop has not run since the call.
        QCOMPARE(photos.rowCount(), 0);
        QTRY_VERIFY(!photos.loading());
        // Once for loading turned on and once for off.
        QCOMPARE(loading.count(), 2);
        // All five rows arrive in a single insert.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(mediaColumn(photos, CMVPhotoObjectListModel::RoleFileName),
                 (QStringList{"b.jpg", "A.jpg", "a.jpg", "doc2.jpg", "doc1.jpg"}));
        QCOMPARE(mediaColumn(photos, CMVPhotoObjectListModel::RoleKey).first(),
                 QStringLiteral("K4"));
        QVERIFY(mediaColumn(photos, CMVPhotoObjectListModel::RoleFullFileName)
                        .first()
                        .endsWith(QStringLiteral("Picture/Sec/b.jpg")));
        // Read already: another list of it fills at once.
        CMVPhotoObjectListModel again(*m_notifications);
        again.setDBObject(CQmlDomainObject(inspection));
        // Checked without waiting: the rows are there when setDBObject() returns.
        QVERIFY(!again.loading());
        QCOMPARE(again.rowCount(), 5);
        // Covers everything logged since the capture began, including the closed model and the
        // full file names. On failure the queries found are printed.
        const QStringList queries = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(queries.isEmpty(), qPrintable(queries.join(QLatin1Char('\n'))));
    }
    QVERIFY(TestSupport::unloadFixtureProject(fresh));
}

// The tests need no window system, but they do need the event loop of the core application for
// waiting on signals and loading.
QTEST_GUILESS_MAIN(TestMediaLists)
#include "tst_medialists.moc"
