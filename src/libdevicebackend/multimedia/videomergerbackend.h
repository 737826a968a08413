#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libgstpipeline/cabstractpipeline.h"
#include "libmultimedia/cabstractvideomergerbackend.h"

#include <QUrl>

namespace Velk::Multimedia {

// Joins two MP4 files with H.264 video into one, without decoding. The result is written to a
// temporary file beside the output and renamed into place only when the merge is whole.
class LIBDEVICEBACKEND_EXPORT VideoMergerPipeline : public Tavrin::GStreamer::CAbstractPipeline
{
    Q_OBJECT

public:
    explicit VideoMergerPipeline(QObject *parent = nullptr);
    ~VideoMergerPipeline() override;

    void setOutoutFileUrl(const QUrl &url) { m_outputFileUrl = url; }
    void setInputFilesUrl(const QUrl &input1, const QUrl &input2);
    bool start();
    bool stop();
    bool isInitialized() const { return m_initialized; }
    // The file being written while a merge runs.
    QString temporaryPath() const { return m_temporaryPath; }

    bool prepareStateChange(GstState state) override;
    bool finishStateChange(GstState state) override;

protected:
    void asyncNotifyErrorOccurred(unsigned int errorDomain, int errorCode,
                                  const QString &errorMessage) override;
    void asyncNotifyEndOfStream() override;

private:
    bool initialize();
    bool prepare();
    void teardown();
    void discardTemporary();

    bool m_initialized = false;
    QUrl m_outputFileUrl;
    QUrl m_inputFile1Url;
    QUrl m_inputFile2Url;
    GstElement *m_fileSink = nullptr;
    GstElement *m_fileSource1 = nullptr;
    GstElement *m_fileSource2 = nullptr;
    QString m_temporaryPath;
};

class LIBDEVICEBACKEND_EXPORT VideoMergerBackend
    : public Tavrin::Multimedia::CAbstractVideoMergerBackend
{
    Q_OBJECT

public:
    explicit VideoMergerBackend(QObject *parent = nullptr);
    ~VideoMergerBackend() override;

    void initialize();
    // Refused with an error while a merge runs: the running one keeps its files.
    void merge(const QUrl &inputFile1Url, const QUrl &inputFile2Url,
               const QUrl &outputFileUrl) override;
    bool isMerging() const { return m_merging; }

private slots:
    void onPipelineStateChanged(int pipelineState);
    void onPipelineErrorOccurred(uint errorDomain, int errorCode, QString errorMessage);
    void onPipelineStreamStarted();
    void onPipelineStreamEnded();
    void onPipelineStreamProgress(int percent);

private:
    VideoMergerPipeline *m_pipeline = nullptr;
    bool m_merging = false;
};

} // namespace Velk::Multimedia
