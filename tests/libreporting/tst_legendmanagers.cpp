/*
 * Runs the legend template handler, the two list models and the managers on the active project of
 * a fixture and checks what they store with jq. initTestCase() replaces the template lookup with
 * the hash m_templates, so a test can make a template unavailable by taking it out for a while.
 * storeProfiles() writes the starting file, a builder then supplies the managers, and their
 * changes stay in memory until a save or their destruction. The chosen current profile is shared
 * by all managers in the process, so init() clears it as well as the files. Tests that change the
 * project or the hash put them back before they end.
 */
#include "legendfixture.h"
#include "reportfixture.h"
#include "testsupport/logcapture.h"

#include "libreporting/legend/legendprofilesjsonhandler.h"
#include "libreporting/legend/legendprofilesmanager.h"
#include "libreporting/legend/legendprofilesmanagerbuilder.h"
#include "libreporting/legend/legendprofilesmodel.h"
#include "libreporting/legend/legendprofilestemplatehandler.h"
#include "libreporting/legend/singleprofilemanager.h"
#include "libreporting/legend/singleprofilemodel.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Tavrin::Reporting;

namespace {

// The first id belongs to the fixture's project and so names the JSON file in these tests. The
// second is known to the lookup alone and serves the tests of the template handler.
const QString ProjectTemplateId = QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f");
const QString LegendTemplateId = QStringLiteral("7a1b2c3d-0000-4e4f-8a21-1b2c3d4e5f60");

// For lists whose order is not part of what is tested; the copy taken by value leaves the caller's
// list alone.
QStringList sortedList(QStringList list)
{
    list.sort();
    return list;
}

// The value of a role by its QML name.
QVariant roleValue(const QAbstractItemModel &model, int row, const QByteArray &name)
{
    // An unknown name yields role -1. The default of key() would be 0, which is Qt::DisplayRole, a
    // role that a model may well answer.
    return model.data(model.index(row, 0), model.roleNames().key(name, -1));
}

} // namespace

// The template handler, the two list models, the single profile manager and the legend profiles
// manager over the active project of a fixture and its JSON file.
class TestLegendManagers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void referenceFields();
    void fieldValues();
    void profilesModel();
    void singleProfileModel();
    void singleProfileEditing();
    void renamedItemKeepsValuesTheTemplateCannotResolve_data();
    void renamedItemKeepsValuesTheTemplateCannotResolve();
    void deleteCurrentProfile();
    void pendingDeletionAndReinitialise();
    void currentProfileSharedByTwoManagers();
    void resetAndClearedSelection();
    void destructionWritesColours();
    void destructionWithoutCurrentProfileWritesNothing();
    void noActiveProject();
    void projectTemplateIdRefused();

private:
    QString jsonPath() const
    {
        return legendFolder() + ProjectTemplateId + QStringLiteral(".json");
    }
    void storeProfiles(const QString &current);

    // Declared before the fixture and therefore destroyed after it, so the directory outlasts the
    // fixture that works in it.
    QTemporaryDir m_root;
    RunProjectFixture m_fixture;
    // Read through the lookup at each request. A removed entry gives a null pointer, which is how
    // the tests play a template that is not cached.
    QHash<QString, QSharedPointer<Tavrin::Templates::CCatalogTemplate>> m_templates;
};

void TestLegendManagers::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The settings get a folder of their own beside the fixture's files in the same root, so
    // init() can clear the legend files without touching the project.
    QVERIFY(QDir().mkpath(m_root.path() + QStringLiteral("/settings")));
    CApplicationDirectories::setUserDir(m_root.path() + QStringLiteral("/settings"));
    QVERIFY(m_fixture.setUp(m_root.path()));
    // The fixture's template is entered in a separate hash, so removing it there leaves the
    // fixture's own entry available for putting it back.
    m_templates.insert(ProjectTemplateId, m_fixture.templates.templates.value(ProjectTemplateId));
    m_templates.insert(LegendTemplateId, readTestTemplate(QStringLiteral("legendtemplate.xml")));
    // A template file that could not be read would otherwise show up later as empty field lists,
    // far from the cause.
    QVERIFY(m_templates.value(LegendTemplateId));
    // The lookup is static and so serves all handlers, including those inside the managers. It
    // captures this and has to be withdrawn in cleanupTestCase() before the test object goes.
    LegendProfilesTemplateHandler::setTemplateLookup(
            [this](const QString &id) { return m_templates.value(id); });
}

