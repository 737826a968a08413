/*
 * Describes one device by its type, node id, serial number and a flag, without touching the
 * database.
 */
#pragma once

#include "liblogdb/abstractdbtable.h"

#include <QString>

namespace Velk::LoggingDatabase {

// One row of the table "devices"; a plain value.
class LIBLOGDB_EXPORT Device : public AbstractDbTable
{
public:
    static const char ComponentName[];

    explicit Device(int id = 0);
    ~Device() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    int getDeviceType() const { return m_deviceType; }
    void setDeviceType(const int &deviceType) { m_deviceType = deviceType; }
    QString getCanNodeId() const { return m_canNodeId; }
    void setCanNodeId(const QString &canNodeId) { m_canNodeId = canNodeId; }
    // Text here, whereas QueuedEvent carries the serial number as a number; EventBatchWriter turns
    // it into decimal text, 4711 into "4711", to find the row.
    QString getSerialNumber() const { return m_serialNumber; }
    void setSerialNumber(const QString &serialNumber) { m_serialNumber = serialNumber; }
    bool getIsAtex() const { return m_isAtex; }
    void setIsAtex(const bool &isAtex) { m_isAtex = isAtex; }

private:
    // Kept as a number rather than as a DeviceType object, so the record does not load anything.
    int m_deviceType;
    QString m_canNodeId;
    QString m_serialNumber;
    bool m_isAtex;
};

LIBLOGDB_EXPORT bool operator==(const Device &left, const Device &right);
LIBLOGDB_EXPORT bool operator!=(const Device &left, const Device &right);

} // namespace Velk::LoggingDatabase
