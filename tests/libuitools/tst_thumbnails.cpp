#include "libuitools/cimagerequestevent.h"
#include "libuitools/cphotofileimageprovider.h"
#include "libuitools/cphotothumbnailmanager.h"
#include "libuitools/cthumbnailimageprovider.h"
#include "libuitools/cvideothumbnailmanager.h"
#include "libuitools/filedialogpreviewimageprovider.h"
#include "libuitools/filedialogpreviewmanager.h"

#include "libmultimedia/cabstractvideothumbnailcreatorbackend.h"
#include "libmultimedia/cvideothumbnailcreator.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

#include <future>
#include <thread>

using namespace Tavrin::UiTools;
using Tavrin::Multimedia::CAbstractVideoThumbnailCreatorBackend;
using Tavrin::Multimedia::CVideoThumbnailCreator;

namespace {

// Answers every request inside the call, later from a thread of its own, with a failure, or
// never, as the test sets.
class FakeThumbnailBackend : public CAbstractVideoThumbnailCreatorBackend
{
public:
    enum Mode { Inside, OtherThread, Failure, Never };

    void requestThumbnailImage(const QUrl &fileUrl) override
    {
        requests << fileUrl;
        QImage image(1280, 720, QImage::Format_RGB32);
        image.fill(Qt::green);
        switch (mode) {
        case Inside:
            notifyThumbnailReady(fileUrl, image);
            break;
        case OtherThread:
            m_threads.emplace_back([this, fileUrl, image] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                notifyThumbnailReady(fileUrl, image);
            });
            break;
        case Failure:
            notifyThumbnailCreationFailed(fileUrl);
            break;
        case Never:
            break;
        }
    }
    void cancelThumbnailImageRequests() override { }
    ~FakeThumbnailBackend() override
    {
        for (auto &thread : m_threads)
            thread.join();
    }

    Mode mode = Inside;
    QList<QUrl> requests;

private:
    std::vector<std::thread> m_threads;
};

// A video thumbnail manager over a creator with the fake backend.
struct VideoRig
{
    explicit VideoRig(FakeThumbnailBackend::Mode mode)
    {
        backend.mode = mode;
        creator.setBackend(&backend);
        manager.setThumbnailCreator(&creator);
    }
    FakeThumbnailBackend backend;
    CVideoThumbnailCreator creator;
    CVideoThumbnailManager manager;
};

// Asks the provider on a thread of its own, as QML's image thread does, while this thread runs
// the managers' events.
QImage askProvider(QQuickImageProvider &provider, const QString &id,
                   const QSize &requested = QSize(-1, -1))
{
    auto answer = std::async(std::launch::async, [&provider, id, requested] {
        QSize size;
        const QImage image = provider.requestImage(id, &size, requested);
        return size == image.size() ? image : QImage();
    });
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return answer.get();
}

bool isBlack(const QImage &image)
{
    return !image.isNull() && image.pixelColor(image.width() / 2, image.height() / 2) == Qt::black;
}

QString photoId(const QString &path, const QString &key = QString())
{
    return QUrl::fromLocalFile(path).toString() + (key.isEmpty() ? QString() : "?v=" + key);
}

} // namespace

class TestThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void qmlImagesOfPhotoFiles();
    void photoCache();
    void photosDecodingTogetherReachTheirOwnProviders();
    void decodeFromBeforeClearIsNotCached();
    void defaultImageSize();
    void videoBackendBehaviours_data();
    void videoBackendBehaviours();
    void oneCreationForTwoRequests();
    void noCreator();
    void lateAnswerIsNotTakenForTheNextRequest();
    void photoFileProvider();
    void previewLoadOutlastsTheEngine();

private:
    QString writePhoto(const QString &name, const QSize &size, const char *format);

    QTemporaryDir m_dir;
};

void TestThumbnails::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestThumbnails::writePhoto(const QString &name, const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = m_dir.filePath(name);
    return image.save(path, format) ? path : QString();
}

