/*
 * Drives COsdBuilder from a profile file on disk to overlay elements, then through template
 * changes, and checks elements, profile records and log lines against each other. init() writes
 * the fixture profile and a picture to a temporary folder, wires the builder to a fresh rig, the
 * factories and a profiles model, and selects the profile, which starts the first load. Tests then
 * change this state through revertCurrentProfile(), setTemplate() or load(). cleanup() takes the
 * factories out of the builder before the objects of the test are destroyed.
 */
#include "fakeoverlaybackends.h"
#include "nulldataprovider.h"

#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/core/cdummynotificationprocessor.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libsettings/appstate.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctextcolumn.h"
#include "libvideooverlay/cabstractosddatasourcefactory.h"
#include "libvideooverlay/cosdbuilder.h"
#include "libvideooverlay/cosddomaindatasource.h"
#include "libvideooverlay/cosddomaindatasourcefactory.h"
#include "libvideooverlay/cosdimagedatasource.h"
#include "libvideooverlay/cosdimagedatasourcefactory.h"
#include "libvideooverlay/cosdvaluedatasource.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/removedtemplateparamscache.h"
#include "libvideooverlay/templatecaptionresolver.h"
#include "libvideooverlay/unitsprovider.h"
#include "libvideooverlay/videooverlayelementlistmodel.h"
#include "libvideooverlay/videooverlayprofilesmodel.h"
#include "testsupport/logcapture.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Tavrin::VideoOverlay;
using Tavrin::AppState;

namespace BuilderTest {

// The shell's live values in small: system texts get a value source with a metre suffix.
class SuffixProvider : public UnitsProvider
{
public:
    // Units are ignored: the value comes back as plain text, and the suffix is the unit text as
    // the caller passes it.
    QString convert(QVariant value, QString, QString) override { return value.toString(); }
    QString getSuffix(QString unit) override { return unit; }
};

class SystemTextFactory : public CAbstractOsdDatasourceFactory
{
public:
    SystemTextFactory() : CAbstractOsdDatasourceFactory(nullptr) { }
    bool accept(ElementParam &param) override
    {
        // A record without a type reads as 0, static text, and is therefore not accepted here.
        return param.value(QStringLiteral("type")).toInt() == CVideoOverlayElement::SystemText;
    }
    COsdElementDatasource *buildDatasource(CVideoOverlayElement *element, ElementParam &param,
                                           const QSharedPointer<TemplateCaptionResolver> &) override
    {
        auto *source = new COsdValueDatasource(COsdBuilder::instance()->captionResolver(),
                                               qobject_cast<CVideoOverlayText *>(element), param);
        source->setUnitProvider(new SuffixProvider());
        sources.append(source);
        return source;
    }
    // The factory lives as long as the test class, while the sources go with their elements.
    // QPointer turns entries of deleted sources into null, so the list keeps growing over reloads
    // and readers have to skip the null ones.
    QList<QPointer<COsdValueDatasource>> sources;
};

// Accepts every record and builds nothing.
class EmptyFactory : public CAbstractOsdDatasourceFactory
{
public:
    EmptyFactory() : CAbstractOsdDatasourceFactory(nullptr) { }
    bool accept(ElementParam &) override
    {
        ++asked;
        return true;
    }
    COsdElementDatasource *buildDatasource(CVideoOverlayElement *, ElementParam &,
                                           const QSharedPointer<TemplateCaptionResolver> &) override
    {
        // Null tells the builder that nothing was made; it then offers the record to the next
        // factory that accepts it.
        return nullptr;
    }
    int asked = 0;
};

// Eleven records become elements: three static, two system, one free text, one picture and two
// pairs of inspection text and static caption. The tests count on the details: the weather text
// sits in row 7, column 9 on red, and depth and operator are absent so that template A has to add
// them. The GENERAL block sets the transparency and makes no element.
QByteArray fixtureProfile(const QString &picture)
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<PROFILE readonly="false" name="">
    <GENERAL><GLOBAL_TRANSPARENCY>25</GLOBAL_TRANSPARENCY></GENERAL>
    <STATICTEXT><TEXT>Kanal 7</TEXT><COL>0</COL><ROW>0</ROW><STATIC_ID>1</STATIC_ID></STATICTEXT>
    <STATICTEXT><COL>0</COL><ROW>1</ROW><COL_Bound_Column>PRJ_Key</COL_Bound_Column>
        <CAPTION>Project</CAPTION></STATICTEXT>
    <STATICTEXT><COL>0</COL><ROW>2</ROW><COL_Bound_Column>prj_Key</COL_Bound_Column>
        <TEXT>lower case</TEXT></STATICTEXT>
    <SYSTEMTEXT><COL>30</COL><ROW>0</ROW><VISIBLE>true</VISIBLE><UNIT>13</UNIT>
        <COL_Bound_Column>TOTAL_DISTANCE_COUNTER</COL_Bound_Column><WIDTH>8</WIDTH>
        <CAPTION>Distance</CAPTION></SYSTEMTEXT>
    <SYSTEMTEXT><COL>30</COL><ROW>1</ROW><VISIBLE>true</VISIBLE><SHOWCAPTION>false</SHOWCAPTION>
        <COL_Bound_Column>SPEED</COL_Bound_Column><CAPTION>Speed</CAPTION></SYSTEMTEXT>
    <FREETEXT><COL>0</COL><ROW>20</ROW><DEFAULT_LINE_NUMBER>2</DEFAULT_LINE_NUMBER>
        <FAVORITES><TEXT><LINE1>one</LINE1></TEXT></FAVORITES></FREETEXT>
    <IMAGE><COL>40</COL><ROW>20</ROW><PATH>%1</PATH><SCREENSNIP>false</SCREENSNIP></IMAGE>
    <INSPTEXT><COL_Bound_Column>INS_Key</COL_Bound_Column><TDIR_Key>SECINSP</TDIR_Key>
        <COL>5</COL><ROW>5</ROW></INSPTEXT>
    <INSPSTATICTEXT><COL_Bound_Column>INS_Key</COL_Bound_Column><TDIR_Key>SECINSP</TDIR_Key>
        <COL>5</COL><ROW>4</ROW></INSPSTATICTEXT>
    <INSPTEXT><COL_Bound_Column>INS_Weather</COL_Bound_Column><TDIR_Key>SECINSP</TDIR_Key>
        <COL>9</COL><ROW>7</ROW><BGCOLOR>#ff0000</BGCOLOR></INSPTEXT>
    <INSPSTATICTEXT><COL_Bound_Column>INS_Weather</COL_Bound_Column><TDIR_Key>SECINSP</TDIR_Key>
        <COL>9</COL><ROW>6</ROW></INSPSTATICTEXT>
</PROFILE>
)")
            .arg(picture)
            .toUtf8();
}

