/*
 * Keeps the fields of one project in a reference-counted block, which the constructors fill and
 * the getters read back.
 */
#include "libcloudclient/cprojectinfo.h"

#include <QSharedData>

namespace Tavrin::Web {

// Defined here and not in the header, so a field can be added without changing the size of
// CProjectInfo.
class CProjectInfoPrivate : public QSharedData
{
public:
    QString projectName;
    QString projectId;
    QString webProjectId;
    QString projectFolderName;
    QDateTime creationDate;
    quint64 diskUsage = 0;
};

// Even an empty project allocates a block, so the getters can dereference d without a null check.
CProjectInfo::CProjectInfo() : d(new CProjectInfoPrivate) { }

CProjectInfo::CProjectInfo(const QString &projectName, const QString &projectId,
                           const QString &webProjectId, const QString &projectFolderName,
                           const QDateTime &creationDate, quint64 diskUsage)
    : d(new CProjectInfoPrivate)
{
    d->projectName = projectName;
    d->projectId = projectId;
    d->webProjectId = webProjectId;
    d->projectFolderName = projectFolderName;
    d->creationDate = creationDate;
    d->diskUsage = diskUsage;
}

// Defaulted here because the private class is complete only in this file. A copy shares the block
// and raises its count; the last owner destroyed frees it.
CProjectInfo::CProjectInfo(const CProjectInfo &other) = default;
CProjectInfo &CProjectInfo::operator=(const CProjectInfo &other) = default;
CProjectInfo::~CProjectInfo() = default;

QString CProjectInfo::projectName() const
{
    return d->projectName;
}
QString CProjectInfo::projectId() const
{
    return d->projectId;
}
QString CProjectInfo::webProjectId() const
{
    return d->webProjectId;
}
QString CProjectInfo::projectFolderName() const
{
    return d->projectFolderName;
}
QDateTime CProjectInfo::creationDate() const
{
    return d->creationDate;
}
quint64 CProjectInfo::diskUsage() const
{
    return d->diskUsage;
}

} // namespace Tavrin::Web
