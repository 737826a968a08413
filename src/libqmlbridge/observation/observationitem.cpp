/*
 * Turns SQL records into QObjects whose properties QML can bind to. Loading goes through the
 * setters, so a reload signals just the fields whose values differ. An observation is filled in
 * two steps: first its own row, then one call for each media row, which builds a photo object and
 * puts it in one of two places.
 */
#include "libqmlbridge/observation/observationitem.h"

#include "libsharedbase/locale/clocalesupport.h"

#include <QVariant>

namespace App::Models {

QSharedPointer<ObservationPhotoData> ObservationPhotoData::create(const QSqlRecord &record)
{
    QSharedPointer<ObservationPhotoData> photo(new ObservationPhotoData);
    photo->load(record);
    return photo;
}

void ObservationPhotoData::load(const QSqlRecord &record)
{
    // QSqlRecord::value() gives an invalid variant for a column the query did not select, which
    // ends up here as an empty string or 0 instead of an error.
    setPk(record.value(QStringLiteral("OMM_PK")).toString());
    setType(record.value(QStringLiteral("OMM_Type")).toString());
    setFilename(record.value(QStringLiteral("OMM_FileName")).toString());
    setSortOrder(record.value(QStringLiteral("OMM_SortOrder")).toInt());
}

void ObservationPhotoData::setPk(const QString &pk)
{
    if (pk == m_pk)
        return;
    m_pk = pk;
    emit pkChanged(pk);
}

void ObservationPhotoData::setType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged(type);
}

void ObservationPhotoData::setFilename(const QString &filename)
{
    if (filename == m_filename)
        return;
    m_filename = filename;
    emit filenameChanged(filename);
}

void ObservationPhotoData::setSortOrder(int sortOrder)
{
    if (sortOrder == m_sortOrder)
        return;
    m_sortOrder = sortOrder;
    emit sortOrderChanged(sortOrder);
}

ObservationItem *ObservationItem::create(const QSqlRecord &record)
{
    auto *item = new ObservationItem;
    item->load(record);
    return item;
}

void ObservationItem::load(const QSqlRecord &record)
{
    setPk(record.value(QStringLiteral("OBS_PK")).toString());
    // The column names are fixed, so a query on a table with another distance column has to alias
    // it to OBS_Distance.
    setOpcode(record.value(QStringLiteral("OBS_OpCode")).toString());
    setObservation(record.value(QStringLiteral("OBS_Observation")).toString());
    setDistance(record.value(QStringLiteral("OBS_Distance")).toDouble());
}

void ObservationItem::loadPhotoData(const QSqlRecord &record)
{
    // The last row for a place wins: "PI2" followed by "CLI" leaves the video as photo 2.
    const QString type = record.value(QStringLiteral("OMM_Type")).toString();
    // Every medium other than the first photo, a video ("CLI") too, takes the second place.
    if (type == QLatin1String("PI1"))
        setPhoto1(ObservationPhotoData::create(record));
    else
        setPhoto2(ObservationPhotoData::create(record));
}

QString ObservationItem::distanceString() const
{
    return Tavrin::Shared::CLocaleSupport::distanceValueToLocalizedString(m_distance, true, true);
}

void ObservationItem::setPk(const QString &pk)
{
    if (pk == m_pk)
        return;
    m_pk = pk;
    emit pkChanged(pk);
}

void ObservationItem::setOpcode(const QString &opcode)
{
    if (opcode == m_opcode)
        return;
    m_opcode = opcode;
    emit opcodeChanged(opcode);
}

void ObservationItem::setObservation(const QString &observation)
{
    if (observation == m_observation)
        return;
    m_observation = observation;
    emit observationChanged(observation);
}

void ObservationItem::setDistance(double distance)
{
    if (distance == m_distance)
        return;
    // The member is stored before the signals go out, because distanceString() formats m_distance.
    // The text has a notify signal of its own, and without it bindings to the formatted distance
    // would keep the old text.
    m_distance = distance;
    emit distanceChanged(distance);
    emit distanceStringChanged(distanceString());
}

void ObservationItem::setPhoto1(const ObservationPhotoDataSharedPtr &photo)
{
    // Compares the pointers and not the contents. loadPhotoData() makes a new object each time, so
    // reading the same media row again still signals a change.
    if (photo == m_photo1)
        return;
    m_photo1 = photo;
    emit photo1Changed(m_photo1.data());
}

void ObservationItem::setPhoto2(const ObservationPhotoDataSharedPtr &photo)
{
    if (photo == m_photo2)
        return;
    m_photo2 = photo;
    emit photo2Changed(m_photo2.data());
}

} // namespace App::Models
