/*
 * Checks how the overlay's data sources fill their elements from a profile record: position and
 * flags, static text, pictures, screen snips, and values with caption and unit. A test takes an
 * element from the manager of a fresh fake rig, builds a source on it and then reads the element
 * back. The settings directory is moved into a temporary folder for each test, so stored pictures
 * can be listed and compared. A units provider and a caption resolver with answers set by the test
 * make each part of the composed text predictable.
 */
#include "fakeoverlaybackends.h"

#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libmisc/capplicationdirectories.h"
#include "libsharedbase/locale/globallocaledata.h"
#include "libtranslation/ctranslator.h"
#include "libvideooverlay/cosdelementdatasource.h"
#include "libvideooverlay/cosdimagedatasource.h"
#include "libvideooverlay/cosdimagedatasourcefactory.h"
#include "libvideooverlay/cosdscreensnipdatasource.h"
#include "libvideooverlay/cosdstatictextdatasource.h"
#include "libvideooverlay/cosdtextdatasource.h"
#include "libvideooverlay/cosdvaluedatasource.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/templatecaptionresolver.h"
#include "libvideooverlay/unitsprovider.h"
#include "testsupport/logcapture.h"

#include <QDirIterator>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Tavrin::VideoOverlay;

namespace DatasourceTest {

// A provider that multiplies by ten and counts the providers alive.
class TenfoldProvider : public UnitsProvider
{
public:
    // Counts the object in, as the destructor counts it out, so a test can tell whether a source
    // has deleted its provider. A copy would not be counted, so providers are handed on by
    // pointer.
    explicit TenfoldProvider(QString suffix) : m_suffix(std::move(suffix)) { ++alive; }
    ~TenfoldProvider() override { --alive; }
    // Writes the target unit behind an "@" to make visible which unit the source passed on: 2 with
    // "ft" becomes "20@ft". An empty target adds nothing, so 3 is simply "30". The source unit is
    // ignored.
    QString convert(QVariant value, QString, QString to) override
    {
        return QString::number(value.toDouble() * 10) + (to.isEmpty() ? QString() : "@" + to);
    }
    QString getSuffix(QString) override { return m_suffix; }
    // Changes the suffix without telling anyone, so the element's text stays as it was until
    // something else makes the source rebuild it.
    void setSuffix(QString suffix) { m_suffix = std::move(suffix); }

    // Shared by all tests in the process. The exact counts in providerReplaced hold only if
    // earlier tests have left no provider alive, which destroying the rig in cleanup takes care
    // of.
    static int alive;

private:
    QString m_suffix;
};
int TenfoldProvider::alive = 0;

// A resolver whose caption the test sets.
class FixedCaptionResolver : public TemplateCaptionResolver
{
public:
    using TemplateCaptionResolver::TemplateCaptionResolver;
    // Ignores the record and gives the same answer for whichever element asks.
    QString getCaption(ElementParam &) const override
    {
        ++asked;
        return caption;
    }
    // Null until a test sets it; the sources take that as no answer and keep the caption of their
    // record.
    QString caption;
    // Mutable because getCaption is const but has to count its calls.
    mutable int asked = 0;
};

// Lets a test write a record as a brace list of values of different types.
ElementParam record(std::initializer_list<std::pair<const char *, QVariant>> entries)
{
    ElementParam param;
    for (const auto &entry : entries)
        param.insert(QLatin1String(entry.first), entry.second);
    return param;
}

// The format is given explicitly and not taken from the file name, so a real PNG can be written
// under a name with a wrong suffix or none, as imageRefused needs. Returns false if saving fails.
bool writePicture(const QString &path, const char *format, QColor colour)
{
    QImage image(8, 6, QImage::Format_ARGB32);
    // One colour all over, so a single pixel is enough to tell which picture a file holds.
    image.fill(colour);
    return image.save(path, format);
}

// Lists files with paths relative to the folder, so two listings can be compared directly. Hidden
// files count too, which would reveal a leftover temporary file. Folders themselves are not
// listed.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so without sorting two equal folders could compare as
    // different.
    files.sort();
    return files;
}

} // namespace DatasourceTest

using namespace DatasourceTest;

class TestOverlayDatasources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void baseKeysWithoutEntries();
    void baseKeysApplied();
    void imageFactoryAccepts_data();
    void imageFactoryAccepts();
    void staticText();
    void screenSnip();
    void imageInSettingsNotCopied();
    void imageStoredInItsFolder();
    void imageRefused_data();
    void imageRefused();
    void missingImage();
    void composition_data();
    void composition();
    void valueUpdates();
    void providerReplaced();
    void captionFollowsResolver();
    void sameCaptionDoesNotRebuild();
    void localeChangeRebuilds();

