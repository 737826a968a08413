#pragma once

#include "liblogdb/abstractdbtable.h"

#include <QString>

namespace Velk::LoggingDatabase {

// One row of the table "value_types"; a plain value.
class LIBLOGDB_EXPORT ValueType : public AbstractDbTable
{
public:
    static const char ComponentName[];

    explicit ValueType(int id = 0);
    ~ValueType() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    int getType() const { return m_type; }
    void setType(const int &type) { m_type = type; }
    QString getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString getDescription() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }

private:
    int m_type;
    QString m_name;
    QString m_description;
};

LIBLOGDB_EXPORT bool operator==(const ValueType &left, const ValueType &right);
LIBLOGDB_EXPORT bool operator!=(const ValueType &left, const ValueType &right);

} // namespace Velk::LoggingDatabase
