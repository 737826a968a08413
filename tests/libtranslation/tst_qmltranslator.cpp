/*
 * Checks that the QML component Translator.qml reaches the texts held by the C++ translator
 * singleton. initTestCase writes a small encrypted table and loads it once in German, and the rows
 * of txtAndMsg then read from that shared table without changing it. Each row builds its own
 * engine, creates the component and evaluates a call to it written as a QML expression.
 */
#include "libtranslation/ccryptocoder.h"
#include "libtranslation/ctranslator.h"
#include "testsupport/queuedsignalcounter.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::Translation::CCryptoCoder;
using Tavrin::Translation::CTranslator;

// Stands in for the application context object, which hands QML the translator.
class ContextObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *translator READ translator CONSTANT)
public:
    QObject *translator() const { return CTranslator::instance(); }
};

class TestQmlTranslator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void txtAndMsg_data();
    void txtAndMsg();

private:
    QTemporaryDir m_dir;
};

void TestQmlTranslator::initTestCase()
{
    // The key must be set before the coder is built: the cells below are enciphered with the
    // default key, and the translator has to read them with the same one.
    CCryptoCoder::setDefaultKeyMaterial("QW5vdGhlclRlc3RQYXNzIQ==", "QmlTestSalt12");
    const CCryptoCoder coder;
    QFile file(m_dir.filePath("translation.lng"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Keys;ENG_USA;DEU_D\n");
    file.write("Screen.Txt.Title;" + coder.encrypt("Title") + ";" + coder.encrypt("Titel") + "\n");
    file.write("Screen.Msg.Ask;" + coder.encrypt("Ask") + ";" + coder.encrypt("Frage {0}?") + "\n");
    file.close();
    // Attached before the locale is chosen, because the load ends on another thread and may
    // announce itself before the wait begins.
    QueuedSignalCounter spy(CTranslator::instance(), &CTranslator::currentLocaleChanged);
    CTranslator::instance()->setTranslationFile(file.fileName());
    CTranslator::instance()->setCurrentLocale(QLocale(QLocale::German, QLocale::Germany));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
}

void TestQmlTranslator::txtAndMsg_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("objective");
    QTest::addColumn<QVariant>("parameters");
    QTest::addColumn<QString>("expected");
    QTest::newRow("txt translated") << "txt"
                                    << "Title" << QVariant() << "Titel";
    // The row has no parameters, so txtAndMsg adds [3] to the call and "Frage {0}?" becomes "Frage
    // 3?".
    QTest::newRow("msg translated") << "msg"
                                    << "Ask" << QVariant() << "Frage 3?";
    QTest::newRow("msg with parameters") << "msg"
                                         << "Ask" << QVariant(QVariantList{"x"}) << "Frage x?";
    QTest::newRow("missing gives default") << "txt"
                                           << "Missing" << QVariant() << "default {0}";
}

void TestQmlTranslator::txtAndMsg()
{
    QFETCH(QString, function);
    QFETCH(QString, objective);
    QFETCH(QVariant, parameters);
    QFETCH(QString, expected);

    QQmlEngine engine;
    ContextObject context;
    engine.rootContext()->setContextProperty("merivane", &context);
    QQmlComponent component(&engine,
                            QUrl::fromLocalFile(QStringLiteral(CORVANE_SOURCE_DIR)
                                                + "/src/corvane2/qml/utils/Translator.qml"));
    // Declared after the engine and the component, so the created object is destroyed before both
    // of them.
    QScopedPointer<QObject> translator(component.create());
    QVERIFY2(translator, qPrintable(component.errorString()));
    // The class name is the first part of the key: "Screen" with txt and "Title" has to find
    // Screen.Txt.Title.
    translator->setProperty("translationClassName", "Screen");

    // Called as screens call it; without parameters the function passes an empty list on.
    QString call = function + "('" + objective + "', '"
                   + (objective == "Ask" ? "Ask {0}?" : "default {0}") + "'";
    // The third row, for example, ends up as msg('Ask', 'Ask {0}?', ['x']).
    if (parameters.isValid())
        call += ", ['" + parameters.toList().first().toString() + "']";
    else if (objective == "Ask")
        call += ", [3]";
    call += ")";
    QQmlExpression expression(engine.contextForObject(translator.data()), translator.data(), call);
    const QVariant result = expression.evaluate();
    // A QML exception merely gives an invalid result, so the error is checked first to report the
    // real cause.
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    QCOMPARE(result.toString(), expected);
}

QTEST_MAIN(TestQmlTranslator)
#include "tst_qmltranslator.moc"