private:
    CVideoOverlayText *newText() { return m_manager->createText(); }
    // Asked for anew each time, because init moves the directory for every test. Callers append a
    // file name directly to it.
    QString settingsDir() const { return CApplicationDirectories::settingsDirectory(); }

    // The pool and registry come before the template manager made with them, and are therefore
    // destroyed after it.
    QThreadPool m_pool;
    Tavrin::CATManagement::CCatalogTemplateRegistry m_registry;
    std::unique_ptr<Tavrin::CATManagement::CTemplateManager> m_templateManager;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeOverlayRig> m_rig;
    // Belongs to m_rig and is valid only between init and cleanup.
    CVideoOverlayManager *m_manager = nullptr;
    QSharedPointer<FixedCaptionResolver> m_resolver;
};

void TestOverlayDatasources::initTestCase()
{
    m_templateManager = std::make_unique<Tavrin::CATManagement::CTemplateManager>(
            m_pool, m_registry, QDir::tempPath());
}

// The order counts: the user directory is moved first, since the settings path is derived from it
// and must point into the temporary folder before anything is created there.
void TestOverlayDatasources::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    CApplicationDirectories::setUserDir(m_dir->filePath(QStringLiteral("settings")));
    QVERIFY(QDir().mkpath(settingsDir()));
    m_rig = std::make_unique<FakeOverlayRig>();
    m_manager = m_rig->manager.get();
    m_resolver = QSharedPointer<FixedCaptionResolver>::create(*m_templateManager);
}

// The rig goes first, because its elements' sources were built with the resolver. The temporary
// folder with its pictures follows once nothing uses it.
void TestOverlayDatasources::cleanup()
{
    m_rig.reset();
    m_resolver.reset();
    m_dir.reset();
    CApplicationDirectories::setUserDir(QString());
}

void TestOverlayDatasources::baseKeysWithoutEntries()
{
    CVideoOverlayText *element = newText();
    // Row and enabled start with values other than the defaults, so the zero and false below can
    // only come from the source. Building it applies defaults for absent keys too, instead of
    // leaving the element as it was.
    element->setRow(4);
    element->setEnabled(true);
    ElementParam param;
    // The pointer is not kept: a source makes the element its parent and is deleted with it.
    new COsdElementDatasource(element, param);
    QCOMPARE(element->type(), CVideoOverlayElement::StaticText);
    QCOMPARE(element->row(), 0);
    QCOMPARE(element->column(), 0);
    QCOMPARE(element->enabled(), false);
    QCOMPARE(element->timeout(), 0);
    QCOMPARE(element->getMaxLineNumber(), 0);
    QCOMPARE(element->captionVisible(), false);
    // The id runs the other way from the remaining keys: the source writes the element's own id
    // into the caller's record.
    QCOMPARE(param.value(QStringLiteral("id")).toInt(), element->id());
    QCOMPARE(element->getParamObject().value(QStringLiteral("id")).toInt(), element->id());
}

void TestOverlayDatasources::baseKeysApplied()
{
    CVideoOverlayText *element = newText();
    // The values differ from the defaults checked in baseKeysWithoutEntries, so a key that is not
    // applied would show.
    ElementParam param = record({{"type", 1},
                                 {"row", 5},
                                 {"col", 7},
                                 {"enabled", true},
                                 {"maxLineNumber", 2},
                                 {"timeout", 9},
                                 {"captionEnabled", true},
                                 {"id", 12345}});
    auto *source = new COsdElementDatasource(element, param);
    QCOMPARE(source->parent(), element);
    QCOMPARE(element->type(), CVideoOverlayElement::SystemText);
    QCOMPARE(element->row(), 5);
    QCOMPARE(element->column(), 7);
    QVERIFY(element->enabled());
    QCOMPARE(element->getMaxLineNumber(), 2);
    QCOMPARE(element->timeout(), 9);
    QVERIFY(element->captionVisible());
    // The id 12345 of the record is overwritten, not taken over, as the manager's elements have
    // their own ids.
    QCOMPARE(param.value(QStringLiteral("id")).toInt(), element->id());
    // The element dies with its data source.
    QPointer<QObject> guard(source);
    // Deleting the element must also delete the source; the QPointer turns null when that happens.
    QVERIFY(m_manager->deleteElementFromModel(element));
    QVERIFY(guard.isNull());
}

