#pragma once

#include "libmultimedia/cvideomerger.h"

namespace Tavrin::Multimedia {

// What a merging implementation offers the merger front: mergeStarted, progress in percent,
// then mergeFinished or errorOccurred. Lives on the GUI thread.
class LIBMULTIMEDIA_EXPORT CAbstractVideoMergerBackend : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractVideoMergerBackend(QObject *parent = nullptr);

    virtual void merge(const QUrl &inputFile1, const QUrl &inputFile2, const QUrl &outputFile) = 0;

    CVideoMerger::State state() const { return m_state; }

signals:
    void stateChanged();
    void mergeStarted();
    void mergeFinished();
    void mergeProgress(int percent);
    void errorOccurred(Tavrin::Multimedia::CMediaObject::Error error);

protected:
    void setState(Tavrin::Multimedia::CVideoMerger::State state);
    void notifyErrorOccurred(Tavrin::Multimedia::CMediaObject::Error error);
    void notifyMergeStarted();
    void notifyMergeFinished();
    void notifyMergeProgress(int percent);

private:
    CVideoMerger::State m_state = CVideoMerger::StateStopped;
};

} // namespace Tavrin::Multimedia