// Table name and bound column are what the builder later turns into keys such as
// SECINSP.INS_Key.3; the caption replaces the column name in the texts shown.
Tavrin::Templates::CTemplateColumn *builderColumn(const char *bound, const char *table,
                                                  const char *caption, bool visible = true)
{
    auto *column = new Tavrin::Templates::CTextColumn();
    column->setBoundColumn(QLatin1String(bound));
    column->setTableName(QLatin1String(table));
    column->setCaption(QLatin1String(caption));
    column->setVisible(visible);
    return column;
}

Tavrin::Templates::CProgramView *builderView(
        const char *key, const QList<Tavrin::Templates::CTemplateColumn *> &columns)
{
    auto *view = new Tavrin::Templates::CProgramView();
    view->setKey(QLatin1String(key));
    view->setColumns(columns);
    return view;
}

// Template A: inspection key and weather, a node observation depth, the operator reference,
// and columns that never qualify.
QSharedPointer<Tavrin::Templates::CCatalogTemplate> templateA()
{
    auto tpl = QSharedPointer<Tavrin::Templates::CCatalogTemplate>::create();
    // Four columns qualify: INS_Key, INS_Weather, INS_Operator_REF and OBS_Depth of NODOBS. The
    // rest fall out for different reasons: another _REF column, an _FK link, an invisible column,
    // a SECOBS table inside a node view, the NODE and JOB tables. INS_Key in the node view repeats
    // one already found and adds no second key.
    tpl->setProgramViews({builderView("detail_s_inspection",
                                      {builderColumn("INS_Key", "SECINSP", "Inspection"),
                                       builderColumn("INS_Weather", "SECINSP", "Weather"),
                                       builderColumn("INS_Operator_REF", "SECINSP", "Operator"),
                                       builderColumn("INS_Other_REF", "SECINSP", "Other"),
                                       builderColumn("INS_Job_FK", "SECINSP", "Job link"),
                                       builderColumn("INS_Hidden", "SECINSP", "Hidden", false)}),
                          builderView("detail_n", {builderColumn("OBS_Depth", "NODOBS", "Depth"),
                                                   builderColumn("OBS_Depth", "SECOBS", "Depth"),
                                                   builderColumn("OBJ_Leg_FK", "NODE", "Leg"),
                                                   builderColumn("OBJ_NodeType", "NODE", "Type"),
                                                   builderColumn("INS_Key", "SECINSP", "Again")}),
                          builderView("detail_job", {builderColumn("JOB_Key", "JOB", "Job")})});
    return tpl;
}

// Template B: the inspection key alone.
QSharedPointer<Tavrin::Templates::CCatalogTemplate> templateB()
{
    // Against the fixture this drops weather and keeps the key, which is what the removal tests
    // build on.
    auto tpl = QSharedPointer<Tavrin::Templates::CCatalogTemplate>::create();
    tpl->setProgramViews(
            {builderView("grid_so", {builderColumn("INS_Key", "SECINSP", "Inspection")})});
    return tpl;
}

// The parent folder is created first, since QFile doesn't create folders. True means that the
// whole content was accepted; a partial write gives false.
bool writeBuilderFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace BuilderTest

using namespace BuilderTest;

class TestOsdBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fixtureProfileLoads_data();
    void fixtureProfileLoads();
    void loadAnnouncedOnce();
    void recordsWithoutGeneralOrType();
    void pictureStoredAndReferred();
    void projectStaticTextFollowsProject();
    void withoutFactories();
    void emptyFactoryLetsTheNextTry();
    void inspectionStaticTextsHidden();
    void templateColumnKeys();
    void templateSwaps();
    void cacheClearedByReload();
    void duplicateColumnRemovedOneByOne();
    void laterDuplicateRemembered();
    void removedColumnsPerProfile();
    void pendingChangesSurviveATemplate();
    void editedFavouritesSurviveATemplate();
    void defaultProfilePath();

