#include "libprojectdb/project/cprojectxmldata.h"

namespace Tavrin::Database {

class CProjectXMLDataPrivate
{
public:
    QString m_applicationName;
    QString m_applicationVersion;
    QString m_machineName;
    QString m_userName;
    QString m_fileType;
    QDateTime m_fileCreationDate;
    QString m_projectName;
    QString m_projectId;
    QString m_description;
    QString m_clientName;
    QString m_contractorName;
    QString m_dataFilePath;
    QString m_projectPath;
    QString m_loginData;
    QString m_tavrinSysDatabasePath;
    QString m_tavrinUserDatabasePath;
    QString m_projectVersion;
    QString m_autoNamingFormat;
    QString m_autonamingCustomSectionFormat;
    QString m_autonamingCustomNodeFormat;
    QDateTime m_projectCreationDate;
    quint64 m_projectSize = 0;
};

CProjectXMLData::CProjectXMLData() : d(new CProjectXMLDataPrivate) { }

CProjectXMLData::~CProjectXMLData()
{
    delete d;
}

void CProjectXMLData::clear()
{
    const quint64 size = d->m_projectSize;
    *d = CProjectXMLDataPrivate();
    d->m_projectSize = size;
}

QString CProjectXMLData::applicationName() const
{
    return d->m_applicationName;
}

void CProjectXMLData::setApplicationName(const QString &value)
{
    d->m_applicationName = value;
}

QString CProjectXMLData::applicationVersion() const
{
    return d->m_applicationVersion;
}

void CProjectXMLData::setApplicationVersion(const QString &value)
{
    d->m_applicationVersion = value;
}

QString CProjectXMLData::machineName() const
{
    return d->m_machineName;
}

void CProjectXMLData::setMachineName(const QString &value)
{
    d->m_machineName = value;
}

QString CProjectXMLData::userName() const
{
    return d->m_userName;
}

void CProjectXMLData::setUserName(const QString &value)
{
    d->m_userName = value;
}

QString CProjectXMLData::fileType() const
{
    return d->m_fileType;
}

void CProjectXMLData::setFileType(const QString &value)
{
    d->m_fileType = value;
}

QDateTime CProjectXMLData::fileCreationDate() const
{
    return d->m_fileCreationDate;
}

void CProjectXMLData::setFileCreationDate(const QDateTime &value)
{
    d->m_fileCreationDate = value;
}

QString CProjectXMLData::projectName() const
{
    return d->m_projectName;
}

void CProjectXMLData::setProjectName(const QString &value)
{
    d->m_projectName = value;
}

QString CProjectXMLData::projectId() const
{
    return d->m_projectId;
}

void CProjectXMLData::setProjectId(const QString &value)
{
    d->m_projectId = value;
}

QString CProjectXMLData::description() const
{
    return d->m_description;
}

void CProjectXMLData::setDescription(const QString &value)
{
    d->m_description = value;
}

QString CProjectXMLData::clientName() const
{
    return d->m_clientName;
}

void CProjectXMLData::setClientName(const QString &value)
{
    d->m_clientName = value;
}

QString CProjectXMLData::contractorName() const
{
    return d->m_contractorName;
}

void CProjectXMLData::setContractorName(const QString &value)
{
    d->m_contractorName = value;
}

QString CProjectXMLData::dataFilePath() const
{
    return d->m_dataFilePath;
}

void CProjectXMLData::setDataFilePath(const QString &value)
{
    d->m_dataFilePath = value;
}

QString CProjectXMLData::projectPath() const
{
    return d->m_projectPath;
}

void CProjectXMLData::setProjectPath(const QString &value)
{
    d->m_projectPath = value;
}

QString CProjectXMLData::loginData() const
{
    return d->m_loginData;
}

void CProjectXMLData::setLoginData(const QString &value)
{
    d->m_loginData = value;
}

QString CProjectXMLData::tavrinSysDatabasePath() const
{
    return d->m_tavrinSysDatabasePath;
}

void CProjectXMLData::setTavrinSysDatabasePath(const QString &value)
{
    d->m_tavrinSysDatabasePath = value;
}

QString CProjectXMLData::tavrinUserDatabasePath() const
{
    return d->m_tavrinUserDatabasePath;
}

void CProjectXMLData::setTavrinUserDatabasePath(const QString &value)
{
    d->m_tavrinUserDatabasePath = value;
}

QString CProjectXMLData::projectVersion() const
{
    return d->m_projectVersion;
}

void CProjectXMLData::setProjectVersion(const QString &value)
{
    d->m_projectVersion = value;
}

QString CProjectXMLData::autoNamingFormat() const
{
    return d->m_autoNamingFormat;
}

void CProjectXMLData::setAutoNamingFormat(const QString &value)
{
    d->m_autoNamingFormat = value;
}

QString CProjectXMLData::autonamingCustomSectionFormat() const
{
    return d->m_autonamingCustomSectionFormat;
}

void CProjectXMLData::setAutonamingCustomSectionFormat(const QString &value)
{
    d->m_autonamingCustomSectionFormat = value;
}

QString CProjectXMLData::autonamingCustomNodeFormat() const
{
    return d->m_autonamingCustomNodeFormat;
}

void CProjectXMLData::setAutonamingCustomNodeFormat(const QString &value)
{
    d->m_autonamingCustomNodeFormat = value;
}

QDateTime CProjectXMLData::projectCreationDate() const
{
    return d->m_projectCreationDate;
}

void CProjectXMLData::setProjectCreationDate(const QDateTime &value)
{
    d->m_projectCreationDate = value;
}

quint64 CProjectXMLData::projectSize() const
{
    return d->m_projectSize;
}

void CProjectXMLData::setProjectSize(quint64 value)
{
    d->m_projectSize = value;
}

} // namespace Tavrin::Database
