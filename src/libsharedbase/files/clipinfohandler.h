#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Tavrin::AppLogic {
class CVideoCreationHandler;
} // namespace Tavrin::AppLogic

namespace Tavrin::Database {
class CDomainObject;
} // namespace Tavrin::Database

namespace Tavrin::Multimedia {
class CVideoRecorder;
} // namespace Tavrin::Multimedia

namespace Tavrin::Shared {

// The clip information file beside a recorded video: when and with what it was recorded, its
// distance unit, the camera's laser calibration, and an index relating video time to distance,
// pan and tilt. Entries are collected in memory and the file is written once, at the end of the
// recording. A continued recording is indexed against the inspection video it will be merged
// into: its entries join that video's file only once the merge succeeded, after the old clip's
// duration; otherwise they go to a fresh file beside the recording. Belongs to its video creation
// handler; GUI thread.
class LIBSHAREDBASE_EXPORT ClipInfoHandler : public QObject
{
    Q_OBJECT

public:
    explicit ClipInfoHandler(Tavrin::AppLogic::CVideoCreationHandler *handler);
    ~ClipInfoHandler() override;

    // The video's folder, "/", its name up to the first ".", then ".txt".
    static QString videoPathToFilePath(const QString &videoPath);
    // A missing file is no error.
    static void removeInfoForVideo(const QString &videoPath);

    bool connectToVideoRecorder(Tavrin::Multimedia::CVideoRecorder *recorder);
    bool initRecordedVideoIndexing(const QString &videoPath);
    // Disconnects and writes what was collected; a continued recording whose merge did not
    // succeed is written beside the handler's recording instead.
    void endVideoIndexing();
    // The merged video took the inspection video's place: its entries are added to its file.
    void commitMergedVideoIndexing();

private slots:
    void onDistanceCounterValueChanged(double distance);
    void onPanValueChanged(double pan);
    void onTiltValueChanged(double tilt);
    void onObservationCreated(const QSharedPointer<Tavrin::Database::CDomainObject> &object);
    void onVideoRecorderStateChanged();

private:
    struct Entry
    {
        double time;
        double distance;
        int mark;
        double pan;
        double tilt;
    };

    void setVideoIndexingFilePath(const QString &videoPath);
    bool start();
    void resume(const QString &filePath);
    bool write(double time, double distance, int mark, double pan, double tilt);
    void writeClipInfo();
    void writeIndexInfo();
    void writeLaserCalibrationInfo();
    void writeInitialIndexingDistance();
    void connectSignalsForIndexing();
    void disconnectSignalsForIndexing();
    // Writes the file at filePath: the four sections, or only the entries when appending.
    bool writeFile(const QString &filePath, bool append, int firstNumber, double timeOffset);
    bool recordingTime(double &seconds) const;
    // Writes what was collected to m_filePath and ends the collection; keeps it while indexing is
    // switched off.
    void flushIndexing();
    void clearIndexing();

    QMap<QString, QVariant> m_clipInfo;
    QMap<QString, QVariant> m_indexInfo;
    QMap<QString, QVariant> m_laserCalibration;
    // In the order taken, which is the order of their numbers: as text, keys past Val99999
    // would sort among the five-digit ones.
    QVector<Entry> m_indexing;
    QString m_videoFileName;
    QString m_filePath;
    bool m_recorderPaused = false;
    bool m_resumed = false;
    // Indexing a continued recording against the video it is merged into.
    bool m_mergeTarget = false;
    // The existing file could not be read: it is never written over.
    bool m_unreadable = false;
    // A fresh file that must not replace one of that name found at the end.
    bool m_keepExisting = false;
    // The recording ended while indexing was off: its entries are kept, complete.
    bool m_ended = false;
    int m_counter = 0;
    // Milliseconds of the video a continued recording is merged into; -1 unknown.
    qint64 m_mergeOffset = -1;
    // Seconds added to every entry's time when it is written.
    double m_timeOffset = 0.0;
    Tavrin::AppLogic::CVideoCreationHandler *m_videoCreationHandler;
    double m_lastDistance = 0.0;
    double m_lastTime = 0.0;
    double m_pan = 0.0;
    double m_tilt = 0.0;
    double m_cameraConstant = 0.0;
    double m_distanceOffset = 0.0;
};

} // namespace Tavrin::Shared