private:
    void setTemplate(const QSharedPointer<Tavrin::Templates::CCatalogTemplate> &tpl);
    CVideoOverlayText *textBound(const QString &column, int type = -1) const;
    QStringList inspectionKeys() const;

    QThreadPool m_pool;
    Tavrin::CATManagement::CCatalogTemplateRegistry m_registry;
    std::unique_ptr<Tavrin::CATManagement::CTemplateManager> m_templateManager;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeOverlayRig> m_rig;
    // Points into m_rig, so it is good from init() until cleanup() resets the rig.
    CVideoOverlayManager *m_manager = nullptr;
    VideoOverlayProfilesModel *m_profiles = nullptr;
    SystemTextFactory m_systemFactory;
    COsdImageDatasourceFactory m_imageFactory;
    // Created per test, because it takes the caption resolver of the builder set up in init().
    std::unique_ptr<COsdDomainDatasourceFactory> m_domainFactory;
    NullDataProvider m_provider;
    Tavrin::Database::CDummyNotificationProcessor m_processor;
};

void TestOsdBuilder::initTestCase()
{
    m_templateManager = std::make_unique<Tavrin::CATManagement::CTemplateManager>(
            m_pool, m_registry, QDir::tempPath());
}

void TestOsdBuilder::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Has to come before settingsDirectory() is asked for below, so that the profile lands in this
    // test's own folder.
    CApplicationDirectories::setUserDir(m_dir->filePath(QStringLiteral("settings")));
    // The picture lies outside the settings folder, as on a plugged-in drive, so the copy made for
    // the overlay can be told from the original.
    const QString picture = m_dir->filePath(QStringLiteral("usb/company.png"));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("usb"))));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(picture, "PNG"));
    QVERIFY(writeBuilderFile(CApplicationDirectories::settingsDirectory()
                                     + QStringLiteral("osd/Standard.xml"),
                             fixtureProfile(picture)));
    m_rig = std::make_unique<FakeOverlayRig>();
    m_manager = m_rig->manager.get();
    m_profiles = new VideoOverlayProfilesModel(m_manager);
    m_manager->setProfilesModel(m_profiles);

    // As the shell wires it at start-up.
    COsdBuilder *builder = COsdBuilder::initialize(*m_templateManager, *m_manager);
    // The factory needs the resolver, which is fetched from the builder once that is initialised.
    m_domainFactory = std::make_unique<COsdDomainDatasourceFactory>(builder->captionResolver());
    // The builder asks factories in the order of registration, and registerFactory() returns the
    // builder so that the calls can be chained.
    builder->registerFactory(&m_systemFactory)
            ->registerFactory(&m_imageFactory)
            ->registerFactory(m_domainFactory.get());
    // Both connections have to stand before setProfileByName() makes a profile current: that
    // change is what starts the first load.
    connect(m_profiles, &VideoOverlayProfilesModel::currentProfileChanged, builder,
            &COsdBuilder::load);
    connect(builder, &COsdBuilder::profileLoaded, m_profiles,
            &VideoOverlayProfilesModel::forwardProfileLoaded);
    m_profiles->setProfileByName(QStringLiteral("Standard"));
    QVERIFY(m_profiles->currentProfile());
}

void TestOsdBuilder::cleanup()
{
    COsdBuilder *builder = COsdBuilder::instance();
    // The builder would otherwise still refer to the domain factory after m_domainFactory is reset
    // below.
    builder->unregisterFactory(&m_systemFactory);
    builder->unregisterFactory(&m_imageFactory);
    builder->unregisterFactory(m_domainFactory.get());
    disconnect(builder, nullptr, m_profiles, nullptr);
    // The active project and the remembered domain object are global and would leak into the next
    // test.
    AppState::instance()->setActiveProject({});
    COsdDomainDatasource::rememberDomainObject({});
    // The rig goes before the domain factory, so the elements and their sources are gone when the
    // factory that built them is destroyed.
    m_rig.reset();
    m_domainFactory.reset();
    m_dir.reset();
    CApplicationDirectories::setUserDir(QString());
}

void TestOsdBuilder::setTemplate(const QSharedPointer<Tavrin::Templates::CCatalogTemplate> &tpl)
{
    // The slot is called by name, so the type names in Q_ARG have to match its signature as
    // written. The direct connection runs it before returning, and the caller can check the result
    // at once. A failed QVERIFY leaves this helper only; the calling test runs on, marked as
    // failed.
    QVERIFY(QMetaObject::invokeMethod(
            COsdBuilder::instance()->captionResolver().data(), "setTemplate", Qt::DirectConnection,
            Q_ARG(Tavrin::Base::GUID, QStringLiteral("t")),
            Q_ARG(QSharedPointer<Tavrin::Templates::CCatalogTemplate>, tpl)));
}

