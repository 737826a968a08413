#pragma once

#include "libmultimedia/cmediaobject.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QPointer>
#include <QUrl>

namespace Tavrin::Multimedia {

class CAbstractVideoMergerBackend;

// Front that joins two recorded videos into one, asynchronously in the backend. GUI thread.
class LIBMULTIMEDIA_EXPORT CVideoMerger : public CMediaObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    // "Mergeing" is the name the meta-object system exports; QML uses it.
    enum State {
        StateStopped = 0,
        StateMergeing = 1,
        StateFinished = 2,
    };
    Q_ENUM(State)

    enum Error {
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorFileAccess = 2,
    };
    Q_ENUM(Error)

    explicit CVideoMerger(QObject *parent = nullptr);

    State state() const;
    void setBackend(Tavrin::Multimedia::CAbstractVideoMergerBackend *backend);

    static Tavrin::Base::CErrorCode createErrorCode(Tavrin::Multimedia::CVideoMerger::Error error);

    Q_INVOKABLE void merge(const QUrl &inputFile1Url, const QUrl &inputFile2Url,
                           const QUrl &outputFileUrl);

signals:
    void stateChanged();
    void mergeStarted();
    void mergeFinished();
    void mergeProgress(int percent);

private:
    QPointer<CAbstractVideoMergerBackend> m_backend;
};

} // namespace Tavrin::Multimedia