void TestOverlayDatasources::imageFactoryAccepts_data()
{
    QTest::addColumn<ElementParam>("param");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("picture") << record({{"type", 2}}) << true;
    QTest::newRow("picture, no snip") << record({{"type", 2}, {"screenSnip", false}}) << true;
    // The type alone does not decide. A screen snip is also type 2, and its flag keeps it away
    // from the picture factory.
    QTest::newRow("screen snip") << record({{"type", 2}, {"screenSnip", true}}) << false;
    for (int type : {0, 1, 3, 4, 6, 7})
        QTest::addRow("type %d", type) << record({{"type", type}}) << false;
    // Without a type the record counts as static text, as in baseKeysWithoutEntries, and so it is
    // no picture.
    QTest::newRow("no type") << ElementParam() << false;
}

void TestOverlayDatasources::imageFactoryAccepts()
{
    QFETCH(ElementParam, param);
    QFETCH(bool, accepted);
    COsdImageDatasourceFactory factory;
    QCOMPARE(factory.accept(param), accepted);
    CVideoOverlayImage *image = m_manager->createImage();
    // getDatasource has to agree with accept: null for a refused record, otherwise a source that
    // belongs to the element.
    COsdElementDatasource *source = factory.getDatasource(image, param);
    QCOMPARE(source != nullptr, accepted);
    if (source)
        QCOMPARE(source->parent(), image);
}

void TestOverlayDatasources::staticText()
{
    CVideoOverlayText *element = newText();
    ElementParam param = record({{"type", 0},
                                 {"text", QStringLiteral("Hello")},
                                 {"enabled", true},
                                 {"textColor", QColor(Qt::yellow)},
                                 {"backgroundColor", QColor(Qt::red)}});
    auto *source = new COsdStaticTextDatasource(element, param);
    QCOMPARE(element->text(), QStringLiteral("Hello"));
    // The overlay's transparency goes into the alpha.
    QCOMPARE(element->textColor().rgb(), QColor(Qt::yellow).rgb());
    // QColor::rgb() reports an opaque colour whatever the alpha is, so only red, green and blue
    // are compared.
    QCOMPARE(element->backgroundColor().rgb(), QColor(Qt::red).rgb());
    QVERIFY(element->visible());
    // A new value reaches the element at once, and buildText returns it bare, with no caption,
    // padding or unit.
    source->setValue(QStringLiteral("World"));
    QCOMPARE(element->text(), QStringLiteral("World"));
    QCOMPARE(source->buildText(), QStringLiteral("World"));
}

