/*
 * Answers the two photo file name columns from the current row's photo and leaves other columns to
 * the base class. Both value() and outside callers reach the photo through currentPhoto(), which
 * builds on the subclass's sourceObject().
 */
#include "libreporting/datasources/cgenericphotodatasource.h"

#include "libprojectdb/inspectionobjects/cobservationphotoobject.h"
#include "libreporting/ccolumnnameextensions.h"

namespace Tavrin::Reporting {

CGenericPhotoDataSource::CGenericPhotoDataSource(const QString &id, QObject *parent)
    : CGenericDataSource(id, parent)
{ }

CGenericPhotoDataSource::~CGenericPhotoDataSource() = default;

QSharedPointer<Database::CObservationPhotoObject> CGenericPhotoDataSource::currentPhoto(
        bool *ok) const
{
    QSharedPointer<Database::CObservationPhotoObject> photo;
    const QSharedPointer<Database::CDomainObject> object = sourceObject();
    // The object type is tested before the cast, so another kind of object in the row counts as no
    // photo.
    if (object && object->objectType() == Database::ObjectTypePipeObservationPhoto)
        photo = qSharedPointerDynamicCast<Database::CObservationPhotoObject>(object);
    if (ok)
        *ok = !photo.isNull();
    return photo;
}

QVariant CGenericPhotoDataSource::value(const QString &column, bool *ok, int role) const
{
    // These names must match exactly. Without a photo the result is an invalid value, and
    // currentPhoto() has already set ok to false.
    const bool bare = column == CColumnNameExtensions::photoFileName();
    if (bare || column == CColumnNameExtensions::fullPhotoFileName()) {
        const QSharedPointer<Database::CObservationPhotoObject> photo = currentPhoto(ok);
        if (!photo)
            return QVariant();
        return QVariant(bare ? photo->fileName() : photo->fullFileName());
    }
    return CGenericDataSource::value(column, ok, role);
}

} // namespace Tavrin::Reporting
