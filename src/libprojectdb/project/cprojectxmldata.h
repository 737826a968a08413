#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QDateTime>
#include <QString>

namespace Tavrin::Database {

class CProjectXMLDataPrivate;

// The contents of one project file "project.zd"; the size is not stored in the file. Not copied;
// belongs to one thread at a time.
class LIBPROJECTDB_EXPORT CProjectXMLData
{
public:
    CProjectXMLData();
    ~CProjectXMLData();

    CProjectXMLData(const CProjectXMLData &) = delete;
    CProjectXMLData &operator=(const CProjectXMLData &) = delete;

    // Resets every field but the size.
    void clear();

    QString applicationName() const;
    void setApplicationName(const QString &value);
    QString applicationVersion() const;
    void setApplicationVersion(const QString &value);
    QString machineName() const;
    void setMachineName(const QString &value);
    QString userName() const;
    void setUserName(const QString &value);
    QString fileType() const;
    void setFileType(const QString &value);
    QDateTime fileCreationDate() const;
    void setFileCreationDate(const QDateTime &value);
    QString projectName() const;
    void setProjectName(const QString &value);
    QString projectId() const;
    void setProjectId(const QString &value);
    QString description() const;
    void setDescription(const QString &value);
    QString clientName() const;
    void setClientName(const QString &value);
    QString contractorName() const;
    void setContractorName(const QString &value);
    QString dataFilePath() const;
    void setDataFilePath(const QString &value);
    QString projectPath() const;
    void setProjectPath(const QString &value);
    QString loginData() const;
    void setLoginData(const QString &value);
    QString tavrinSysDatabasePath() const;
    void setTavrinSysDatabasePath(const QString &value);
    QString tavrinUserDatabasePath() const;
    void setTavrinUserDatabasePath(const QString &value);
    QString projectVersion() const;
    void setProjectVersion(const QString &value);
    QString autoNamingFormat() const;
    void setAutoNamingFormat(const QString &value);
    QString autonamingCustomSectionFormat() const;
    void setAutonamingCustomSectionFormat(const QString &value);
    QString autonamingCustomNodeFormat() const;
    void setAutonamingCustomNodeFormat(const QString &value);
    QDateTime projectCreationDate() const;
    void setProjectCreationDate(const QDateTime &value);
    quint64 projectSize() const;
    void setProjectSize(quint64 value);

private:
    CProjectXMLDataPrivate *const d;
};

} // namespace Tavrin::Database