void TestLegendManagers::cleanupTestCase()
{
    // An empty function takes the place of the one that refers to this object.
    LegendProfilesTemplateHandler::setTemplateLookup({});
    m_fixture.tearDown();
}

void TestLegendManagers::init()
{
    // After a reset the current profile comes from the file again, as resetAndClearedSelection()
    // shows, so a clean start needs both: no file and no choice in memory.
    QDir(legendFolder()).removeRecursively();
    // The choice held in memory outlives managers; a reset empties it for the next test.
    LegendProfilesManagerBuilder builder;
    builder.getAllLegendProfilesManager()->reset();
}

// "Material" (current when given) with two items, "Extra" with none.
void TestLegendManagers::storeProfiles(const QString &current)
{
    LegendProfilesJSONHandler handler;
    handler.setCurrentProjectTemplateId(ProjectTemplateId);
    // STORED_COL differs from OBJ_Material, the column the template gives for "Material". A test
    // can thus tell a bound column kept from the file from one looked up anew.
    handler.saveProfilesSettings(
            {legendItem(QStringLiteral("Plastic"), QStringLiteral("#ff0000"),
                        {{QStringLiteral("Polyvinyl chloride"), QStringLiteral("PVC")}}),
             legendItem(QStringLiteral("Stone"), QStringLiteral("#00ff00"),
                        {{QStringLiteral("Concrete"), QStringLiteral("CON")}})},
            QStringLiteral("Material"), QStringLiteral("STORED_COL"));
    handler.saveProfilesSettings({}, QStringLiteral("Extra"), QStringLiteral("OBJ_Extra"));
    // The first save made "Material" current; this puts the requested name in its place, and an
    // empty string clears the choice.
    handler.updateCurrentProfile(current);
}

void TestLegendManagers::referenceFields()
{
    LegendProfilesTemplateHandler handler;
    // With no template id set the refresh leaves the list as it is, which at this point is empty.
    handler.refershAvailableReferenceFields();
    QVERIFY(handler.getAvailableReferenceFieldsCaptions().isEmpty());
    handler.setCurrentProjectTemplateId(LegendTemplateId);
    handler.refershAvailableReferenceFields();
    // By character code: capitals first. No field for a column without, with a missing or with
    // an empty value list.
    const QStringList fields{QStringLiteral("Material"), QStringLiteral("Usage"),
                             QStringLiteral("area")};
    QCOMPARE(handler.getAvailableReferenceFieldsCaptions(), fields);
    // The column is found through the caption of the field. A caption that is not among the
    // fields, such as "Section name", gives an empty string.
    QCOMPARE(handler.getBoundColumnFromCaption(QStringLiteral("Usage")),
             QStringLiteral("OBJ_Use2"));
    QCOMPARE(handler.getBoundColumnFromCaption(QStringLiteral("Section name")), QString());

    // An empty id keeps the fields read before, while an id the lookup does not know, further
    // down, empties the list.
    handler.setCurrentProjectTemplateId(QString());
    handler.refershAvailableReferenceFields();
    QCOMPARE(handler.getAvailableReferenceFieldsCaptions(), fields);
    handler.setCurrentProjectTemplateId(QStringLiteral("not-cached"));
    handler.refershAvailableReferenceFields();
    QVERIFY(handler.getAvailableReferenceFieldsCaptions().isEmpty());
}