void TestOverlayDatasources::screenSnip()
{
    CVideoOverlayImage *element = m_manager->createImage();
    ElementParam param = record({{"type", 2},
                                 {"screenSnip", true},
                                 {"scale", 2.0},
                                 {"enabled", true},
                                 {"caption", QLatin1String(ElementParam::NAME_PAN_AND_TILT)}});
    auto *source = new COsdScreenSnipDatasource(element, param);
    QCOMPARE(element->caption(), QStringLiteral("PAN AND TILT"));
    QCOMPARE(element->scaleFactor(), 2.0);
    // Width and height differ, so mixing them up would show. They must come out as 10 and 4
    // although the scale is 2.0, because the source size is that of the unscaled picture.
    QImage picture(10, 4, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    source->update(picture);
    QCOMPARE(element->imageSrcWidth(), 10);
    QCOMPARE(element->imageSrcHeight(), 4);
}

void TestOverlayDatasources::imageInSettingsNotCopied()
{
    const QString inPlace = settingsDir() + QStringLiteral("logo.png");
    QVERIFY(writePicture(inPlace, "PNG", Qt::red));
    // Taken after the picture was written, so an equal listing afterwards proves that no copy was
    // made below the settings folder.
    const QStringList before = filesBelow(settingsDir());
    CVideoOverlayImage *element = m_manager->createImage();
    ElementParam param = record({{"type", 2}, {"imagePath", inPlace}});
    new COsdImageDatasource(element, param);
    QCOMPARE(element->imageSrc(), QFileInfo(inPlace).absoluteFilePath());
    // The record has no caption, so the file name is used.
    QCOMPARE(element->caption(), QStringLiteral("logo.png"));
    QCOMPARE(filesBelow(settingsDir()), before);
}

void TestOverlayDatasources::imageStoredInItsFolder()
{
    // This folder lies beside the settings folder, not in it, which is what makes the source copy
    // the picture.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("usb"))));
    const QString outside = m_dir->filePath(QStringLiteral("usb/company.png"));
    QVERIFY(writePicture(outside, "PNG", Qt::blue));
    // An older picture of the name is replaced.
    const QString images = COsdImageDatasource::imagesDirectory();
    QVERIFY(QDir().mkpath(images));
    // Red under the same name as the blue picture outside: the pixel check below tells whether the
    // old file was really replaced.
    QVERIFY(writePicture(images + QStringLiteral("/company.png"), "PNG", Qt::red));
    CVideoOverlayImage *element = m_manager->createImage();
    ElementParam param = record({{"type", 2}, {"imagePath", outside}, {"scale", 0.5}});
    new COsdImageDatasource(element, param);
    const QString stored = QDir(images).absoluteFilePath(QStringLiteral("company.png"));
    QCOMPARE(element->imageSrc(), stored);
    QCOMPARE(element->caption(), QStringLiteral("company.png"));
    // The element's parameters now name the stored copy, so it no longer depends on the original
    // place.
    QCOMPARE(element->getParamObject().value(QStringLiteral("imagePath")).toString(), stored);
    QCOMPARE(QImage(stored).pixelColor(0, 0), QColor(Qt::blue));
    // Exactly one file may remain, with no second copy under another name and nothing temporary.
    QCOMPARE(filesBelow(settingsDir()), QStringList{QStringLiteral("osd/images/company.png")});
    QCOMPARE(element->scaleFactor(), 0.5);
}

void TestOverlayDatasources::imageRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    // An empty format means that text is written instead of a picture; the name ends in .png, so
    // the suffix alone must not be enough.
    QTest::newRow("text file") << "notes.png" << QByteArray();
    // The content is a real picture in this row and the next, so the refusal must come from the
    // name.
    QTest::newRow("picture named as the settings file") << "OsdSettings.xml" << QByteArray("PNG");
    QTest::newRow("picture without suffix") << "logo" << QByteArray("PNG");
}

void TestOverlayDatasources::imageRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const QString outside = m_dir->filePath(name);
    if (format.isEmpty()) {
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<OSD><PROFILES><CURRENT>evil</CURRENT></PROFILES></OSD>");
    } else {
        QVERIFY(writePicture(outside, format.constData(), Qt::green));
    }
    // A settings file with known content stands where a careless copy of the second row's file
    // could land. It must read the same at the end.
    QFile settings(settingsDir() + QStringLiteral("OsdSettings.xml"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("original");
    settings.close();
    const QStringList before = filesBelow(settingsDir());
    // Starts before the first call, since both refusals are counted.
    LogCapture log;
    // A refused file is reported by a file info that does not exist.
    QVERIFY(!COsdImageDatasource::storeFile(QFileInfo(outside)).exists());
    CVideoOverlayImage *element = m_manager->createImage();
    ElementParam param = record({{"type", 2}, {"imagePath", outside}});
    new COsdImageDatasource(element, param);
    // The element shows no picture, but its parameters keep the path from the profile.
    QCOMPARE(element->imageSrc(), QString());
    QCOMPARE(element->getParamObject().value(QStringLiteral("imagePath")).toString(), outside);
    QCOMPARE(filesBelow(settingsDir()), before);
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QCOMPARE(settings.readAll(), QByteArray("original"));
    // One message comes from the direct call of storeFile and one from building the source.
    QCOMPARE(log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary"))
                     .filter(QStringLiteral("is not a picture file"))
                     .size(),
             2);
}

// A missing file is treated more mildly than a refused one: the element keeps the path as its
// picture, the caption still comes from the file name, and the log gets a warning instead of an
// error.
void TestOverlayDatasources::missingImage()
{
    LogCapture log;
    const QString missing = m_dir->filePath(QStringLiteral("gone/logo.png"));
    CVideoOverlayImage *element = m_manager->createImage();
    ElementParam param = record({{"type", 2}, {"imagePath", missing}});
    new COsdImageDatasource(element, param);
    QCOMPARE(element->caption(), QStringLiteral("logo.png"));
    QCOMPARE(element->imageSrc(), missing);
    QCOMPARE(element->getParamObject().value(QStringLiteral("imagePath")).toString(), missing);
    // The whole list is compared, so there must be exactly one warning, with exactly this text.
    QCOMPARE(log.texts("[Log][warning]", QStringLiteral("VideoOverlayLibrary")),
             QStringList{QStringLiteral("COsdElementDatasource ") + missing
                         + QStringLiteral(" does not exists")});
}

void TestOverlayDatasources::composition_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("suffix"); // null: no provider
    // The least width of value and unit together. Shorter texts are padded on the left and longer
    // ones are not cut. The padding stops at 54 characters: a width of 100000000 gives 53 blanks
    // before the "7".
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    // 1.25 times ten is "12.5", and " m" makes six characters, so a width of 8 adds two blanks. A
    // third one belongs to the ": " behind the caption.
    QTest::newRow("caption, value, unit, padded") << "Distance" << true << "1.25"
                                                  << "m" << 8 << "Distance:   12.5 m";
    QTest::newRow("empty caption shown") << "" << true << "7" << QString() << 0 << ": 7";
    QTest::newRow("caption hidden") << "Speed" << false << "3" << QString() << 4 << "   3";
    // An empty value is not padded, although the width is 10.
    QTest::newRow("empty value, no provider")
            << "Speed" << true << "" << QString() << 10 << "Speed: ";
    // The empty suffix here is not null, so the row does get a provider, and the blank between
    // value and unit stays even though no unit follows.
    QTest::newRow("empty suffix keeps the blank") << "Time" << true << "1"
                                                  << "" << 0 << "Time: 10 ";
    QTest::newRow("longer than the width") << "" << false << "123456" << QString() << 3 << "123456";
    // A profile's width past a line of the grid pads no further than the line.
    QTest::newRow("width past the grid")
            << "" << false << "7" << QString() << 100000000 << QString(53, QLatin1Char(' ')) + "7";
}