// Finds the first element, in list order, whose bound column matches exactly, capitals included. A
// type below 0 accepts any kind. The result is null when nothing matches and also when the match
// is no text, such as a picture.
CVideoOverlayText *TestOsdBuilder::textBound(const QString &column, int type) const
{
    // The list is walked with the manager's mutex held; the locker releases it on each way out.
    QMutexLocker locker(m_manager->mutex());
    for (CVideoOverlayElement *element : *m_manager->getElementList()) {
        const ElementParam record = element->getParamObject();
        if (record.value(QStringLiteral("columnBound")).toString() == column
            && (type < 0 || record.value(QStringLiteral("type")).toInt() == type))
            return qobject_cast<CVideoOverlayText *>(element);
    }
    return nullptr;
}

// Duplicates stay in the list because it isn't a set, so comparing it also shows a column that was
// built twice. Sorting makes the result independent of the order of the elements.
QStringList TestOsdBuilder::inspectionKeys() const
{
    QStringList keys;
    QMutexLocker locker(m_manager->mutex());
    for (CVideoOverlayElement *element : *m_manager->getElementList()) {
        const ElementParam record = element->getParamObject();
        const int type = record.value(QStringLiteral("type")).toInt();
        if (type == CVideoOverlayElement::InspText || type == CVideoOverlayElement::InspStaticText)
            keys << COsdBuilder::generateOsdColumnsKey(record.value("TDIR_Key").toString(),
                                                       record.value("columnBound").toString(),
                                                       type);
    }
    keys.sort();
    return keys;
}

void TestOsdBuilder::fixtureProfileLoads_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value"); // pushed into a system text first
    // The first row has no bound column and is looked up by position. QString() as value is null
    // and means that nothing is pushed.
    QTest::newRow("static text") << "" << 0 << "Kanal 7" << QString();
    QTest::newRow("project text without project") << "PRJ_Key" << 0 << "Project" << QString();
    // PRJ_ is matched with its capitals, so prj_Key counts as no project column and the record's
    // own TEXT is shown.
    QTest::newRow("lower-case prefix is a plain text")
            << "prj_Key" << 0 << "lower case" << QString();
    // The width of 8 covers number and suffix together: 12.5 m has 6 characters and gets 2 blanks
    // in front, after the caption with its colon and blank.
    QTest::newRow("caption, unit provider, width")
            << "TOTAL_DISTANCE_COUNTER" << 1 << "Distance:   12.5 m"
            << "12.5";
    // No unit: the provider's empty suffix still gets its blank.
    QTest::newRow("caption hidden") << "SPEED" << 1 << "3 "
                                    << "3";
    // No template is set yet, so the column name is used as the caption; templateSwaps() sees it
    // change to Inspection.
    QTest::newRow("inspection text caption from its column")
            << "INS_Key" << 3 << "INS_Key: " << QString();
}

void TestOsdBuilder::fixtureProfileLoads()
{
    QFETCH(QString, column);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, value);
    CVideoOverlayText *element = textBound(column, type);
    if (column.isEmpty()) {
        QMutexLocker locker(m_manager->mutex());
        // With no column to search for, the element is taken by its place: the first record of the
        // profile becomes element 0.
        element = qobject_cast<CVideoOverlayText *>(m_manager->getElement(0));
    }
    QVERIFY(element);
    if (!value.isNull()) {
        QVERIFY(!m_systemFactory.sources.isEmpty());
        for (const QPointer<COsdValueDatasource> &source : m_systemFactory.sources) {
            // The list also holds the source of the other system text and null entries from
            // earlier loads, so the parent decides which one gets the value.
            if (source && source->parent() == element)
                source->update(value);
        }
    }
    QCOMPARE(element->text(), text);
}

void TestOsdBuilder::loadAnnouncedOnce()
{
    QSignalSpy loaded(COsdBuilder::instance(), &COsdBuilder::profileLoaded);
    QSignalSpy forwarded(m_profiles, &VideoOverlayProfilesModel::profileLoaded);
    QSignalSpy reset(m_manager->getElementListModel(), &QAbstractItemModel::modelReset);
    LogCapture log;
    // What a listener of the signal finds: the list model already reset, the info line not yet
    // written.
    int resetsSeen = -1;
    int infoLinesSeen = -1;
    // The lambda takes its counts during the signal, which is the one moment that shows the order
    // of model reset, signal and log line. Counts taken after the load would be 1 in any order.
    const QMetaObject::Connection seen =
            connect(COsdBuilder::instance(), &COsdBuilder::profileLoaded, this, [&]() {
                resetsSeen = reset.count();
                infoLinesSeen =
                        log.linesContaining(QStringLiteral("OSD profile loaded: 'Standard'"))
                                .size();
            });
    m_profiles->revertCurrentProfile();
    // The lambda refers to local variables and must not be called after this function ends.
    disconnect(seen);
    QCOMPARE(resetsSeen, 1);
    QCOMPARE(infoLinesSeen, 0);
    QCOMPARE(log.linesContaining(QStringLiteral("OSD profile loaded: 'Standard'")).size(), 1);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(forwarded.count(), 1);
    // A single reset is expected for the whole load, not one per element.
    QCOMPARE(reset.count(), 1);
    // A load isn't an edit: right after it nothing is pending and the profile counts as unchanged.
    QVERIFY(m_manager->getPropertiesWithChanges().isEmpty());
    QVERIFY(!m_profiles->isCurrentProfileChanged());
    // 11 records, the general settings make no element.
    QCOMPARE(m_manager->elementsCount(), 11);
    QCOMPARE(m_manager->getGlobalTransparency(), 25);
    QCOMPARE(m_manager->getFavoritesModel()->stringList(), QStringList{QStringLiteral("one")});
    QCOMPARE(m_manager->getFavoritesModel()->getMaxLineNumber(), 2);
    // Every record of the profile got its element's id.
    for (const ElementParam &record : m_profiles->currentProfile()->elements()) {
        if (!record.value(QStringLiteral("general")).toBool())
            QVERIFY(record.value(QStringLiteral("id")).toInt() > 0);
    }
}