void TestLegendManagers::fieldValues()
{
    LegendProfilesTemplateHandler handler;
    handler.setCurrentProjectTemplateId(LegendTemplateId);
    handler.refershAvailableReferenceFields();
    // Captions are resolved against the values of the field asked for last. Nothing has been asked
    // for yet, so even a caption of the template finds nothing.
    QCOMPARE(handler.getValueFromCaption(QStringLiteral("Sewage")), QString());
    // Asking for a name that is not a field gives an empty list and leaves the three fields in
    // place.
    QCOMPARE(handler.getValueAvailableForProfile(QStringLiteral("not a field")), QStringList());
    QCOMPARE(handler.getAvailableReferenceFieldsCaptions().size(), 3);

    // The first request for a field returns the captions in the order of the template, with "Rain
    // water" twice, and fills the cache that getValueFromCaption() uses.
    QCOMPARE(handler.getValueAvailableForProfile(QStringLiteral("Usage")),
             QStringList({QStringLiteral("Rain water"), QStringLiteral("Sewage"),
                          QStringLiteral("Mixed"), QStringLiteral("Rain water")}));
    // The repeated caption resolves to a single value, R2. "Clay" belongs to "Material" and is not
    // found while the cache holds "Usage".
    QCOMPARE(handler.getValueFromCaption(QStringLiteral("Rain water")), QStringLiteral("R2"));
    QCOMPARE(handler.getValueFromCaption(QStringLiteral("Clay")), QString());
    // The cache answers for the field that filled it, sorted and without repeats.
    QCOMPARE(handler.getValueAvailableForProfile(QStringLiteral("Material")),
             QStringList({QStringLiteral("Mixed"), QStringLiteral("Rain water"),
                          QStringLiteral("Sewage")}));
    // Without this reset a request for another field keeps returning the captions of "Usage".
    // After it the cache is filled from "Material", and "Clay" resolves to VC.
    handler.resetCurrentFieldValues();
    QCOMPARE(handler.getValueAvailableForProfile(QStringLiteral("Material")),
             QStringList({QStringLiteral("Polyvinyl chloride"), QStringLiteral("Concrete"),
                          QStringLiteral("Clay")}));
    QCOMPARE(handler.getValueFromCaption(QStringLiteral("Clay")), QStringLiteral("VC"));
}

void TestLegendManagers::profilesModel()
{
    LegendProfilesModel model;
    // Watches the model's signals and indexes during all the changes below and reports a breach of
    // the item model rules as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.profileIndex(QStringLiteral("A")), -1);
    // Repeated captions are accepted as separate rows; looking one up gives the first, so "A" is
    // row 0 and not row 2.
    model.setProfileList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")});
    QCOMPARE(model.profileIndex(QStringLiteral("A")), 0);
    QCOMPARE(model.profileIndex(QString()), -1);
    QCOMPARE(roleValue(model, 1, "model_label"), QVariant(QStringLiteral("B")));
    // The index role returns the row itself. Together with model_label it makes up both roles of
    // the model, so any other role yields an invalid value.
    QCOMPARE(roleValue(model, 2, "index"), QVariant(2));
    QCOMPARE(model.roleNames().size(), 2);
    QVERIFY(!model.data(model.index(0, 0), Qt::UserRole + 1).isValid());
    QCOMPARE(model.getProfileFromIndex(3), QString());

    // Set before the spies exist, so that its own reset is not counted.
    model.setProfileList({QStringLiteral("A"), QStringLiteral("B")});
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // An index past the end removes nothing, yet the model still announces one full reset, so
    // views reload even though the rows are the same.
    model.deleteProfile(5);
    QCOMPARE(model.getProfilesList(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(aboutToReset.count(), 1);
    QCOMPARE(reset.count(), 1);
    model.deleteProfile(0);
    QCOMPARE(model.getProfilesList(), QStringList({QStringLiteral("B")}));
    model.resetModel();
    QCOMPARE(model.rowCount(), 0);
}

void TestLegendManagers::singleProfileModel()
{
    SingleProfileModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // An empty model has no names, so any name is free.
    QVERIFY(model.isItemsNameNotUsed(QStringLiteral("x")));
    // Two items within one second share their colour; retried when a second boundary fell between.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Drops the items of the previous attempt; otherwise a repeat would leave four items
        // instead of two.
        model.resetModel();
        // The colour depends on the current second. If the second is the same before and after
        // both inserts, both items got their colour within it.
        const qint64 second = QDateTime::currentSecsSinceEpoch();
        model.insertNewItem(QStringLiteral("Plastic"), QStringLiteral("Polyvinyl chloride"),
                            QStringLiteral("PVC"));
        model.insertNewItem(QStringLiteral("Stone"), QStringLiteral("Concrete"),
                            QStringLiteral("CON"));
        if (QDateTime::currentSecsSinceEpoch() == second)
            break;
    }
    const QList<ProfileItem> items = model.getProfilesItem();
    QCOMPARE(items.size(), 2);
    // Six lowercase hex digits after the hash, caught in three pairs so that the components can be
    // checked one by one: none of them may be ff.
    const QRegularExpression colour(QStringLiteral("^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$"));
    const QRegularExpressionMatch match = colour.match(items.at(0).defaultColor);
    QVERIFY2(match.hasMatch(), qPrintable(items.at(0).defaultColor));
    for (int component = 1; component <= 3; ++component)
        QVERIFY(match.captured(component) != QLatin1String("ff"));
    QCOMPARE(items.at(1).defaultColor, items.at(0).defaultColor);

    QCOMPARE(model.getItemName(1), QStringLiteral("Stone"));
    QCOMPARE(model.getItemValuesCaptionsList(1), QStringList({QStringLiteral("Concrete")}));
    QCOMPARE(items.at(1).values.first().databaseValue, QStringLiteral("CON"));
    // Names are compared with case, so "stone" is free although "Stone" is taken.
    QVERIFY(!model.isItemsNameNotUsed(QStringLiteral("Stone")));
    QVERIFY(model.isItemsNameNotUsed(QStringLiteral("stone")));
    // A row past the end or below zero gives an empty result instead of an access outside the
    // list.
    QCOMPARE(model.getItemName(2), QString());
    QCOMPARE(model.getItemValuesCaptionsList(-1), QStringList());

    // Just the label can be edited. A write to the index role is refused and leaves the name
    // alone.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("Renamed"),
                           SingleProfileModel::RoleIndex));
    QCOMPARE(model.getItemName(0), QStringLiteral("Plastic"));
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("Renamed"),
                          SingleProfileModel::RoleLabel));
    QCOMPARE(roleValue(model, 0, "model_label"), QVariant(QStringLiteral("Renamed")));

    // Name and values are replaced, the colour is kept: an edited item does not change its colour
    // in the legend.
    model.updateProfilesItem(0, QStringLiteral("Again"), {});
    QCOMPARE(model.getProfilesItem().at(0).defaultColor, items.at(0).defaultColor);
    QVERIFY(model.getProfilesItem().at(0).values.isEmpty());
    // A row that does not exist is ignored for the update. The deletion of row 9 below removes
    // nothing either but still announces one reset.
    model.updateProfilesItem(9, QStringLiteral("Nothing"), {});
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.deleteProfilesItem(9);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 2);
}