void TestOverlayDatasources::composition()
{
    QFETCH(QString, caption);
    QFETCH(bool, shown);
    QFETCH(QString, value);
    QFETCH(QString, suffix);
    QFETCH(int, width);
    QFETCH(QString, text);
    CVideoOverlayText *element = newText();
    ElementParam param = record({{"type", 1},
                                 {"captionEnabled", shown},
                                 {"columnCaption", caption},
                                 {"max_width", width},
                                 {"enabled", true}});
    auto *source = new COsdValueDatasource(m_resolver, element, param);
    // Null and empty must be kept apart here, so isNull() is used and not isEmpty().
    if (!suffix.isNull())
        source->setUnitProvider(new TenfoldProvider(suffix));
    source->update(QVariant(value));
    QCOMPARE(element->text(), text);
    // Showing or hiding the caption rebuilds the text.
    element->setCaptionVisible(!shown);
    // Whichever way the caption was switched, value and unit must still end the text, and the
    // caption must start it exactly when it is now shown.
    QCOMPARE(element->text().endsWith(source->appendValue() + source->appendUnit()), true);
    QCOMPARE(element->text().startsWith(caption + QStringLiteral(": ")), !shown);
}

void TestOverlayDatasources::valueUpdates()
{
    CVideoOverlayText *element = newText();
    // The element starts disabled, so being visible after the first update is the work of update
    // itself.
    ElementParam param = record({{"type", 1}, {"enabled", false}, {"captionEnabled", false}});
    auto *source = new COsdValueDatasource(m_resolver, element, param);
    source->update(QVariant(QStringLiteral("5")));
    QCOMPARE(element->text(), QStringLiteral("5"));
    QVERIFY(element->baseVisible());
    element->setVisible(false);
    // An invalid variant and one holding a null string both mean "no new value": the old text
    // stays and the hidden element is not shown again.
    source->update(QVariant());
    source->update(QVariant(QString()));
    QCOMPARE(element->text(), QStringLiteral("5"));
    QVERIFY(!element->baseVisible());
    // An empty string that is not null counts as a real value, so it clears the text and makes the
    // element visible.
    source->update(QVariant(QLatin1String("")));
    QCOMPARE(element->text(), QString());
    QVERIFY(element->baseVisible());
}

void TestOverlayDatasources::providerReplaced()
{
    CVideoOverlayText *element = newText();
    ElementParam param = record({{"type", 1}, {"unit", QStringLiteral("ft")}});
    {
        auto *source = new COsdValueDatasource(m_resolver, element, param);
        // The value arrives before any provider. The source remembers it, so setting a provider
        // rebuilds the text at once: 2 becomes "20@ft", followed by a blank and the suffix.
        source->update(QVariant(2));
        source->setUnitProvider(new TenfoldProvider(QStringLiteral("a")));
        QCOMPARE(element->text(), QStringLiteral("20@ft a"));
        QCOMPARE(TenfoldProvider::alive, 1);
        // The source owns its provider and deletes the old one on replacement; otherwise two would
        // be alive.
        source->setUnitProvider(new TenfoldProvider(QStringLiteral("b")));
        QCOMPARE(TenfoldProvider::alive, 1);
        QCOMPARE(element->text(), QStringLiteral("20@ft b"));
        // A unit change rebuilds the text.
        element->setUnit(QStringLiteral("m"));
        QCOMPARE(element->text(), QStringLiteral("20@m b"));
    }
    // Deletion passes from the element to its source and on to the provider, which brings the
    // count to zero.
    QVERIFY(m_manager->deleteElementFromModel(element));
    QCOMPARE(TenfoldProvider::alive, 0);
}