void TestOsdBuilder::recordsWithoutGeneralOrType()
{
    // Makes sure that there is something to reset, or the 0 expected below would prove nothing.
    QCOMPARE(m_manager->getGlobalTransparency(), 25);
    const auto freeText = [](const char *favourite, int lines) {
        ElementParam record;
        record.insert(QStringLiteral("type"), int(CVideoOverlayElement::FreeText));
        record.insert(QStringLiteral("favorites"), QStringList{QLatin1String(favourite)});
        record.insert(QStringLiteral("maxLineNumber"), lines);
        return record;
    };
    ElementParam untyped;
    untyped.insert(QStringLiteral("text"), QStringLiteral("no kind"));
    QList<ElementParam> records{freeText("first", 1), untyped, freeText("second", 3)};
    // The 11 elements of the fixture have to go first, so that the count of 3 below covers the new
    // records alone.
    m_manager->removeElements();
    COsdBuilder::instance()->createElements(*m_manager, records);
    // No general record: the defaults, not what the profile before set.
    QCOMPARE(m_manager->getGlobalTransparency(), 0);
    QCOMPARE(m_manager->elementsCount(), 3);
    // The later free text wins: its favourites, line limit and place in the list model.
    QCOMPARE(m_manager->getFavoritesModel()->stringList(), QStringList{QStringLiteral("second")});
    QCOMPARE(m_manager->getFavoritesModel()->getMaxLineNumber(), 3);
    CVideoOverlayText *shownFree = m_manager->getElementListModel()->getFreeText();
    QVERIFY(shownFree);
    QCOMPARE(shownFree->getParamObject().value(QStringLiteral("favorites")).toStringList(),
             QStringList{QStringLiteral("second")});
    // A record without a kind is a static text showing its text.
    CVideoOverlayText *plain = nullptr;
    {
        QMutexLocker locker(m_manager->mutex());
        for (CVideoOverlayElement *element : *m_manager->getElementList()) {
            if (element->type() == CVideoOverlayElement::StaticText)
                plain = qobject_cast<CVideoOverlayText *>(element);
        }
    }
    QVERIFY(plain);
    QCOMPARE(plain->text(), QStringLiteral("no kind"));
}

void TestOsdBuilder::pictureStoredAndReferred()
{
    const QString stored =
            QDir(COsdImageDatasource::imagesDirectory()).absoluteFilePath("company.png");
    QVERIFY(QFile::exists(stored));
    CVideoOverlayImage *image = nullptr;
    {
        QMutexLocker locker(m_manager->mutex());
        for (CVideoOverlayElement *element : *m_manager->getElementList()) {
            if (auto *candidate = qobject_cast<CVideoOverlayImage *>(element))
                image = candidate;
        }
    }
    QVERIFY(image);
    QCOMPARE(image->imageSrc(), stored);
    // Saved, the profile refers to the copy.
    m_profiles->saveCurrentProfile();
    // Reading the file again into a second Profile shows what was written, not what the model
    // still has in memory.
    Profile reread;
    QVERIFY(reread.load(m_profiles->currentProfile()->path()));
    bool found = false;
    for (const ElementParam &record : reread.elements())
        found = found || record.value(QStringLiteral("imagePath")).toString() == stored;
    QVERIFY(found);
}

void TestOsdBuilder::projectStaticTextFollowsProject()
{
    CVideoOverlayText *project = textBound(QStringLiteral("PRJ_Key"), 0);
    QVERIFY(project);
    QCOMPARE(project->text(), QStringLiteral("Project"));
    // A project without the value keeps the caption; the value itself is shown by the
    // database tests on a real project.
    const auto object = Tavrin::Database::CDomainObjectFactory::createObject(
            Tavrin::Database::ObjectTypeProject, QStringLiteral("p"), {}, m_provider, m_processor,
            {});
    // Only the signal is sent; the object comes from NullDataProvider, so PRJ_Key has no value and
    // the text falls back to its caption.
    emit AppState::instance()->activeProjectChanged(object);
    QCOMPARE(project->text(), QStringLiteral("Project"));
}

void TestOsdBuilder::withoutFactories()
{
    COsdBuilder *builder = COsdBuilder::instance();
    builder->unregisterFactory(&m_systemFactory);
    builder->unregisterFactory(&m_imageFactory);
    builder->unregisterFactory(m_domainFactory.get());
    builder->registerFactory(nullptr);
    LogCapture log;
    m_profiles->revertCurrentProfile();
    builder->unregisterFactory(nullptr);
    // Picture, 4 inspection texts and 2 system texts: still made, without a source.
    QCOMPARE(m_manager->elementsCount(), 11);
    const QStringList errors =
            log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary"))
                    .filter(QStringLiteral("OSD builder cannot find datasource"));
    // The other 4 of the 11 elements, three static texts and the free text, need no factory and so
    // log no such error.
    QCOMPARE(errors.size(), 7);
    QCOMPARE(errors.filter(QStringLiteral("for '3'")).size(), 2);
    QCOMPARE(errors.filter(QStringLiteral("for '2'")).size(), 1);
}

