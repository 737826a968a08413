#include "libqmlbridge/cmvphotocreationhandler.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libreporting/ccolumnnameextensions.h"

using namespace Tavrin::Database;
using Tavrin::Reporting::CColumnNameExtensions;

namespace Tavrin::QmlWrapper {

namespace {

QSharedPointer<CProjectObject> projectOfHandle(const CQmlDomainObject &handle)
{
    return CastObject<CProjectObject>(handle.object(), ObjectTypeProject);
}

// The metadata is one "key=value" a line: a line break inside a value would start a key of
// its own, which every later 3D photo carries on.
QString oneLine(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return value;
}

} // namespace

CMVPhotoCreationHandler::CMVPhotoCreationHandler(QObject *parent)
    : CPhotoCreationHandler(*CDatabaseLibrary::dbAccessManager(), parent)
{
    connect(this, &CPhotoCreationHandler::errorOccurred, this,
            &CMVPhotoCreationHandler::onErrorOccurred);
}

CMVPhotoCreationHandler::~CMVPhotoCreationHandler() = default;

void CMVPhotoCreationHandler::onErrorOccurred(CPhotoCreationHandler::Error error)
{
    emit errorOccurred(createErrorCode(error));
}

Base::CErrorCode CMVPhotoCreationHandler::refusal(Error error)
{
    return error == ErrorNone ? Base::CErrorCode() : createErrorCode(error);
}

Base::CErrorCode CMVPhotoCreationHandler::createPhotoForObservation(
        const CQmlDomainObject &observationObject, int observationSlot,
        Multimedia::CMediaObject *pMediaSource)
{
    QSharedPointer<CObservationObject> observation;
    const int type = observationObject.objectType();
    if (type == ObjectTypePipeObservation || type == ObjectTypeNodeObservation)
        observation = observationObject.object().staticCast<CObservationObject>();
    return refusal(createPhoto(observation, observationSlot, pMediaSource));
}

Base::CErrorCode CMVPhotoCreationHandler::createPhotoForProject(
        const CQmlDomainObject &projectObject, const QString &fileName,
        Multimedia::CMediaObject *pMediaSource)
{
    return refusal(createPhoto(projectOfHandle(projectObject), fileName, pMediaSource));
}

bool CMVPhotoCreationHandler::isMetaDataKeyHandledAutomatically(const QString &key) const
{
    return key != CColumnNameExtensions::photo3DStreet()
           && key != CColumnNameExtensions::photo3DCity()
           && key != CColumnNameExtensions::photo3DScale()
           && key != CColumnNameExtensions::photo3DOperator();
}

QString CMVPhotoCreationHandler::metaDataFor3D(const CQmlDomainObject &projectObject,
                                               const CQmlDomainObject &inspection,
                                               const QString &scale) const
{
    QString scaleText = oneLine(scale);
    // The whole figure only; a text that starts with the point stays as it is.
    const int point = scaleText.indexOf(QLatin1Char('.'));
    if (point > 0)
        scaleText.truncate(point);
    if (!inspection.isValid()) {
        return QStringLiteral("%1=1:%2").arg(CColumnNameExtensions::photo3DScale(), scaleText);
    }
    const CQmlDomainObject structure = inspection.parentObject();
    const QString street = oneLine(structure.readValue(QStringLiteral("OBJ_Street")).toString());
    const QString city = oneLine(structure.readValue(QStringLiteral("OBJ_City")).toString());
    const CDomainObjectPointer operatorRecord =
            inspection.object()->resolveExternalObject(QStringLiteral("INS_Operator_REF"));
    const QString operatorName =
            operatorRecord && operatorRecord->isValid()
                    ? oneLine(operatorRecord->readValue(QStringLiteral("OP_Name1")).toString())
                    : QString();
    QString text = QStringLiteral("%1=%2\n%3=%4\n%5=1:%6\n%7=%8")
                           .arg(CColumnNameExtensions::photo3DStreet(), street,
                                CColumnNameExtensions::photo3DCity(), city,
                                CColumnNameExtensions::photo3DScale(), scaleText,
                                CColumnNameExtensions::photo3DOperator(), operatorName);
    const QSharedPointer<CProjectObject> project = projectOfHandle(projectObject);
    const int photoCount = project ? project->photos3D().size() : 0;
    if (photoCount > 0) {
        // Keys such as a house or plot number pass from one 3D photo to the next. The stored
        // text ends in a line break, which reads as an empty key: that is no key to carry.
        const QHash<QString, QString> previous = project->photos3DMetaData(photoCount - 1);
        for (auto it = previous.cbegin(); it != previous.cend(); ++it) {
            if (!it.key().isEmpty() && isMetaDataKeyHandledAutomatically(it.key()))
                text += QStringLiteral("\n%1=%2").arg(it.key(), it.value());
        }
    }
    return text;
}

Base::CErrorCode CMVPhotoCreationHandler::createPhotoFor3D(const CQmlDomainObject &projectObject,
                                                           const CQmlDomainObject &inspection,
                                                           const QString &fileName,
                                                           const QString &scale,
                                                           Multimedia::CMediaObject *pMediaSource)
{
    setMetaData(metaDataFor3D(projectObject, inspection, scale));
    return refusal(createPhoto(projectOfHandle(projectObject), fileName, pMediaSource));
}

QString CMVPhotoCreationHandler::generateSimplePhotoFileName(
        const CQmlDomainObject &projectObject, Multimedia::CMediaObject *pMediaSource) const
{
    const QSharedPointer<CProjectObject> project = projectOfHandle(projectObject);
    return project ? CPhotoCreationHandler::generateSimplePhotoFileName(project, pMediaSource)
                   : QString();
}

QString CMVPhotoCreationHandler::generate3DPhotoFileName(
        const CQmlDomainObject &projectObject, Multimedia::CMediaObject *pMediaSource) const
{
    const QSharedPointer<CProjectObject> project = projectOfHandle(projectObject);
    return project ? CPhotoCreationHandler::generate3DPhotoFileName(project, pMediaSource)
                   : QString();
}

QString CMVPhotoCreationHandler::generate3DPhotoFileName(
        const CQmlDomainObject &projectObject, const QString &prefix,
        Multimedia::CMediaObject *pMediaSource) const
{
    const QSharedPointer<CProjectObject> project = projectOfHandle(projectObject);
    return project ? CPhotoCreationHandler::generate3DPhotoFileName(project, prefix, pMediaSource)
                   : QString();
}

QString CMVPhotoCreationHandler::generate3DPhotoFileNameFromIndex(
        const CQmlDomainObject &projectObject, int index) const
{
    const QSharedPointer<CProjectObject> project = projectOfHandle(projectObject);
    return project ? CPhotoCreationHandler::generate3DPhotoFileNameFromIndex(project, index)
                   : QString();
}

} // namespace Tavrin::QmlWrapper
