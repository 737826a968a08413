#include "libapplogic/coreapplication.h"

#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatebuilder.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/newtemplatexmlreader.h"

#include <QtTest>

#include <memory>

using Tavrin::AppLogic::CoreApplication;
using namespace Tavrin::Templates;

namespace {

QVariant nodeTypeDefault()
{
    NewTemplateXMLReader reader;
    CTemplateRawData raw;
    if (!reader.readFile(
                QStringLiteral(CORVANE_SOURCE_DIR "/tests/libtemplates/data/sample_new.xml"), raw))
        return QStringLiteral("unreadable");
    const std::unique_ptr<CCatalogTemplate> tpl(CTemplateBuilder().buildTemplate(raw, true));
    if (!tpl)
        return QStringLiteral("not built");
    return tpl->programViewByKey(QStringLiteral("grid_so"))
            ->column(QStringLiteral("OBJ_Type"))
            ->defaultValue();
}

class Application : public CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    void resetCompanyHeaderTextAndLogo() override { }
};

} // namespace

// The core application object sets up the project database library for the whole process.
class TestCoreApplication : public QObject
{
    Q_OBJECT

private slots:
    // First: nothing before it has registered the report types.
    void reportTypesCrossThreadsFromTheStart();
    void databaseLibraryLivesWithTheCore();
};

void TestCoreApplication::databaseLibraryLivesWithTheCore()
{
    // Without the core nothing knows the tables, so the built-in default cannot apply.
    QVERIFY(!Tavrin::Database::CDatabaseLibrary::isInitialized());
    QVERIFY(nodeTypeDefault().isNull());
    {
        int argc = 1;
        char name[] = "tst_coreapplication";
        char *argv[] = {name, nullptr};
        Application app(argc, argv);
        QVERIFY(Tavrin::Database::CDatabaseLibrary::dbAccessManager());
        QCOMPARE(nodeTypeDefault(), QVariant(QStringLiteral("NOD")));
    }
    QVERIFY(!Tavrin::Database::CDatabaseLibrary::isInitialized());
    QVERIFY(!Tavrin::Database::CDatabaseLibrary::dbAccessManager());
}

// A report set-up and a generator's error are handed between threads before any generator
// exists: the core registers them when it is made.
void TestCoreApplication::reportTypesCrossThreadsFromTheStart()
{
    QCOMPARE(QMetaType::type("const CReportSetup*"), int(QMetaType::UnknownType));
    int argc = 1;
    char name[] = "tst_coreapplication";
    char *argv[] = {name, nullptr};
    Application app(argc, argv);
    QVERIFY(QMetaType::type("const CReportSetup*") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("CReportGenerator::Error") != QMetaType::UnknownType);
}

QTEST_APPLESS_MAIN(TestCoreApplication)
#include "tst_coreapplication.moc"
