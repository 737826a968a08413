/*
 * Checks in which order the program's overlay factories are asked for an element's data source.
 * One test looks at the list that createOverlayFactories returns; the other registers that list
 * with a builder, adds a recording factory behind it and loads a small profile written to a
 * temporary settings folder. Choosing the profile starts the load, so the folder, the file, the
 * factories and the connection must be in place before that. What reaches the recorder shows which
 * elements the factories ahead of it left unserved.
 */
#include "cosdapidatasourcefactory.h"
#include "cosdscreensnipdatasourcefactory.h"
#include "osdfactories.h"

#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/cosdbuilder.h"
#include "libvideooverlay/cosddomaindatasourcefactory.h"
#include "libvideooverlay/cosdimagedatasourcefactory.h"
#include "libvideooverlay/cosdscreensnipdatasource.h"
#include "libvideooverlay/cosdvaluedatasource.h"
#include "libvideooverlay/dictcaptionresolver.h"
#include "libvideooverlay/fakeoverlaybackends.h"
#include "libvideooverlay/templatecaptionresolver.h"
#include "libvideooverlay/videooverlayprofilesmodel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Tavrin::VideoOverlay;

namespace {

// Asked last: records what none of the program's factories served.
class LastFactory : public CAbstractOsdDatasourceFactory
{
public:
    LastFactory() : CAbstractOsdDatasourceFactory(nullptr) { }
    bool accept(ElementParam &param) override
    {
        // The fixture's texts have a bound column and its image a caption, so the joined string
        // names either kind: an image passed on by the snip factory would show up as PAN AND TILT.
        asked << param.value(QStringLiteral("columnBound")).toString()
                         + param.value(QStringLiteral("caption")).toString();
        return false;
    }
    COsdElementDatasource *buildDatasource(CVideoOverlayElement *, ElementParam &,
                                           const QSharedPointer<TemplateCaptionResolver> &) override
    {
        return nullptr;
    }
    QStringList asked;
};

// The two texts are bound to names that differ just in letter case, and that alone separates the
// served one from the unserved one.
const char fixtureProfile[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<PROFILE readonly="false" name="">
    <SYSTEMTEXT><COL>30</COL><ROW>0</ROW><SOURCE>API</SOURCE><UNIT>m</UNIT>
        <COL_Bound_Column>TOTAL_DISTANCE_COUNTER</COL_Bound_Column></SYSTEMTEXT>
    <SYSTEMTEXT><COL>30</COL><ROW>1</ROW><SOURCE>API</SOURCE>
        <COL_Bound_Column>Total_Distance_Counter</COL_Bound_Column></SYSTEMTEXT>
    <IMAGE><COL>40</COL><ROW>20</ROW><SCREENSNIP>true</SCREENSNIP>
        <CAPTION>PAN AND TILT</CAPTION></IMAGE>
</PROFILE>
)";

} // namespace

class TestOsdFactoryOrder : public QObject
{
    Q_OBJECT

private slots:
    void programFactoriesFirstAndLast();
    void builderAsksInThatOrder();

private:
    // As members, the pool and the registry outlive the template manager that the test builds on
    // them.
    QThreadPool m_pool;
    Tavrin::CATManagement::CCatalogTemplateRegistry m_registry;
};

void TestOsdFactoryOrder::programFactoriesFirstAndLast()
{
    const auto factories = createOverlayFactories(nullptr, nullptr);
    // A wrong size ends the test here, before an index below could run past the end.
    QCOMPARE(factories.size(), size_t(4));
    QVERIFY(dynamic_cast<COsdApiDatasourceFactory *>(factories[0].get()));
    QVERIFY(dynamic_cast<COsdImageDatasourceFactory *>(factories[1].get()));
    QVERIFY(dynamic_cast<COsdDomainDatasourceFactory *>(factories[2].get()));
    QVERIFY(dynamic_cast<COsdScreenSnipDataSourceFactory *>(factories[3].get()));
}

void TestOsdFactoryOrder::builderAsksInThatOrder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CApplicationDirectories::setUserDir(dir.filePath(QStringLiteral("settings")));
    const QString profilePath =
            CApplicationDirectories::settingsDirectory() + QStringLiteral("osd/Order.xml");
    QVERIFY(QDir().mkpath(QFileInfo(profilePath).path()));
    QFile file(profilePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The array's size counts the terminating zero, which must not end up in the XML.
    QVERIFY(file.write(fixtureProfile) == qint64(sizeof(fixtureProfile) - 1));
    file.close();

    Tavrin::CATManagement::CTemplateManager templates(m_pool, m_registry, QDir::tempPath());
    FakeOverlayRig rig;
    auto *profiles = new VideoOverlayProfilesModel(rig.manager.get());
    rig.manager->setProfilesModel(profiles);
    COsdBuilder *builder = COsdBuilder::initialize(templates, *rig.manager);
    auto factories = createOverlayFactories(
            QSharedPointer<TemplateCaptionResolver>(new DictCaptionResolver(templates)),
            QSharedPointer<TemplateCaptionResolver>::create(templates));
    LastFactory last;
    for (const auto &factory : factories)
        builder->registerFactory(factory.get());
    builder->registerFactory(&last);
    // Must come before setProfileByName, whose change signal starts the load; the elements are
    // inspected right afterwards, with no event loop run in between.
    connect(profiles, &VideoOverlayProfilesModel::currentProfileChanged, builder,
            &COsdBuilder::load);
    profiles->setProfileByName(QStringLiteral("Order"));
    QVERIFY(profiles->currentProfile());

    int values = 0;
    int snips = 0;
    {
        QMutexLocker locker(rig.manager->mutex());
        for (CVideoOverlayElement *element : *rig.manager->getElementList()) {
            const QString bound = element->getParamObject().value("columnBound").toString();
            const auto valueSources = element->findChildren<COsdValueDatasource *>();
            const auto snipSources = element->findChildren<COsdScreenSnipDatasource *>();
            if (bound == QLatin1String("TOTAL_DISTANCE_COUNTER"))
                QCOMPARE(valueSources.size(), 1);
            else
                QVERIFY(valueSources.isEmpty());
            // The sums catch what the loop cannot: with an empty element list none of its checks
            // would run, but values would stay 0 instead of 1.
            values += valueSources.size();
            snips += snipSources.size();
        }
    }
    QCOMPARE(values, 1);
    QCOMPARE(snips, 1);
    // Only the name the value factory does not know went on to the factory after it.
    QCOMPARE(last.asked, QStringList{QStringLiteral("Total_Distance_Counter")});

    // The builder was given bare pointers to objects that live in this function, so they are taken
    // back before the locals are destroyed.
    for (const auto &factory : factories)
        builder->unregisterFactory(factory.get());
    builder->unregisterFactory(&last);
}

QTEST_MAIN(TestOsdFactoryOrder)
#include "tst_osdfactoryorder.moc"
