/*
 * Declares the bindable objects behind one observation and its media. An observation holds its
 * photos through shared pointers, while its properties and signals hand them out as raw pointers
 * that QML can use. The static factories build an object and load it from a record; the photos
 * arrive later through separate records and stay null until then.
 */
#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QSqlRecord>
#include <QString>

namespace App::Models {

// One media row of an observation as the observation lists show it.
class LIBQMLBRIDGE_EXPORT ObservationPhotoData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString pk READ pk WRITE setPk NOTIFY pkChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)
    Q_PROPERTY(int sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)

public:
    // The photo has no QObject parent; the shared pointers alone decide how long it lives.
    static QSharedPointer<ObservationPhotoData> create(const QSqlRecord &record);
    void load(const QSqlRecord &record);

    QString pk() const { return m_pk; }
    QString type() const { return m_type; }
    QString filename() const { return m_filename; }
    int sortOrder() const { return m_sortOrder; }

public slots:
    // A setter returns without a signal when the value is unchanged, which also ends binding loops
    // that write the same value back.
    void setPk(const QString &pk);
    void setType(const QString &type);
    void setFilename(const QString &filename);
    void setSortOrder(int sortOrder);

signals:
    void pkChanged(const QString &pk);
    void typeChanged(const QString &type);
    void filenameChanged(const QString &filename);
    void sortOrderChanged(int sortOrder);

private:
    QString m_pk;
    QString m_type;
    QString m_filename;
    int m_sortOrder = 0;
};

using ObservationPhotoDataSharedPtr = QSharedPointer<ObservationPhotoData>;

// One observation with key, code, text, distance and its two photos.
class LIBQMLBRIDGE_EXPORT ObservationItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString pk READ pk WRITE setPk NOTIFY pkChanged)
    Q_PROPERTY(QString opcode READ opcode WRITE setOpcode NOTIFY opcodeChanged)
    Q_PROPERTY(QString observation READ observation WRITE setObservation NOTIFY observationChanged)
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY distanceChanged)
    Q_PROPERTY(QString distanceString READ distanceString NOTIFY distanceStringChanged)
    Q_PROPERTY(App::Models::ObservationPhotoData *photo1 READ photo1 NOTIFY photo1Changed)
    Q_PROPERTY(App::Models::ObservationPhotoData *photo2 READ photo2 NOTIFY photo2Changed)

public:
    // No parent; the caller owns the item.
    static ObservationItem *create(const QSqlRecord &record);
    // Overwrites the key, code, text and distance in place and leaves the photos as they are, so
    // pointers to the item stay valid across a reload.
    void load(const QSqlRecord &record);
    // Photo 1 from "PI1"; every other medium, "PI2" or a video, becomes photo 2.
    void loadPhotoData(const QSqlRecord &record);

    QString pk() const { return m_pk; }
    QString opcode() const { return m_opcode; }
    QString observation() const { return m_observation; }
    double distance() const { return m_distance; }
    // Two decimals, a blank and the distance unit, in the current locale.
    QString distanceString() const;
    // Null until a matching media row has been loaded. The item keeps its reference until the
    // photo is replaced or the item is destroyed, so a caller must not delete the pointer or hold
    // it beyond that.
    ObservationPhotoData *photo1() const { return m_photo1.data(); }
    ObservationPhotoData *photo2() const { return m_photo2.data(); }

public slots:
    void setPk(const QString &pk);
    void setOpcode(const QString &opcode);
    void setObservation(const QString &observation);
    // Announces the number and the formatted text together, as the text is derived from the
    // number.
    void setDistance(double distance);
    // The type is written with its full namespace because moc records parameter types as text, and
    // string-based lookups compare that text.
    void setPhoto1(const App::Models::ObservationPhotoDataSharedPtr &photo);
    void setPhoto2(const App::Models::ObservationPhotoDataSharedPtr &photo);

signals:
    void pkChanged(const QString &pk);
    void opcodeChanged(const QString &opcode);
    void observationChanged(const QString &observation);
    void distanceChanged(double distance);
    void distanceStringChanged(const QString &distanceString);
    void photo1Changed(App::Models::ObservationPhotoData *photo1);
    void photo2Changed(App::Models::ObservationPhotoData *photo2);

private:
    QString m_pk;
    QString m_opcode;
    QString m_observation;
    // Starts at 0.0, so loading a distance of 0 into a new item sends no change signal.
    double m_distance = 0.0;
    // Shared ownership lets a photo outlive its place here while other code still holds a
    // reference.
    ObservationPhotoDataSharedPtr m_photo1;
    ObservationPhotoDataSharedPtr m_photo2;
};

} // namespace App::Models
