/*
 * Holds an event's type, device and time; the values and messages belonging to it are separate
 * rows that refer to its id.
 */
#pragma once

#include "liblogdb/abstractdbtable.h"

#include <QDateTime>
#include <QString>

namespace Velk::LoggingDatabase {

// One row of the table "events"; a plain value.
class LIBLOGDB_EXPORT Event : public AbstractDbTable
{
public:
    static const char ComponentName[];

    explicit Event(int id = 0);
    ~Event() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    int getEventType() const { return m_eventType; }
    void setEventType(const int &eventType) { m_eventType = eventType; }
    int getDeviceId() const { return m_deviceId; }
    void setDeviceId(const int &deviceId) { m_deviceId = deviceId; }
    QDateTime getTimeStamp() const { return m_timeStamp; }
    void setTimeStamp(const QDateTime &timeStamp) { m_timeStamp = timeStamp; }

private:
    int m_eventType;
    // The id of a row in "devices", not a serial number. EventBatchWriter stores 0 here when it
    // finds no matching device.
    int m_deviceId;
    QDateTime m_timeStamp;
};

LIBLOGDB_EXPORT bool operator==(const Event &left, const Event &right);
LIBLOGDB_EXPORT bool operator!=(const Event &left, const Event &right);

} // namespace Velk::LoggingDatabase