void TestOsdBuilder::emptyFactoryLetsTheNextTry()
{
    EmptyFactory empty;
    COsdBuilder *builder = COsdBuilder::instance();
    builder->unregisterFactory(&m_systemFactory);
    builder->unregisterFactory(&m_imageFactory);
    builder->unregisterFactory(m_domainFactory.get());
    // Registered first, the empty factory is asked before the real ones, which are taken out above
    // and added again to get behind it.
    builder->registerFactory(&empty)
            ->registerFactory(&m_systemFactory)
            ->registerFactory(&m_imageFactory)
            ->registerFactory(m_domainFactory.get());
    LogCapture log;
    m_profiles->revertCurrentProfile();
    // The factory is a local object and has to be out of the builder before it goes; cleanup()
    // doesn't know it.
    builder->unregisterFactory(&empty);
    // One question for each record that needs a source: a picture, two system texts and four
    // inspection texts.
    QCOMPARE(empty.asked, 7);
    QVERIFY(log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary"))
                    .filter(QStringLiteral("OSD builder cannot find datasource"))
                    .isEmpty());
    QCOMPARE(textBound(QStringLiteral("INS_Key"), 3)->text(), QStringLiteral("INS_Key: "));
}

void TestOsdBuilder::inspectionStaticTextsHidden()
{
    // The element is looked up anew on each call, so the check holds even if a project change
    // rebuilds the elements.
    const auto hidden = [this]() {
        return textBound(QStringLiteral("INS_Key"), CVideoOverlayElement::InspStaticText)
                ->temporaryHide();
    };
    QVERIFY(hidden());
    QVERIFY(!textBound(QStringLiteral("INS_Key"), CVideoOverlayElement::InspText)->temporaryHide());
    const auto project = Tavrin::Database::CDomainObjectFactory::createObject(
            Tavrin::Database::ObjectTypeProject, QStringLiteral("p"), {}, m_provider, m_processor,
            {});
    AppState::instance()->setActiveProject(project);
    emit AppState::instance()->activeProjectChanged(project);
    QVERIFY(!hidden());
    AppState::instance()->setActiveProject({});
    emit AppState::instance()->activeProjectChanged({});
    QVERIFY(hidden());
}

void TestOsdBuilder::templateColumnKeys()
{
    LogCapture log;
    const QSet<QString> keys = COsdBuilder::instance()->getAllOsdColumnsForTemplate(*templateA());
    // A QSet has no fixed order, hence the sorting. Each of the 4 columns gives two keys, one
    // ending in 3 for the inspection text and one in 6 for its static caption.
    QStringList sorted = keys.values();
    sorted.sort();
    QCOMPARE(sorted, QStringList({"NODOBS.OBS_Depth.3", "NODOBS.OBS_Depth.6", "SECINSP.INS_Key.3",
                                  "SECINSP.INS_Key.6", "SECINSP.INS_Operator_REF.3",
                                  "SECINSP.INS_Operator_REF.6", "SECINSP.INS_Weather.3",
                                  "SECINSP.INS_Weather.6"}));
    const QStringList debug = log.texts("[Log][debug  ]", QStringLiteral("VideoOverlayLibrary"));
    // INS_Other_REF is the one refused; INS_Operator_REF has the same suffix and is let through.
    QCOMPARE(debug.filter(QStringLiteral("Not allowed _REF suffix for column name!")).size(), 1);
    QCOMPARE(debug.filter(QStringLiteral("Not allowed table name <SECOBS> or <OBS_Depth> column's "
                                         "prefix!"))
                     .size(),
             1);
    // A hidden column is passed over without a log line, unlike the two refused above.
    QVERIFY(debug.filter(QStringLiteral("INS_Hidden")).isEmpty());
    QCOMPARE(COsdBuilder::generateOsdColumnsKey("NODOBS", "OBS_Depth", 3),
             QStringLiteral("NODOBS.OBS_Depth.3"));
}

