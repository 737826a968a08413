#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/multimedia/isampleprocessor.h"
#include "libgstpipeline/cabstractpipeline.h"

#include <QString>

#include <atomic>

namespace Velk::Multimedia {

// Encodes the live picture, overlay included, into an MP4 file. Frames are re-timed so that a
// pause leaves no gap; the file's index is rewritten every 3 seconds, so a file cut off by a
// crash stays playable up to its last rewrite.
class LIBDEVICEBACKEND_EXPORT VideoRecordingPipeline : public Tavrin::GStreamer::CAbstractPipeline,
                                                       public ISampleProcessor
{
    Q_OBJECT

public:
    static constexpr qint64 FrameDuration = 33333333; // ns, one frame at 30 per second

    explicit VideoRecordingPipeline(QObject *parent = nullptr);
    ~VideoRecordingPipeline() override;

    void start(const QString &fileName, unsigned int bitrate, unsigned int width,
               unsigned int height);
    void shutdown();
    void pause();
    void resume();
    // Lets a frame held in a paused pipeline's source through, without taking new ones.
    void releaseBlockedFrame();
    bool prepareStateChange(GstState state) override;
    void processSample(GstSample *sample) override;

    bool isBuilt() const { return m_initialized; }
    // Frames repeated to fill the places of frames the encoder could not take in time, and the
    // frames written, of the running recording or else of the last one. The recording's quality
    // depends on it: a repeat is a frozen picture.
    quint64 repeatedFrames() const;
    quint64 writtenFrames() const;
    // Room the recording keeps free on its storage for what is still on its way to the file
    // and for the index of up to five hours; with less, the recording is ended and its file
    // finished over what it holds.
    static constexpr qint64 StorageReserveBytes = 12 * 1024 * 1024;

    // Nanoseconds of the last frame the recording took; 0 before the first and after shutdown.
    qint64 lastTimestamp() const { return m_lastTimestamp; }
    // Nanoseconds to the end of the frames on their way to the file, kept after the end until
    // the next start. It trails the taken time: after a gap in the live frames the rate element
    // gives the last frame taken a single slot, half way into the gap, and ends the file with it.
    qint64 writtenTimestamp() const { return m_writtenTimestamp; }

signals:
    // The storage filled up: the recording was ended at this many milliseconds, finished.
    void storageFull(qint64 milliseconds);

protected:
    void asyncNotifyErrorOccurred(unsigned int errorDomain, int errorCode,
                                  const QString &errorMessage) override;
    void asyncNotifyEndOfStream() override;

private:
    enum Element {
        AppSource,
        Rate,
        Convert,
        InputFilter,
        EncoderQueue,
        Encoder,
        OutFilter,
        NalModifier,
        Parser,
        MuxFilter,
        Muxer,
        Queue,
        FileSink,
        ElementCount
    };

    void initialize();
    void configure();
    void cleanup(bool pipelineOwnsElements);
    static GstPadProbeReturn pinCaps(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    static GstPadProbeReturn watchStorage(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    static GstPadProbeReturn noteWritten(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    qint64 storageRoom(qint64 muxedBytes) const;
    void noteRepeats();
    // The rate element's counter, or the one noted at the end of the recording.
    quint64 rateCount(const char *property, quint64 noted) const;

    QString m_fileName;
    QString m_recordedFile;
    quint64 m_repeatedFrames = 0;
    quint64 m_writtenFrames = 0;
    bool m_countsNoted = false; // the counts above are final: the element's are reset at NULL
    GstElement *m_elements[ElementCount] = {};
    bool m_initialized = false;
    std::atomic_bool m_paused{false};
    std::atomic_bool m_capsPinned{false};
    // The extent of the muxer's output and its write position (the streaming thread's), and
    // whether the storage ended the recording.
    // Starts so far, to tell whether the end report started the next recording.
    quint64 m_starts = 0;
    qint64 m_muxedBytes = 0;
    qint64 m_muxPosition = 0;
    std::atomic_bool m_storageFull{false};
    std::atomic<qint64> m_baseTimestamp{-1};
    std::atomic<qint64> m_lastTimestamp{0};
    std::atomic<qint64> m_writtenTimestamp{0};
    unsigned int m_bitrate = 3000;
    unsigned int m_width = 1920;
    unsigned int m_height = 1080;
    unsigned int m_queueBytes = 5000000;
    quint64 m_queueTime = 0;
    unsigned int m_queueBuffers = 0;
};

} // namespace Velk::Multimedia
