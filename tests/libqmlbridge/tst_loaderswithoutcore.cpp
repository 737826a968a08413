/*
 * Makes each QML template loader while no core application exists and follows it from its
 * constructor's log line to its error status. The log capture has to be in place before the
 * loader, because the message checked comes from the constructor.
 */
#include "libapplogic/coreapplication.h"
#include "libqmlbridge/cmvcatalogandtemplateloader.h"
#include "libqmlbridge/cmvtemplateloader.h"
#include "testsupport/logcapture.h"

#include <QtTest>

using Tavrin::CATManagement::CCatalogAndTemplateLoader;
using Tavrin::CATManagement::CTemplateLoader;
using Tavrin::QmlWrapper::CMVCatalogAndTemplateLoader;
using Tavrin::QmlWrapper::CMVTemplateLoader;

// QML may make a loader before the core application exists: it says so and loads nothing.
// Before, it dereferenced the missing core and crashed.
class TestLoadersWithoutCore : public QObject
{
    Q_OBJECT

private slots:
    void templateLoaderEndsInError();
    void catalogAndTemplateLoaderEndsInError();
};

void TestLoadersWithoutCore::templateLoaderEndsInError()
{
    // Both tests rest on this: with a core present, the message and the error status would not be
    // due.
    QVERIFY(!Tavrin::AppLogic::CoreApplication::instance());
    LogCapture log;
    CMVTemplateLoader loader;
    QCOMPARE(log.linesContaining("TemplateLoader made without the core application").size(), 1);
    loader.setTemplateId("T-S");
    // Polls with the event loop running, so the status may come at once or later.
    QTRY_COMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusError);
    QVERIFY(!loader.catalogTemplate());
}

void TestLoadersWithoutCore::catalogAndTemplateLoaderEndsInError()
{
    LogCapture log;
    CMVCatalogAndTemplateLoader loader;
    QCOMPARE(log.linesContaining("CatalogAndTemplateLoader made without the core application")
                     .size(),
             1);
    loader.setTemplateId("T-S");
    QTRY_COMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusError);
    QVERIFY(!loader.ready());
}

QTEST_GUILESS_MAIN(TestLoadersWithoutCore)
#include "tst_loaderswithoutcore.moc"