void TestOsdBuilder::templateSwaps()
{
    Profile *profile = m_profiles->currentProfile();
    // Counts below are relative to this number: template A adds depth and operator as two records
    // each, so + 4; template B keeps the two INS_Key records and drops the two of weather, so - 2.
    const int records = profile->elements().size();
    LogCapture log;
    setTemplate(templateA());
    QCOMPARE(inspectionKeys(),
             QStringList({"NODOBS.OBS_Depth.3", "NODOBS.OBS_Depth.6", "SECINSP.INS_Key.3",
                          "SECINSP.INS_Key.6", "SECINSP.INS_Operator_REF.3",
                          "SECINSP.INS_Operator_REF.6", "SECINSP.INS_Weather.3",
                          "SECINSP.INS_Weather.6"}));
    QCOMPARE(profile->elements().size(), records + 4);
    // Adding and removing records for a template isn't an edit by the operator and must not count
    // as an unsaved change.
    QVERIFY(m_manager->getPropertiesWithChanges().isEmpty());
    // New records at the head, switched off, in the default place.
    const ElementParam head = profile->elements().first();
    QVERIFY(head.value("TDIR_Key").toString() == "NODOBS"
            || head.value("TDIR_Key").toString() == "SECINSP");
    QCOMPARE(head.value("enabled").toBool(), false);
    QCOMPARE(log.linesContaining(QStringLiteral("missing in profile xml will be added.")).size(),
             4);
    // The caption now comes from the template.
    QCOMPARE(textBound(QStringLiteral("INS_Key"), 3)->caption(), QStringLiteral("Inspection"));

    setTemplate(templateB());
    QCOMPARE(inspectionKeys(), QStringList({"SECINSP.INS_Key.3", "SECINSP.INS_Key.6"}));
    QCOMPARE(profile->elements().size(), records - 2);
    QVERIFY(m_manager->getPropertiesWithChanges().isEmpty());

    // Every column comes back from the cache; weather as the profile had it: row 7, red.
    const int added = log.linesContaining(QStringLiteral("missing in profile xml")).size();
    setTemplate(templateA());
    CVideoOverlayText *weather = textBound(QStringLiteral("INS_Weather"), 3);
    QVERIFY(weather);
    QCOMPARE(weather->row(), 7);
    QCOMPARE(weather->column(), 9);
    QCOMPARE(weather->backgroundColor().rgb(), QColor(Qt::red).rgb());
    QCOMPARE(log.linesContaining(QStringLiteral("missing in profile xml")).size(), added);
    QVERIFY(log.linesContaining(QStringLiteral("insp. text SECINSP.INS_Weather")).isEmpty());
    QCOMPARE(profile->elements().size(), records + 4);
}

void TestOsdBuilder::cacheClearedByReload()
{
    LogCapture log;
    setTemplate(templateB());
    CVideoOverlayText *weather = textBound(QStringLiteral("INS_Weather"), 3);
    QVERIFY(!weather);
    // Loaded again, the profile holds no weather; the column returns with the defaults.
    m_profiles->revertCurrentProfile();
    setTemplate(templateA());
    weather = textBound(QStringLiteral("INS_Weather"), 3);
    QVERIFY(weather);
    // Row 11 and column 0 are the defaults; 7 and 9 would mean that the cached record survived the
    // reload.
    QCOMPARE(weather->row(), 11);
    QCOMPARE(weather->column(), 0);
    QCOMPARE(log.linesContaining(QStringLiteral("insp. text SECINSP.INS_Weather.3 missing")).size(),
             1);
}

void TestOsdBuilder::duplicateColumnRemovedOneByOne()
{
    Profile *profile = m_profiles->currentProfile();
    // The profile's records and the manager's elements are separate lists that have to shrink in
    // step, so both are read, with the rows telling the duplicates apart.
    const auto weatherRecords = [profile]() {
        QList<int> rows;
        for (const ElementParam &record : profile->elements()) {
            if (record.value("columnBound").toString() == QLatin1String("INS_Weather")
                && record.value("type").toInt() == CVideoOverlayElement::InspText)
                rows << record.value("row").toInt();
        }
        return rows;
    };
    const auto weatherElements = [this]() {
        QList<int> rows;
        QMutexLocker locker(m_manager->mutex());
        for (CVideoOverlayElement *element : *m_manager->getElementList()) {
            const ElementParam record = element->getParamObject();
            if (record.value("columnBound").toString() == QLatin1String("INS_Weather")
                && record.value("type").toInt() == CVideoOverlayElement::InspText)
                rows << element->row();
        }
        return rows;
    };
    // A second record of the weather column, later in the list, in another row.
    ElementParam twin;
    for (const ElementParam &record : profile->elements()) {
        if (record.value("columnBound").toString() == QLatin1String("INS_Weather")
            && record.value("type").toInt() == CVideoOverlayElement::InspText)
            twin = record;
    }
    twin.insert(QStringLiteral("row"), 8);
    profile->elements().append(twin);
    // Loading the changed profile object directly builds elements from its records in memory; the
    // file still has one weather text.
    COsdBuilder::instance()->load(profile);
    QCOMPARE(weatherRecords(), QList<int>({7, 8}));
    QCOMPARE(weatherElements(), QList<int>({7, 8}));

    // One element and the first record per run.
    setTemplate(templateB());
    // Row 7 went, record and element alike; row 8 remains although template B has no weather.
    QCOMPARE(weatherRecords(), QList<int>{8});
    QCOMPARE(weatherElements(), QList<int>{8});
    // What is left stale goes in the next run.
    setTemplate(templateB());
    QCOMPARE(weatherRecords(), QList<int>());
    QCOMPARE(weatherElements(), QList<int>());
}