void TestLegendManagers::singleProfileEditing()
{
    LegendProfilesManagerBuilder builder;
    // Lets work that the managers have queued run before the test starts to use them.
    QCoreApplication::processEvents();
    SingleProfileManager *manager = builder.getSingleProfileManager();
    QSignalSpy captionChanged(manager, &SingleProfileManager::currentProfileCaptionChanged);
    // Starts a profile that is not stored yet; the change of caption is signalled exactly once.
    manager->initNewProfileHandling(QStringLiteral("Material"));
    QCOMPARE(captionChanged.count(), 1);
    // Saving right away stores a profile without items. Its bound column OBJ_Material is looked up
    // in the template from the caption "Material".
    manager->saveCurrentProfileSettings();
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral(
                            "[.LEGEND.PROFILES[0] | .CAPTION, .BOUND_COLUMN, (.ITEMS|length)]")),
             QStringLiteral("[\"Material\",\"OBJ_Material\",0]"));

    // Both values of the field are still free. The call also precedes the first item here, as it
    // does in the profile editor.
    QCOMPARE(sortedList(manager->getCurrentProfileAvailableValues()),
             QStringList({QStringLiteral("Concrete"), QStringLiteral("Polyvinyl chloride")}));
    // A value belongs to one item at a time: once "Plastic" uses "Polyvinyl chloride", just
    // "Concrete" is offered for the next one.
    manager->createNewProfilesItem(QStringLiteral("Plastic"), QStringLiteral("Polyvinyl chloride"));
    QCOMPARE(manager->getCurrentProfileAvailableValues(),
             QStringList({QStringLiteral("Concrete")}));
    QVERIFY(!manager->isCorrectItemNames(QStringLiteral("Plastic")));
    QVERIFY(manager->isCorrectItemNames(QStringLiteral("plastic")));
    // The editor passes captions; the manager turns them into database values, so the file ends up
    // with PVC and CON in the same order.
    manager->updateProfilesItem(0, QStringLiteral("Any"),
                                {QStringLiteral("Polyvinyl chloride"), QStringLiteral("Concrete")});
    QCOMPARE(manager->getCurrentProfileItemsValuesList(0),
             QStringList({QStringLiteral("Polyvinyl chloride"), QStringLiteral("Concrete")}));
    QCOMPARE(manager->getCurrentProfileItemName(0), QStringLiteral("Any"));
    QCOMPARE(manager->getCurrentProfileItemName(4), QString());
    manager->saveCurrentProfileSettings();
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral(
                            "[.LEGEND.PROFILES[0].ITEMS[0] | .NAME, [.VALUES[].DATABASE_VALUE]]")),
             QStringLiteral("[\"Any\",[\"PVC\",\"CON\"]]"));

    // The editor opens the stored profile again.
    manager->reset();
    // A reset empties the item list but keeps the caption, so the caption alone does not tell
    // whether a profile is loaded.
    QCOMPARE(manager->getCurrentProfileCaption(), QStringLiteral("Material"));
    QCOMPARE(manager->getProfilesItems()->rowCount(), 0);
    manager->setCurrentProfileCaption(QStringLiteral("Material"));
    // One more signal since the first check, although the caption reads "Material" before and
    // after.
    QCOMPARE(captionChanged.count(), 2);
    // Loads the item from the file again, which replaces the list emptied by the reset.
    manager->initSingleProfileHandling(QStringLiteral("Material"));
    QCOMPARE(manager->getProfilesItems()->rowCount(), 1);
    // Fetched with jq and so still in quotes, which is why it goes into the expected text below
    // without any of its own.
    const QString colour =
            jqRead(jsonPath(), QStringLiteral(".LEGEND.PROFILES[0].ITEMS[0].DEFAULT_COLOR"));
    manager->updateProfilesItem(0, QStringLiteral("Any"), {});
    // There is one item, so index 3 deletes nothing; the save below still finds "Any", now without
    // values but with its colour.
    manager->deleteProfilesItem(3);
    manager->saveCurrentProfileSettings();
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral("[.LEGEND.PROFILES[0].ITEMS[0] | .DEFAULT_COLOR, .VALUES]")),
             QStringLiteral("[%1,[]]").arg(colour));
}