void TestThumbnails::qmlImagesOfPhotoFiles()
{
    const QString jpeg = writePhoto("wide photo.jpg", QSize(1600, 1200), "JPEG");
    const QString png = writePhoto("small.png", QSize(200, 100), "PNG");
    CPhotoThumbnailManager manager;
    QQuickView view;
    view.engine()->addImageProvider("PhotoThumbnailImageProvider",
                                    new CThumbnailImageProvider(manager));
    view.setInitialProperties(
            {{"jpeg", QUrl::fromLocalFile(jpeg)}, {"png", QUrl::fromLocalFile(png)}});
    view.setSource(QUrl::fromLocalFile(QFINDTESTDATA("data/Thumbnails.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    QQuickItem *root = view.rootObject();
    QTRY_COMPARE_WITH_TIMEOUT(root->property("ready").toBool(), true, 10000);
    // Fitted into 640 x 360, the aspect kept.
    QCOMPARE(root->property("jpegSize").toSize(), QSize(480, 360));
    QCOMPARE(root->property("pngSize").toSize(), QSize(640, 320));
}

void TestThumbnails::photoCache()
{
    CPhotoThumbnailManager manager;
    CThumbnailImageProvider provider(manager);
    QStringList ids;
    for (int i = 0; i < 33; ++i) {
        const QString path = writePhoto(QString("p%1.png").arg(i), QSize(64, 48), "PNG");
        ids << photoId(path);
        QVERIFY(!isBlack(askProvider(provider, ids.last())));
    }
    // The 33rd photo evicted the least recently used one: its file is gone, so it now reads
    // black, while the others still come from the cache.
    for (int i = 0; i < 33; ++i)
        QVERIFY(QFile::remove(QUrl(ids.at(i)).toLocalFile()));
    QVERIFY(isBlack(askProvider(provider, ids.at(0))));
    for (int i = 1; i < 33; ++i)
        QVERIFY2(!isBlack(askProvider(provider, ids.at(i))), qPrintable(ids.at(i)));

    // Another "?v=" key is another entry; a missing file is not cached.
    const QString path = writePhoto("keyed.png", QSize(64, 48), "PNG");
    QVERIFY(!isBlack(askProvider(provider, photoId(path, "1"))));
    QFile::remove(path);
    QVERIFY(!isBlack(askProvider(provider, photoId(path, "1"))));
    QVERIFY(isBlack(askProvider(provider, photoId(path, "2"))));
    writePhoto("keyed.png", QSize(64, 48), "PNG");
    QVERIFY(!isBlack(askProvider(provider, photoId(path, "2"))));
    // Not a file URL.
    QVERIFY(isBlack(askProvider(provider, "https://localhost/x.png")));

    manager.setCacheSize(0);
    QFile::remove(path);
    QVERIFY(isBlack(askProvider(provider, photoId(path, "1"))));
}

void TestThumbnails::photosDecodingTogetherReachTheirOwnProviders()
{
    // Decodes finish in any order; each answer goes to the provider that asked for it.
    CPhotoThumbnailManager manager;
    QVector<QSharedPointer<CThumbnailImageProvider>> providers;
    QVector<QString> ids;
    QVector<QSize> sizes;
    for (int i = 0; i < 6; ++i) {
        // Large and small alternate, so the later small ones tend to finish first.
        const QSize size = i % 2 ? QSize(60 + i, 40) : QSize(3000 + i, 2000);
        providers << QSharedPointer<CThumbnailImageProvider>::create(manager);
        ids << photoId(writePhoto(QString("together%1.jpg").arg(i), size, "JPEG"));
        sizes << size.scaled(QSize(640, 360), Qt::KeepAspectRatio);
    }
    std::vector<std::future<QImage>> answers;
    for (int i = 0; i < providers.size(); ++i) {
        answers.push_back(
                std::async(std::launch::async, [provider = providers.at(i), id = ids.at(i)] {
                    QSize size;
                    return provider->requestImage(id, &size, QSize(-1, -1));
                }));
    }
    for (auto &answer : answers) {
        while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
    }
    for (int i = 0; i < providers.size(); ++i) {
        const QImage image = answers[std::size_t(i)].get();
        QCOMPARE(image.size(), sizes.at(i));
        QVERIFY(!isBlack(image));
    }
}

void TestThumbnails::decodeFromBeforeClearIsNotCached()
{
    const QString path = writePhoto("retaken.png", QSize(64, 48), "PNG");
    const QString id = photoId(path);
    CPhotoThumbnailManager manager;
    CThumbnailImageProvider provider(manager);
    auto first = std::async(std::launch::async, [&provider, id] {
        QSize size;
        return provider.requestImage(id, &size, QSize(-1, -1));
    });
    // Let the manager take the request and start its decode, and let the decode end, but hand
    // the manager nothing else yet.
    while (manager.findChildren<QFutureWatcherBase *>().isEmpty())
        QCoreApplication::sendPostedEvents(&manager, CImageRequestEvent::EventType);
    QThreadPool::globalInstance()->waitForDone();

    // The photo is taken again under its name, and the cache cleared for it.
    QImage blue(64, 48, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(path, "PNG"));
    manager.clearCache();
    while (first.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    QCOMPARE(first.get().pixelColor(32, 24), QColor(Qt::red));

    const QImage again = askProvider(provider, id);
    QCOMPARE(again.pixelColor(again.width() / 2, again.height() / 2), QColor(Qt::blue));
}

void TestThumbnails::defaultImageSize()
{
    CPhotoThumbnailManager manager;
    QCOMPARE(manager.defaultImage().size(), QSize(640, 360));
    QCOMPARE(manager.defaultImage().format(), QImage::Format_RGBX8888);
    manager.setCachedImageSize(QSize(100, 50));
    QCOMPARE(manager.defaultImage().size(), QSize(640, 360));
    manager.clearCache();
    QCOMPARE(manager.defaultImage().size(), QSize(100, 50));
}

void TestThumbnails::videoBackendBehaviours_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("thumbnail");
    QTest::newRow("inside the call") << int(FakeThumbnailBackend::Inside) << true;
    QTest::newRow("another thread") << int(FakeThumbnailBackend::OtherThread) << true;
    QTest::newRow("failure") << int(FakeThumbnailBackend::Failure) << false;
    QTest::newRow("never") << int(FakeThumbnailBackend::Never) << false;
}

void TestThumbnails::videoBackendBehaviours()
{
    QFETCH(int, mode);
    QFETCH(bool, thumbnail);
    VideoRig rig{FakeThumbnailBackend::Mode(mode)};
    FakeThumbnailBackend &backend = rig.backend;
    CVideoThumbnailManager &manager = rig.manager;
    CThumbnailImageProvider provider(manager);
    // Only the backend that never answers waits out the time-out; the others answer at once,
    // and a short bound would fail them on a busy machine.
    provider.setAnswerTimeout(mode == FakeThumbnailBackend::Never ? 300 : 10000);
    const QString id = QUrl::fromLocalFile(m_dir.filePath("v.mp4")).toString();

    const QImage image = askProvider(provider, id, QSize(-1, -1));
    QCOMPARE(image.size(), QSize(640, 360));
    QCOMPARE(isBlack(image), !thumbnail);
    // A thumbnail is cached; a failure is not, so the creator is asked again.
    askProvider(provider, id);
    QCOMPARE(backend.requests.size(), thumbnail || mode == FakeThumbnailBackend::Never ? 1 : 2);
    // A requested size scales the answer.
    QCOMPARE(askProvider(provider, id, QSize(320, 320)).size(), QSize(320, 180));
}

void TestThumbnails::oneCreationForTwoRequests()
{
    VideoRig rig(FakeThumbnailBackend::OtherThread);
    FakeThumbnailBackend &backend = rig.backend;
    CVideoThumbnailManager &manager = rig.manager;
    CThumbnailImageProvider first(manager);
    CThumbnailImageProvider second(manager);
    const QString id = QUrl::fromLocalFile(m_dir.filePath("shared.mp4")).toString();
    auto a = std::async(std::launch::async, [&] { return first.requestImage(id, nullptr, {}); });
    auto b = std::async(std::launch::async, [&] { return second.requestImage(id, nullptr, {}); });
    while (a.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready
           || b.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents();
    const QImage imageA = a.get();
    const QImage imageB = b.get();
    QCOMPARE(backend.requests.size(), 1);
    QVERIFY(!isBlack(imageA));
    QCOMPARE(imageA, imageB);
}

void TestThumbnails::noCreator()
{
    CVideoThumbnailManager manager;
    CThumbnailImageProvider provider(manager);
    QVERIFY(isBlack(askProvider(provider, "file:///nothing.mp4")));
    // A creator without a backend fails inside the call: the request is registered first.
    CVideoThumbnailCreator creator;
    manager.setThumbnailCreator(&creator);
    QVERIFY(isBlack(askProvider(provider, "file:///nothing.mp4")));
}

void TestThumbnails::lateAnswerIsNotTakenForTheNextRequest()
{
    VideoRig rig(FakeThumbnailBackend::Never);
    FakeThumbnailBackend &backend = rig.backend;
    CVideoThumbnailManager &manager = rig.manager;
    CThumbnailImageProvider provider(manager);
    provider.setAnswerTimeout(200);
    const QUrl silent = QUrl::fromLocalFile(m_dir.filePath("silent.mp4"));
    QVERIFY(isBlack(askProvider(provider, silent.toString())));

    // The silent video's thumbnail turns up while the next request waits: it is cached, but the
    // waiting request keeps waiting for its own.
    backend.mode = FakeThumbnailBackend::Never;
    const QString next = QUrl::fromLocalFile(m_dir.filePath("next.mp4")).toString();
    auto answer = std::async(std::launch::async,
                             [&] { return provider.requestImage(next, nullptr, {}); });
    QTRY_COMPARE(backend.requests.size(), 2);
    QImage blue(64, 36, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    emit rig.creator.thumbnailReady(silent, blue);
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    QVERIFY(isBlack(answer.get()));
    QCOMPARE(askProvider(provider, silent.toString()).pixelColor(1, 1), QColor(Qt::blue));
}

void TestThumbnails::photoFileProvider()
{
    const QString path = writePhoto("direct.png", QSize(400, 200), "PNG");
    CPhotoFileImageProvider provider;
    QSize size;
    QCOMPARE(provider.requestImage(path, &size, QSize(100, 100)).size(), QSize(100, 50));
    QCOMPARE(size, QSize(100, 50));
    QCOMPARE(provider.requestImage(path, &size, QSize(-1, -1)).size(), QSize(400, 200));
    QVERIFY(provider.requestImage(m_dir.filePath("missing.png"), &size, QSize()).isNull());
}

void TestThumbnails::previewLoadOutlastsTheEngine()
{
    using Manager = FileDialogPreviewManager;
    const QString path = writePhoto("engine gone.png", QSize(2000, 1500), "PNG");
    Manager manager;
    auto *engine = new QQmlEngine;
    auto *provider = new FileDialogPreviewImageProvider(manager);
    provider->setAnswerTimeout(100);
    engine->addImageProvider(QStringLiteral("FileDialogPreviewImageProvider"), provider);
    QQmlComponent component(engine);
    component.setData("import QtQuick 2.15\nImage { asynchronous: true; source: \""
                              + manager.previewSource(path, Manager::ListPreview).toUtf8() + "\" }",
                      QUrl());
    std::unique_ptr<QObject> image(component.create());
    QVERIFY2(image, qPrintable(component.errorString()));
    // The request reaches the manager; from then on this thread runs none of its events, as when
    // the program ends while a preview loads, and the load cannot answer.
    while (manager.previewInfo(path, Manager::ListPreview).status != Manager::PreviewLoading)
        std::this_thread::yield();
    image.reset();
    // Waits for QML's image thread, which must not wait for this one.
    delete engine;
    // The load ends afterwards, answers nobody and is cached.
    QTRY_COMPARE(manager.previewInfo(path, Manager::ListPreview).status, Manager::PreviewReady);
}

QTEST_MAIN(TestThumbnails)
#include "tst_thumbnails.moc"
