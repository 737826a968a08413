/*
 * Holds one value that belongs to an event, linked to it by the event's id, together with its unit
 * and value type. The value itself is kept as text, whatever its type.
 */
#pragma once

#include "liblogdb/abstractdbtable.h"

#include <QString>

namespace Velk::LoggingDatabase {

// One row of the table "event_values"; a plain value.
class LIBLOGDB_EXPORT EventValue : public AbstractDbTable
{
public:
    static const char ComponentName[];

    explicit EventValue(int id = 0);
    ~EventValue() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    // Zero until it is set. EventWriter writes no values for an event whose row failed, so the
    // rows it adds carry a nonzero id.
    int getEventId() const { return m_eventId; }
    void setEventId(const int &eventId) { m_eventId = eventId; }
    int getUnit() const { return m_unit; }
    void setUnit(const int &unit) { m_unit = unit; }
    int getValueType() const { return m_valueType; }
    void setValueType(const int &valueType) { m_valueType = valueType; }
    QString getValue() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }

private:
    int m_eventId;
    int m_unit;
    int m_valueType;
    QString m_value;
};

LIBLOGDB_EXPORT bool operator==(const EventValue &left, const EventValue &right);
LIBLOGDB_EXPORT bool operator!=(const EventValue &left, const EventValue &right);

} // namespace Velk::LoggingDatabase