// Both rows expect the same result: a value that cannot be looked up any more has to keep the
// database value it was stored with.
void TestLegendManagers::renamedItemKeepsValuesTheTemplateCannotResolve_data()
{
    QTest::addColumn<bool>("templateCached");
    QTest::addColumn<QString>("databaseValues");
    // "Old pipe" is no longer in the template's value list; without the template none resolves.
    QTest::newRow("value gone from the list") << true << QStringLiteral("[\"PVC\",\"OLD\"]");
    QTest::newRow("template not cached") << false << QStringLiteral("[\"PVC\",\"OLD\"]");
}

void TestLegendManagers::renamedItemKeepsValuesTheTemplateCannotResolve()
{
    QFETCH(bool, templateCached);
    QFETCH(QString, databaseValues);
    LegendProfilesJSONHandler handler;
    handler.setCurrentProjectTemplateId(ProjectTemplateId);
    handler.saveProfilesSettings(
            {legendItem(QStringLiteral("Plastic"), QStringLiteral("#ff0000"),
                        {{QStringLiteral("Polyvinyl chloride"), QStringLiteral("PVC")},
                         {QStringLiteral("Old pipe"), QStringLiteral("OLD")}})},
            QStringLiteral("Material"), QStringLiteral("OBJ_Material"));
    // Keeps a reference before the entry is removed, so that it can be put back after the block.
    const auto projectTemplate = m_templates.value(ProjectTemplateId);
    if (!templateCached)
        m_templates.remove(ProjectTemplateId);
    {
        LegendProfilesManagerBuilder builder;
        QCoreApplication::processEvents();
        SingleProfileManager *manager = builder.getSingleProfileManager();
        // As the profile editor does: the free values first, then the item editor's result.
        manager->initSingleProfileHandling(QStringLiteral("Material"));
        // The list itself is not needed. The call fills the cache of captions, as the editor does
        // before an item is opened, and the update below resolves captions against that cache.
        manager->getCurrentProfileAvailableValues();
        // Gives the item a new name and hands back its own captions, "Polyvinyl chloride" and "Old
        // pipe". The second is not in the template, so PVC can be found there but OLD has to come
        // from the item.
        manager->updateProfilesItem(0, QStringLiteral("Plastics"),
                                    manager->getCurrentProfileItemsValuesList(0));
        manager->saveCurrentProfileSettings();
        manager->reset();
    }
    // Done in both rows; where the template was not removed, this stores the same pointer again.
    m_templates.insert(ProjectTemplateId, projectTemplate);
    // The bound column and the colour have to survive too. Without the template the column cannot
    // be looked up, and an empty one would detach the profile from its data.
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral("[.LEGEND.PROFILES[0] | .BOUND_COLUMN, (.ITEMS[0] | .NAME, "
                                   ".DEFAULT_COLOR, [.VALUES[].DATABASE_VALUE])]")),
             QStringLiteral("[\"OBJ_Material\",\"Plastics\",\"#ff0000\",%1]").arg(databaseValues));
}

