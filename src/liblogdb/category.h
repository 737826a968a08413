/*
 * Holds a category's type and name on top of what AbstractDbTable keeps, with no database access
 * of its own.
 */
#pragma once

#include "liblogdb/abstractdbtable.h"

#include <QString>

namespace Velk::LoggingDatabase {

// One row of the table "categorys"; a plain value.
class LIBLOGDB_EXPORT Category : public AbstractDbTable
{
public:
    // CategoryModel returns this same name, so record and model agree on it.
    static const char ComponentName[];

    // The default argument allows Category(), while explicit keeps a plain int from turning into a
    // record unnoticed.
    explicit Category(int id = 0);
    ~Category() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    int getType() const { return m_type; }
    void setType(const int &type) { m_type = type; }
    QString getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

private:
    int m_type;
    QString m_name;
};

LIBLOGDB_EXPORT bool operator==(const Category &left, const Category &right);
LIBLOGDB_EXPORT bool operator!=(const Category &left, const Category &right);

} // namespace Velk::LoggingDatabase
