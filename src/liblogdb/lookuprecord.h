#pragma once

#include "liblogdb/abstractdbtable.h"

#include <QString>

namespace Velk::LoggingDatabase {

// The shared shape of the lookup rows that name a code: the code, its name and a description.
class LIBLOGDB_EXPORT LookupRecord : public AbstractDbTable
{
public:
    ~LookupRecord() override;

    int getType() const { return m_type; }
    void setType(const int &type) { m_type = type; }
    QString getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString getDescription() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }

protected:
    explicit LookupRecord(int id);
    LookupRecord(const LookupRecord &) = default;
    LookupRecord &operator=(const LookupRecord &) = default;

    // Equal ids and fields; the kind is the caller's to match.
    bool equals(const LookupRecord &other) const;

private:
    int m_type;
    QString m_name;
    QString m_description;
};

} // namespace Velk::LoggingDatabase