void TestLegendManagers::deleteCurrentProfile()
{
    storeProfiles(QStringLiteral("Material"));
    LegendProfilesManagerBuilder builder;
    LegendProfilesManager *manager = builder.getAllLegendProfilesManager();
    QAbstractItemModelTester tester(manager->getProfiles(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCoreApplication::processEvents();
    QCOMPARE(manager->getCurrentProfile(), QStringLiteral("Material"));
    QCOMPARE(manager->currentProfileIndex(), 0);
    // Fields that already have a profile are not offered again. The template's one field,
    // "Material", is in use, so nothing is left.
    QVERIFY(manager->getAvailableReferenceFields().isEmpty());
    // Deleting the current profile also clears the choice: the name becomes empty, the index
    // becomes -1, and the field is free for a new profile.
    manager->deleteProfile(0);
    QCOMPARE(manager->getCurrentProfile(), QString());
    QCOMPARE(manager->currentProfileIndex(), -1);
    QCOMPARE(manager->getAvailableReferenceFields(), QStringList({QStringLiteral("Material")}));
    // An index past the end is ignored, so "Extra" remains.
    manager->deleteProfile(7);
    QCOMPARE(manager->getProfiles()->rowCount(), 1);
    // The file changes with this call. It loses "Material" and stores the cleared choice as an
    // empty string.
    manager->saveCurrentSettings();
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral("[.LEGEND.CURRENT_PROFILE, [.LEGEND.PROFILES[].CAPTION]]")),
             QStringLiteral("[\"\",[\"Extra\"]]"));
}

void TestLegendManagers::pendingDeletionAndReinitialise()
{
    storeProfiles(QStringLiteral("Extra"));
    LegendProfilesManagerBuilder builder;
    LegendProfilesManager *manager = builder.getAllLegendProfilesManager();
    QCoreApplication::processEvents();
    QCOMPARE(manager->getProfileFromIndex(0), QStringLiteral("Material"));
    QCOMPARE(manager->getCurrentProfile(), QStringLiteral("Extra"));
    // The deletion is noted in memory until the next save, so the file still holds the profile.
    manager->deleteProfile(0);
    // Reads the file again, where "Material" still stands. The noted deletion has to be applied to
    // what was read, or the profile would reappear in the list.
    manager->initialize();
    QCoreApplication::processEvents();
    QCOMPARE(static_cast<LegendProfilesModel *>(manager->getProfiles())->getProfilesList(),
             QStringList({QStringLiteral("Extra")}));
    QCOMPARE(jqRead(jsonPath(), QStringLiteral("[.LEGEND.PROFILES[].CAPTION]")),
             QStringLiteral("[\"Material\",\"Extra\"]"));
    QCOMPARE(manager->getAvailableReferenceFields(), QStringList({QStringLiteral("Material")}));

    // A profile of that name created again cancels the deletion.
    manager->updateProfileToDelete(QStringLiteral("Material"));
    // With the deletion cancelled the stored profile shows again, in its old place before "Extra",
    // and the save that follows removes nothing.
    manager->initialize();
    QCOMPARE(static_cast<LegendProfilesModel *>(manager->getProfiles())->getProfilesList(),
             QStringList({QStringLiteral("Material"), QStringLiteral("Extra")}));
    manager->saveCurrentSettings();
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral("[.LEGEND.CURRENT_PROFILE, [.LEGEND.PROFILES[].CAPTION]]")),
             QStringLiteral("[\"Extra\",[\"Material\",\"Extra\"]]"));
}