void TestOsdBuilder::laterDuplicateRemembered()
{
    Profile *profile = m_profiles->currentProfile();
    const auto isWeather = [](const ElementParam &record) {
        return record.value("columnBound").toString() == QLatin1String("INS_Weather")
               && record.value("type").toInt() == CVideoOverlayElement::InspText;
    };
    ElementParam twin;
    for (const ElementParam &record : profile->elements()) {
        if (isWeather(record))
            twin = record;
    }
    twin.insert(QStringLiteral("row"), 8);
    profile->elements().append(twin);
    COsdBuilder::instance()->load(profile);
    // Template B takes out the record with row 7, as in duplicateColumnRemovedOneByOne(). The
    // column must nevertheless return with row 8, so what is remembered can't simply be the record
    // that was removed.
    setTemplate(templateB());
    // The operator deletes the weather text left over; its record goes with it.
    CVideoOverlayText *left = textBound(QStringLiteral("INS_Weather"), 3);
    QVERIFY(left);
    QVERIFY(m_manager->deleteElementFromModel(left));
    QList<ElementParam> &records = profile->elements();
    // The index steps back after a removal so that the record moving into the gap is looked at
    // too.
    for (int i = 0; i < records.size(); ++i) {
        if (isWeather(records.at(i)))
            records.removeAt(i--);
    }
    // The column returns with the later of the two records.
    setTemplate(templateA());
    CVideoOverlayText *weather = textBound(QStringLiteral("INS_Weather"), 3);
    QVERIFY(weather);
    // Row 7 would be the removed record, row 11 the default; 8 shows that the later one was kept.
    QCOMPARE(weather->row(), 8);
    int rows = 0;
    for (const ElementParam &record : profile->elements()) {
        if (isWeather(record)) {
            QCOMPARE(record.value("row").toInt(), 8);
            ++rows;
        }
    }
    QCOMPARE(rows, 1);
}

void TestOsdBuilder::removedColumnsPerProfile()
{
    Profile first;
    first.setPath(QStringLiteral("/osd/a.xml"));
    first.setName(QStringLiteral("a"));
    Profile renamed;
    renamed.setPath(QStringLiteral("/osd/a.xml"));
    renamed.setName(QStringLiteral("b"));
    // The key joins path and name, so the same file under another name is a different profile to
    // the cache.
    QCOMPARE(RemovedTemplateParamsCache::profileKey(&first), QStringLiteral("/osd/a.xml|a"));
    QVERIFY(RemovedTemplateParamsCache::profileKey(nullptr).isNull());
    ElementParam kept;
    kept.insert(QStringLiteral("row"), 3);
    ElementParam newer;
    newer.insert(QStringLiteral("row"), 4);
    RemovedTemplateParamsCache cache;
    cache.store(&first, QStringLiteral("SECINSP.INS_Key.3"), kept);
    // A second store under the same key replaces the first, so take() hands out row 4 and not 3.
    cache.store(&first, QStringLiteral("SECINSP.INS_Key.3"), newer);
    cache.store(&renamed, QStringLiteral("SECINSP.INS_Key.3"), kept);
    // Clearing one profile keeps the other's records.
    cache.clear(&renamed);
    ElementParam out;
    // The 99 marks the output record: a take() that finds nothing has to leave it alone.
    out.insert(QStringLiteral("row"), 99);
    QVERIFY(!cache.take(&renamed, QStringLiteral("SECINSP.INS_Key.3"), out));
    QCOMPARE(out.value(QStringLiteral("row")).toInt(), 99);
    QVERIFY(cache.take(&first, QStringLiteral("SECINSP.INS_Key.3"), out));
    QCOMPARE(out.value(QStringLiteral("row")).toInt(), 4);
    // Taken once: gone.
    QVERIFY(!cache.take(&first, QStringLiteral("SECINSP.INS_Key.3"), out));
}

void TestOsdBuilder::pendingChangesSurviveATemplate()
{
    // The fixture has this text in row 5, so 15 is an unsaved edit that the template load must
    // carry over.
    textBound(QStringLiteral("INS_Key"), 3)->setRow(15);
    setTemplate(templateA());
    const QList<ElementParam> pending = m_manager->getPropertiesWithChanges();
    // One entry means the moved text alone; the four records that template A adds don't count as
    // changes.
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first().value(QStringLiteral("row")).toInt(), 15);
}

// The operator adds a favourite, a template load syncs the inspection texts, then the settings
// screen is left: the leave question must still see the edit, or it is never saved.
void TestOsdBuilder::editedFavouritesSurviveATemplate()
{
    m_manager->getFavoritesModel()->push_front(QStringLiteral("two"));
    setTemplate(templateA());
    const QList<ElementParam> pending = m_manager->getPropertiesWithChanges();
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first().value(QStringLiteral("favorites")).toStringList(),
             QStringList({QStringLiteral("two"), QStringLiteral("one")}));
    QVERIFY(m_profiles->isCurrentProfileChanged());
}

void TestOsdBuilder::defaultProfilePath()
{
    // The profiles model stored Standard when it became current.
    const QString path = COsdBuilder::instance()->getDefaultProfilePath();
    QCOMPARE(QFileInfo(path).completeBaseName(), QStringLiteral("Standard"));
    // With the settings file gone the path can't be read, which shows that it comes from disk at
    // this call and isn't held in the builder.
    QVERIFY(QFile::remove(CApplicationDirectories::settingsDirectory() + "OsdSettings.xml"));
    LogCapture log;
    QVERIFY(COsdBuilder::instance()->getDefaultProfilePath().isNull());
    QCOMPARE(log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary"))
                     .filter(QStringLiteral("Cannot read OSD default profile path form "
                                            "OsdSettings.xml"))
                     .size(),
             1);
}

QTEST_MAIN(TestOsdBuilder)
#include "tst_builder.moc"
