#pragma once

#include "libmultimedia/cabstractvideomergerbackend.h"
#include "libmultimedia/cabstractvideoplayerbackend.h"
#include "libmultimedia/cabstractvideorecorderbackend.h"
#include "libmultimedia/cabstractvideostreamerbackend.h"
#include "libmultimedia/cabstractvideothumbnailcreatorbackend.h"

#include <QStringList>

// Backends that record every call as one line, and let a test emit what a real one would.

class RecordingPlayerBackend : public Tavrin::Multimedia::CAbstractVideoPlayerBackend
{
public:
    using CAbstractVideoPlayerBackend::notifyErrorOccurred;
    using CAbstractVideoPlayerBackend::notifyImageCaptured;
    using CAbstractVideoPlayerBackend::notifyVideoSurfaceSinkChanged;
    using CAbstractVideoPlayerBackend::setDuration;
    using CAbstractVideoPlayerBackend::setPosition;
    using CAbstractVideoPlayerBackend::setState;

    QString imageCodec() const override { return QStringLiteral("image/jpeg"); }
    // Const getters like this one add nothing to calls, so reading a value does not disturb the
    // recorded sequence.
    QObject *videoSurfaceSink() const override { return sink; }
    void start() override { calls << "start"; }
    void stop() override { calls << "stop"; }
    void pause() override { calls << "pause"; }
    void seek(long long position) override { calls << "seek " + QString::number(position); }
    void captureImage(const QString &fileName) override { calls << "captureImage " + fileName; }
    void setSourceUrl(const QUrl &url) override { calls << "setSourceUrl " + url.toString(); }
    void setVideoItemGallery(QQuickItem *item) override
    {
        // A pointer has no stable text to compare, so only its presence is recorded, as item or
        // null.
        calls << QStringLiteral("setVideoItemGallery %1").arg(item ? "item" : "null");
    }

    // Set by the test and not owned: nothing here deletes it. Assigning it sends no notification,
    // so the test also calls notifyVideoSurfaceSinkChanged when listeners should learn of it.
    QObject *sink = nullptr;
    QStringList calls;
};

// Unlike the other backends here, this one also remembers its settings, so that what is set can be
// read back through the getters.
class RecordingRecorderBackend : public Tavrin::Multimedia::CAbstractVideoRecorderBackend
{
public:
    using CAbstractVideoRecorderBackend::notifyErrorOccurred;
    using CAbstractVideoRecorderBackend::setState;

    void discover() override { calls << "discover"; }
    void reset() override { calls << "reset"; }
    void start() override { calls << "start"; }
    void stop() override { calls << "stop"; }
    void pause() override { calls << "pause"; }
    void resume() override { calls << "resume"; }
    void setFileName(const QString &name) override { calls << "setFileName " + name; }
    void setDiscoverFileName(const QString &name) override
    {
        calls << "setDiscoverFileName " + name;
    }
    void setBitrate(unsigned int value) override
    {
        // Kept as well as recorded: setBitrate(5000) adds the line setBitrate 5000, and
        // getBitrate() then returns 5000.
        bitrate = value;
        calls << "setBitrate " + QString::number(value);
    }
    void setRecordingSize(QSize value) override
    {
        size = value;
        calls << QStringLiteral("setRecordingSize %1x%2").arg(value.width()).arg(value.height());
    }
    void setRawStream(bool value) override
    {
        raw = value;
        calls << QStringLiteral("setRawStream %1").arg(value ? "true" : "false");
    }
    unsigned int getBitrate() const override { return bitrate; }
    QSize getRecordingSize() const override { return size; }
    bool getRawStream() const override { return raw; }
    // A constant, independent of start() and stop(), so a test can recognise the value wherever it
    // is passed on.
    long long duration() const override { return 4711; }

    unsigned int bitrate = 0;
    // A default QSize is invalid, with width and height -1, so getRecordingSize() returns that
    // until a size is set.
    QSize size;
    bool raw = false;
    QStringList calls;
};

class RecordingStreamerBackend : public Tavrin::Multimedia::CAbstractVideoStreamerBackend
{
public:
    using CAbstractVideoStreamerBackend::notifyErrorOccurred;
    using CAbstractVideoStreamerBackend::notifyImageCaptured;
    using CAbstractVideoStreamerBackend::notifyVideoSurfaceSinkChanged;
    using CAbstractVideoStreamerBackend::setState;

    QString imageCodec() const override { return QStringLiteral("image/jpeg"); }
    QObject *videoSurfaceSink() const override { return sink; }
    void start() override { calls << "start"; }
    void stop() override { calls << "stop"; }
    void pause() override { calls << "pause"; }
    void resume() override { calls << "resume"; }
    void captureImage(const QString &fileName) override { calls << "captureImage " + fileName; }

    QObject *sink = nullptr;
    QStringList calls;
};

class RecordingMergerBackend : public Tavrin::Multimedia::CAbstractVideoMergerBackend
{
public:
    using CAbstractVideoMergerBackend::notifyErrorOccurred;
    using CAbstractVideoMergerBackend::notifyMergeFinished;
    using CAbstractVideoMergerBackend::notifyMergeProgress;
    using CAbstractVideoMergerBackend::notifyMergeStarted;
    using CAbstractVideoMergerBackend::setState;

    void merge(const QUrl &a, const QUrl &b, const QUrl &out) override
    {
        // Only the last path part of each URL is recorded, which keeps the line free of temporary
        // folder names: /tmp/x/a.mp4, /tmp/x/b.mp4 and /tmp/x/c.mp4 give merge a.mp4 b.mp4 c.mp4.
        // The order is first input, second input, output.
        calls << "merge " + a.fileName() + " " + b.fileName() + " " + out.fileName();
    }

    QStringList calls;
};

class RecordingThumbnailBackend : public Tavrin::Multimedia::CAbstractVideoThumbnailCreatorBackend
{
public:
    using CAbstractVideoThumbnailCreatorBackend::notifyThumbnailCreationFailed;
    using CAbstractVideoThumbnailCreatorBackend::notifyThumbnailReady;

    // The request stays open until the test answers it with notifyThumbnailReady or
    // notifyThumbnailCreationFailed.
    void requestThumbnailImage(const QUrl &url) override { calls << "request " + url.fileName(); }
    // Only recorded: earlier request lines stay in calls, so a test sees both the requests and the
    // later cancel in order.
    void cancelThumbnailImageRequests() override { calls << "cancel"; }

    QStringList calls;
};