void TestOverlayDatasources::captionFollowsResolver()
{
    CVideoOverlayText *element = newText();
    ElementParam param = record({{"type", 1},
                                 {"captionEnabled", true},
                                 {"columnCaption", QStringLiteral("From record")}});
    auto *source = new COsdValueDatasource(m_resolver, element, param);
    source->update(QVariant(1));
    QCOMPARE(element->text(), QStringLiteral("From record: 1"));
    // An empty answer leaves the caption.
    emit m_resolver->resolverReady();
    QCOMPARE(element->text(), QStringLiteral("From record: 1"));
    // Changing the answer alone does nothing; the source asks again only when a signal tells it
    // to.
    m_resolver->caption = QStringLiteral("Vitesse");
    // Compared with the count so far, since the source may already have asked before. A change of
    // language must lead to one question, not several.
    const int asked = m_resolver->asked;
    emit Tavrin::Translation::CTranslator::instance()->currentLocaleChanged();
    QCOMPARE(m_resolver->asked, asked + 1);
    QCOMPARE(element->text(), QStringLiteral("Vitesse: 1"));
    QCOMPARE(element->caption(), QStringLiteral("Vitesse"));
    m_resolver->caption = QStringLiteral("Speed");
    // The resolver's own signal is the second way in, and it leads to the same result.
    emit m_resolver->resolverReady();
    QCOMPARE(element->text(), QStringLiteral("Speed: 1"));
}

void TestOverlayDatasources::sameCaptionDoesNotRebuild()
{
    CVideoOverlayText *element = newText();
    ElementParam param =
            record({{"type", 1}, {"captionEnabled", true}, {"columnCaption", QStringLiteral("A")}});
    // The plain text source does not follow the caption's visibility, so hiding the caption
    // leaves the text stale: a rebuild would show in the text.
    auto *source = new COsdTextDatasource(m_resolver, element, param);
    source->setValue(QStringLiteral("1"));
    QCOMPARE(element->text(), QStringLiteral("A: 1"));
    element->setCaptionVisible(false);
    // Changes the element behind the source's back, while the source still remembers "A".
    element->setCaption(QStringLiteral("changed elsewhere"));
    // The caption equals the remembered one, so it is written back to the element but the text is
    // not rebuilt. A rebuild with the caption hidden would have given "1".
    source->setCaption(QStringLiteral("A"));
    QCOMPARE(element->caption(), QStringLiteral("A"));
    QCOMPARE(element->text(), QStringLiteral("A: 1"));
    // Shown again before the next caption is set, because the rebuild for "B" would otherwise
    // leave the caption out.
    element->setCaptionVisible(true);
    source->setCaption(QStringLiteral("B"));
    QCOMPARE(element->text(), QStringLiteral("B: 1"));
}

void TestOverlayDatasources::localeChangeRebuilds()
{
    CVideoOverlayText *element = newText();
    ElementParam param = record({{"type", 1}, {"captionEnabled", false}});
    auto *source = new COsdValueDatasource(m_resolver, element, param);
    auto *provider = new TenfoldProvider(QStringLiteral("m"));
    // The source owns the provider from here on; the local pointer may be used only while the
    // source lives.
    source->setUnitProvider(provider);
    source->update(QVariant(3));
    QCOMPARE(element->text(), QStringLiteral("30 m"));
    // A new locale changes how the provider writes; the text follows at once.
    provider->setSuffix(QStringLiteral("metre"));
    // Still the old suffix, which proves that the change in the last line comes from the locale
    // signal and not from setSuffix.
    QCOMPARE(element->text(), QStringLiteral("30 m"));
    emit Tavrin::Shared::GlobalLocaleData::instance()->localeChanged();
    QCOMPARE(element->text(), QStringLiteral("30 metre"));
}

QTEST_MAIN(TestOverlayDatasources)
#include "tst_datasources.moc"
