#pragma once

#include "libapplogic/coreapplication.h"
#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libqmlbridge/testapplication.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

// The QML bridge as the program sets it up before its screens load: the core application's
// folders in a temporary home and its init, every type of the bridge, and the context object
// "merivane" with the real settings store and translator. Needs the core application
// (CORVANE_BRIDGE_QUICK_TEST_MAIN); GUI thread only.
class BridgeContext
{
public:
    // From the set-up's applicationAvailable, before any QML is loaded.
    void initialize()
    {
        if (!m_home.isValid())
            qFatal("no temporary home for the QML bridge");
        CApplicationDirectories::setUserDir(m_home.path());
        CApplicationDirectories::setProjectDir(m_home.path());
        Tavrin::AppLogic::CoreApplication::instance()->init();
        Tavrin::QmlWrapper::QmlWrapperLibrary::initialize();
    }

    // "merivane" and the image providers on the engine of the tests.
    void setupEngine(QQmlEngine *engine)
    {
        Tavrin::QmlWrapper::QmlWrapperLibrary::setupQmlEngine(*engine);
    }

    // From the set-up's cleanupTestCase: the context object saves the application state and goes.
    void finalize() { Tavrin::QmlWrapper::QmlWrapperLibrary::finalize(); }

    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
};

// The main of a Qt Quick test whose set-up holds a BridgeContext: the core application is the
// test's application object, as the program's application object is.
#define CORVANE_BRIDGE_QUICK_TEST_MAIN(name, QuickTestSetupClass) \
    int main(int argc, char **argv) \
    { \
        TestApplication application(argc, argv); \
        QuickTestSetupClass setup; \
        return quick_test_main_with_setup(argc, argv, #name, QUICK_TEST_SOURCE_DIR, &setup); \
    }
