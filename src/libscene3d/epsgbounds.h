#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

// One projected coordinate system of the EPSG registry: its code, names, area of use (a
// longitude/latitude rectangle) and the countries it serves. A plain value.
class LIBSCENE3D_EXPORT EpsgBounds
{
    Q_GADGET
    Q_PROPERTY(double leftLongitude MEMBER leftLongitude CONSTANT)
    Q_PROPERTY(double leftLatitude MEMBER leftLatitude CONSTANT)
    Q_PROPERTY(double rightLongitude MEMBER rightLongitude CONSTANT)
    Q_PROPERTY(double rightLatitude MEMBER rightLatitude CONSTANT)
    Q_PROPERTY(int code MEMBER code CONSTANT)
    Q_PROPERTY(QString shortName MEMBER shortName CONSTANT)
    Q_PROPERTY(QString longName MEMBER longName CONSTANT)

public:
    double leftLongitude = 0;
    double leftLatitude = 0;
    double rightLongitude = 0;
    double rightLatitude = 0;
    int code = 0;
    QStringList countryCodes;
    QString shortName;
    QString longName;
};

Q_DECLARE_METATYPE(EpsgBounds)