void TestLegendManagers::currentProfileSharedByTwoManagers()
{
    storeProfiles(QStringLiteral("Material"));
    LegendProfilesManagerBuilder first;
    LegendProfilesManagerBuilder second;
    // The choice is made through one manager and read through the other; it is not a value each
    // manager holds for itself.
    first.getAllLegendProfilesManager()->setNewProfile(QStringLiteral("Extra"));
    QCOMPARE(second.getAllLegendProfilesManager()->getCurrentProfile(), QStringLiteral("Extra"));
    QCOMPARE(second.getAllLegendProfilesManager()->currentProfileIndex(), 1);
    // Storage is written only by saving.
    QCOMPARE(jqRead(jsonPath(), QStringLiteral(".LEGEND.CURRENT_PROFILE")),
             QStringLiteral("\"Material\""));
    // The second manager saves a choice it did not make, because it saves the shared one.
    second.getAllLegendProfilesManager()->saveCurrentSettings();
    QCOMPARE(jqRead(jsonPath(), QStringLiteral(".LEGEND.CURRENT_PROFILE")),
             QStringLiteral("\"Extra\""));
}

void TestLegendManagers::resetAndClearedSelection()
{
    storeProfiles(QStringLiteral("Material"));
    LegendProfilesManagerBuilder builder;
    LegendProfilesManager *manager = builder.getAllLegendProfilesManager();
    manager->setNewProfile(QStringLiteral("Extra"));
    // Discards the unsaved choice "Extra" and empties the list, so the current profile is again
    // the one in the file.
    manager->reset();
    QCOMPARE(manager->getProfiles()->rowCount(), 0);
    QCOMPARE(manager->getCurrentProfile(), QStringLiteral("Material"));
    // An empty choice made on purpose differs from having made none: it is saved as an empty
    // string and does not fall back to "Material".
    manager->setNewProfile(QString());
    manager->saveCurrentSettings();
    QCOMPARE(jqRead(jsonPath(), QStringLiteral(".LEGEND.CURRENT_PROFILE")), QStringLiteral("\"\""));
}

// No save is called here. The colours reach the file when the builder leaves its block, so the
// blocks have to end before the file is checked.
void TestLegendManagers::destructionWritesColours()
{
    storeProfiles(QStringLiteral("Material"));
    {
        LegendProfilesManagerBuilder builder;
        QCoreApplication::processEvents();
        LegendProfilesManager *manager = builder.getAllLegendProfilesManager();
        QMap<QString, QString> values;
        QMap<QString, QString> colours;
        // While reading, the bound column is the stored one, even though the template names
        // another for this field.
        QCOMPARE(manager->readCurrentProfileValuesMap(values, colours),
                 QStringLiteral("STORED_COL"));
        QCOMPARE(values.value(QStringLiteral("CON")), QStringLiteral("Stone"));
        // Changes the colour of "Plastic" alone; "Stone" keeps #00ff00 when the profile is
        // written.
        manager->addNewItemsColor(QStringLiteral("Plastic"), QStringLiteral("#123456"));
    }
    // The bound column as the template names the field.
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral(
                            "[.LEGEND.PROFILES[0] | .BOUND_COLUMN, [.ITEMS[].DEFAULT_COLOR]]")),
             QStringLiteral("[\"OBJ_Material\",[\"#123456\",\"#00ff00\"]]"));

    // Without the template in the cache the stored bound column stays.
    storeProfiles(QStringLiteral("Material"));
    // The next managers cannot look up the field now, so writing has to fall back on the column
    // read from the file instead of storing an empty one.
    m_templates.remove(ProjectTemplateId);
    {
        LegendProfilesManagerBuilder builder;
        QCoreApplication::processEvents();
        builder.getAllLegendProfilesManager()->addNewItemsColor(QStringLiteral("Stone"),
                                                                QStringLiteral("#654321"));
    }
    // Put back from the fixture, since the hash is shared with the tests that follow.
    m_templates.insert(ProjectTemplateId, m_fixture.templates.templates.value(ProjectTemplateId));
    QCOMPARE(jqRead(jsonPath(),
                    QStringLiteral(
                            "[.LEGEND.PROFILES[0] | .BOUND_COLUMN, [.ITEMS[].DEFAULT_COLOR]]")),
             QStringLiteral("[\"STORED_COL\",[\"#ff0000\",\"#654321\"]]"));
}

