#pragma once

#include "libcatmanager/libcatmanager_export.h"

#include <QString>

namespace Tavrin::CATManagement {

// The registry's description of one data template; a plain copyable value.
class LIBCATMANAGER_EXPORT CTemplateDescriptor
{
public:
    enum Unit : qint32 { UnitNone = 0, UnitMetric = 1, UnitImperial = 2 };

    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    QString key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    QString description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    QString version() const { return m_version; }
    void setVersion(const QString &version) { m_version = version; }
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int sortOrder) { m_sortOrder = sortOrder; }
    Unit unit() const { return m_unit; }
    void setUnit(Unit unit) { m_unit = unit; }

    // The template's file: key + ".xml".
    QString fileName() const;

private:
    QString m_id;
    QString m_key;
    QString m_type;
    QString m_description;
    QString m_version;
    int m_sortOrder = -1;
    Unit m_unit = UnitNone;
};

} // namespace Tavrin::CATManagement
