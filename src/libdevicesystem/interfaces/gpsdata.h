#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QDate>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QTime>

namespace Velk::Library {

// One GPS position, as the system interface hands it on.
struct LIBDEVICESYSTEM_EXPORT GpsData
{
    QDate date;
    QTime time;
    double latitude = 0.0;
    double longitude = 0.0;
    double accuracy = 0.0;
    double altitude = 0.0;
    double speed = 0.0;
    float heading = 0.0f;
    QString status = QStringLiteral("Off");

    // The nine keys QML reads; date and time in Qt's text date format.
    QJsonObject toJson() const;
    // A fix QML may use: "2D Fix", "3D Fix" or "Estimated Fix".
    bool isUsable() const;
};

} // namespace Velk::Library

Q_DECLARE_METATYPE(Velk::Library::GpsData)
