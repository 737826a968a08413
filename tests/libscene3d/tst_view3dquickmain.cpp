// The 3D window's QML that needs no scene, over the program's QML and design, the real
// format helper and the locale in force, offscreen with the software scene graph.
#include "libsharedbase/locale/globallocaledata.h"
#include "libuitools/cformathelper.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

// Lets the tests switch between metric and imperial units.
class UnitSwitch : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setFeet(bool feet)
    {
        Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(
                feet ? QLocale(QLocale::English, QLocale::UnitedStates)
                     : QLocale(QLocale::German, QLocale::Germany));
    }
};

class QuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        m_units.setFeet(false);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("formatHelper"), &m_format);
        engine->rootContext()->setContextProperty(QStringLiteral("unitSwitch"), &m_units);
    }

private:
    Tavrin::UiTools::CFormatHelper m_format;
    UnitSwitch m_units;
};

QUICK_TEST_MAIN_WITH_SETUP(libscene3d_view3d, QuickSetup)
#include "tst_view3dquickmain.moc"
