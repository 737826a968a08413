/*
 * Carries one installed application version between the caller and a table model: plain getters
 * and setters over three fields, with the id kept in the base class. The setters neither check
 * their input nor touch the database.
 */
#pragma once

#include "liblogdb/abstractdbtable.h"

#include <QDateTime>
#include <QString>

namespace Velk::LoggingDatabase {

// One row of the table "application_versions"; a plain value.
class LIBLOGDB_EXPORT ApplicationVersion : public AbstractDbTable
{
public:
    // The table's name without its final "s".
    static const char ComponentName[];

    explicit ApplicationVersion(int id = 0);
    ~ApplicationVersion() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    QDateTime getInstallDat() const { return m_installDat; }
    void setInstallDat(const QDateTime &installDat) { m_installDat = installDat; }
    QString getApplicationVersion() const { return m_applicationVersion; }
    void setApplicationVersion(const QString &applicationVersion)
    {
        m_applicationVersion = applicationVersion;
    }
    QString getComment() const { return m_comment; }
    void setComment(const QString &comment) { m_comment = comment; }

private:
    // Invalid until set, as a default QDateTime is.
    QDateTime m_installDat;
    QString m_applicationVersion;
    QString m_comment;
};

// Two records not stored yet share id 0, so they are equal when their fields are.
LIBLOGDB_EXPORT bool operator==(const ApplicationVersion &left, const ApplicationVersion &right);
LIBLOGDB_EXPORT bool operator!=(const ApplicationVersion &left, const ApplicationVersion &right);

} // namespace Velk::LoggingDatabase