void TestLegendManagers::destructionWithoutCurrentProfileWritesNothing()
{
    // An empty current profile: the new colour has no profile it could belong to, so the file must
    // stay the same to the last byte.
    storeProfiles(QString());
    const QByteArray before = legendFileBytes(jsonPath());
    {
        LegendProfilesManagerBuilder builder;
        builder.getAllLegendProfilesManager()->addNewItemsColor(QStringLiteral("Plastic"),
                                                                QStringLiteral("#123456"));
    }
    QCOMPARE(legendFileBytes(jsonPath()), before);
    // A current profile that is not stored is not brought back as an empty one.
    {
        LegendProfilesManagerBuilder builder;
        // "Ghost" is chosen but not stored. Writing it on destruction would add a profile without
        // items to the list.
        builder.getAllLegendProfilesManager()->setNewProfile(QStringLiteral("Ghost"));
    }
    QCOMPARE(jqRead(jsonPath(), QStringLiteral("[.LEGEND.PROFILES[].CAPTION]")),
             QStringLiteral("[\"Material\",\"Extra\"]"));
}

void TestLegendManagers::noActiveProject()
{
    storeProfiles(QStringLiteral("Material"));
    // An empty pointer means that no project is open. The builder has to cope with it and deliver
    // managers that answer with empty results.
    Tavrin::AppState::instance()->setActiveProject({});
    {
        LegendProfilesManagerBuilder builder;
        LegendProfilesManager *manager = builder.getAllLegendProfilesManager();
        QCOMPARE(manager->getCurrentProfile(), QString());
        QCOMPARE(manager->currentProfileIndex(), -1);
        // The entry shows that the caller's map is left alone when there is no profile to read.
        QMap<QString, QString> values{{QStringLiteral("a"), QStringLiteral("b")}};
        QMap<QString, QString> colours;
        QCOMPARE(manager->readCurrentProfileValuesMap(values, colours), QString());
        QCOMPARE(values.size(), 1);
        QCOMPARE(manager->getProfiles()->rowCount(), 0);
    }
    // Later tests need the project again, so it is restored once the managers of the block are
    // gone.
    Tavrin::AppState::instance()->setActiveProject(m_fixture.project);
    // A manager made directly from QML has no handlers.
    LegendProfilesManager bare;
    // Neither initialising nor saving may rely on handlers being set; the manager simply stays
    // empty.
    bare.initialize();
    bare.saveCurrentSettings();
    QCOMPARE(bare.getProfiles()->rowCount(), 0);
    QVERIFY(bare.getAvailableReferenceFields().isEmpty());
}

// The template id comes from the project database and would name the file.
void TestLegendManagers::projectTemplateIdRefused()
{
    // The id is changed before the builder exists, so its managers meet it from the start.
    m_fixture.project->updateValue(QStringLiteral("PRJ_DefTemplate_REF"), QStringLiteral("../x"));
    LogCapture log;
    {
        LegendProfilesManagerBuilder builder;
        // The manager passes the id on as the project holds it. The refusal takes place where a
        // file name is made from it.
        QCOMPARE(builder.getAllLegendProfilesManager()->currentTemplateId(),
                 QStringLiteral("../x"));
        // Both ways to the file are tried, the profile editor's save and the save of all settings.
        SingleProfileManager *editor = builder.getSingleProfileManager();
        editor->initNewProfileHandling(QStringLiteral("Material"));
        editor->createNewProfilesItem(QStringLiteral("Plastic"),
                                      QStringLiteral("Polyvinyl chloride"));
        editor->saveCurrentProfileSettings();
        builder.getAllLegendProfilesManager()->setNewProfile(QStringLiteral("Material"));
        builder.getAllLegendProfilesManager()->saveCurrentSettings();
    }
    m_fixture.project->updateValue(QStringLiteral("PRJ_DefTemplate_REF"), ProjectTemplateId);
    // The slash is logged as %2F. One line is expected for the whole block, although two saves run
    // into the refusal.
    QCOMPARE(
            log.linesContaining(QStringLiteral("Template id refused as a legend file name: ..%2Fx"))
                    .size(),
            1);
    // This is where "../x" would lead from the legend folder. The folder itself must not have been
    // created either, as the next check shows.
    QVERIFY(!QFileInfo::exists(CApplicationDirectories::settingsDirectory()
                               + QStringLiteral("x.json")));
    QVERIFY(!QFileInfo::exists(legendFolder()));
}

// QTEST_MAIN chooses the application class by the Qt modules the test is built with, unlike the
// variant without a GUI. The moc output follows because the class is defined in this source file.
QTEST_MAIN(TestLegendManagers)
#include "tst_legendmanagers.moc"
