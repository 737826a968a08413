/*
 * Carries three versions and an install date as one record. The versions are VersionType values
 * rather than strings; the conversion to and from text happens in DatabaseVersionModel, so code
 * using the record never handles the stored form.
 */
#pragma once

#include "liblogdb/abstractdbtable.h"
#include "liblogdb/versiontype.h"

#include <QDateTime>
#include <QString>

namespace Velk::LoggingDatabase {

// One row of the table "database_versions"; a plain value.
class LIBLOGDB_EXPORT DatabaseVersion : public AbstractDbTable
{
public:
    static const char ComponentName[];

    explicit DatabaseVersion(int id = 0);
    ~DatabaseVersion() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    // Getters return copies, so changing a returned version leaves the record as it was until the
    // setter is called.
    VersionType getSchemataVersion() const { return m_schemataVersion; }
    void setSchemataVersion(const VersionType &schemataVersion)
    {
        m_schemataVersion = schemataVersion;
    }
    VersionType getDbLibVersion() const { return m_dbLibVersion; }
    void setDbLibVersion(const VersionType &dbLibVersion) { m_dbLibVersion = dbLibVersion; }
    QDateTime getInstallDat() const { return m_installDat; }
    void setInstallDat(const QDateTime &installDat) { m_installDat = installDat; }
    VersionType getSchemaMinCompatibleVersion() const { return m_schemaMinCompatibleVersion; }
    void setSchemaMinCompatibleVersion(const VersionType &schemaMinCompatibleVersion)
    {
        m_schemaMinCompatibleVersion = schemaMinCompatibleVersion;
    }

private:
    VersionType m_schemataVersion;
    VersionType m_dbLibVersion;
    QDateTime m_installDat;
    // Only carried and compared for equality here; the record does not check it against the
    // schemata version, so setters may be called in any order.
    VersionType m_schemaMinCompatibleVersion;
};

LIBLOGDB_EXPORT bool operator==(const DatabaseVersion &left, const DatabaseVersion &right);
LIBLOGDB_EXPORT bool operator!=(const DatabaseVersion &left, const DatabaseVersion &right);

} // namespace Velk::LoggingDatabase
