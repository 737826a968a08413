#include "corvane2/bridgecontext.h"
#include "corvane2/qmlfakes.h"

#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

// The photo assistant's screens over the real item and the QML bridge as in the program; the
// screen manager is a stand-in.
class PhotoAssistSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        // The screens read numbers as a unit set to a decimal comma shows them.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_bridge.initialize();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        m_bridge.setupEngine(engine);
        publishFakes(engine, {{"screenManager", "FakeScreenManager.qml"}});
    }

    void cleanupTestCase() { m_bridge.finalize(); }

private:
    BridgeContext m_bridge;
};

CORVANE_BRIDGE_QUICK_TEST_MAIN(corvane2, PhotoAssistSetup)

#include "tst_photoassistquickmain.moc"
