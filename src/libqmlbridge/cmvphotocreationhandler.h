#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libapplogic/cphotocreationhandler.h"
#include "libsharedbase/types/cerrorcode.h"

namespace Tavrin::Multimedia {
class CMediaObject;
} // namespace Tavrin::Multimedia

namespace Tavrin::QmlWrapper {

// The photo creation handler as QML calls it: handles in place of typed objects (a handle of
// another type reaches the base as a null object, which the base refuses), failures as error
// codes. Adds the metadata text of 3D photos. GUI thread.
class LIBQMLBRIDGE_EXPORT CMVPhotoCreationHandler : public Tavrin::AppLogic::CPhotoCreationHandler
{
    Q_OBJECT

public:
    explicit CMVPhotoCreationHandler(QObject *parent = nullptr);
    ~CMVPhotoCreationHandler() override;

    // Each returns the refusal of the request, no error once it is taken; a photo in progress
    // refuses without a signal, which would reach that photo's listeners.
    Q_INVOKABLE Tavrin::Base::CErrorCode createPhotoForObservation(
            const Tavrin::QmlWrapper::CQmlDomainObject &observationObject, int observationSlot,
            Tavrin::Multimedia::CMediaObject *pMediaSource);
    Q_INVOKABLE Tavrin::Base::CErrorCode createPhotoForProject(
            const Tavrin::QmlWrapper::CQmlDomainObject &projectObject, const QString &fileName,
            Tavrin::Multimedia::CMediaObject *pMediaSource);
    Q_INVOKABLE Tavrin::Base::CErrorCode createPhotoFor3D(
            const Tavrin::QmlWrapper::CQmlDomainObject &projectObject,
            const Tavrin::QmlWrapper::CQmlDomainObject &inspection, const QString &fileName,
            const QString &scale, Tavrin::Multimedia::CMediaObject *pMediaSource);
    // The next request only writes the picture file.
    Q_INVOKABLE void setUpdateOnly(bool updateOnly) { m_updateOnly = updateOnly; }
    Q_INVOKABLE QString
    generateSimplePhotoFileName(const Tavrin::QmlWrapper::CQmlDomainObject &projectObject,
                                Tavrin::Multimedia::CMediaObject *pMediaSource) const;
    Q_INVOKABLE QString
    generate3DPhotoFileName(const Tavrin::QmlWrapper::CQmlDomainObject &projectObject,
                            Tavrin::Multimedia::CMediaObject *pMediaSource) const;
    Q_INVOKABLE QString generate3DPhotoFileName(
            const Tavrin::QmlWrapper::CQmlDomainObject &projectObject, const QString &prefix,
            Tavrin::Multimedia::CMediaObject *pMediaSource) const;
    Q_INVOKABLE QString generate3DPhotoFileNameFromIndex(
            const Tavrin::QmlWrapper::CQmlDomainObject &projectObject, int index) const;
    // False for the keys the 3D photo writes itself.
    Q_INVOKABLE bool isMetaDataKeyHandledAutomatically(const QString &key) const;

    // The metadata text of a 3D photo; public for its table of cases.
    QString metaDataFor3D(const CQmlDomainObject &projectObject, const CQmlDomainObject &inspection,
                          const QString &scale) const;

signals:
    void errorOccurred(Tavrin::Base::CErrorCode errorCode);

private:
    static Tavrin::Base::CErrorCode refusal(Error error);

private slots:
    void onErrorOccurred(Tavrin::AppLogic::CPhotoCreationHandler::Error error);
};

} // namespace Tavrin::QmlWrapper
