#pragma once

#include "libscene3d/libscene3d_export.h"

#include "libqmlbridge/cqmldomainobject.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector3D>

// Where the operator last worked: the last address and the latitude and longitude that belong
// to it, kept in the settings store. Positions are (latitude, longitude, height).
class LIBSCENE3D_EXPORT CApplicationSettingsLastAddress : public QObject
{
    Q_OBJECT

public:
    explicit CApplicationSettingsLastAddress(QObject *parent = nullptr);

    static CApplicationSettingsLastAddress *instance();
    void initialize();

    Q_INVOKABLE QVector3D latLongFromWkt(QString wktString) const;
    Q_INVOKABLE QStringList loadLastAddressPosition() const;
    Q_INVOKABLE QStringList loadLatAndLongPosition() const;
    Q_INVOKABLE void saveLastAddressPosition(QString street, QString city, QString country);
    Q_INVOKABLE void saveLatAndLongPosition(QString street, QString city, QString latitude,
                                            QString longitude);
    Q_INVOKABLE void resetLatAndLongIfNeeded(QString currentStreet, QString currentCity);
    // The address of the active project's object with this id becomes the last address; an
    // object without one leaves the stored address.
    Q_INVOKABLE void saveAddressOfObject(const QString &id);

    QVector3D latLongFrom3dPosition(const QVector3D &position) const;
    QVariant getLatLongOfNodeFromSectionId(const QString &id) const;
    QVariant getLatLongOfNodeFromProject() const;
    void ifVariantIsCorrectLatAndLongThenSave(const QVariant &position);
    static bool addressTableIsFilled(const QStringList &list);

public slots:
    void updateLastAddressWhenActiveInspOrSectionIsChanged(
            Tavrin::QmlWrapper::CQmlDomainObject handle);
    void updateLastAddressWhenActiveProjectIsChanged();
};
