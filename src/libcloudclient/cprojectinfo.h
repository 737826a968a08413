/*
 * Declares a value type for project details that is cheap to copy and can be carried in a
 * QVariant, alone or as a list.
 */
#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QMetaType>
#include <QString>

namespace Tavrin::Web {

class CProjectInfoPrivate;

// One project stored in the cloud; implicitly shared and never changed after construction.
class LIBCLOUDCLIENT_EXPORT CProjectInfo
{
public:
    CProjectInfo();
    CProjectInfo(const QString &projectName, const QString &projectId, const QString &webProjectId,
                 const QString &projectFolderName, const QDateTime &creationDate,
                 quint64 diskUsage);
    CProjectInfo(const CProjectInfo &other);
    CProjectInfo &operator=(const CProjectInfo &other);
    ~CProjectInfo();

    QString projectName() const;
    QString projectId() const;
    QString webProjectId() const;
    QString projectFolderName() const;
    QDateTime creationDate() const;
    quint64 diskUsage() const;

private:
    // This pointer type does not detach on write by itself: a setter added here would change every
    // copy sharing the block unless it called detach() first.
    QExplicitlySharedDataPointer<CProjectInfoPrivate> d;
};

} // namespace Tavrin::Web

Q_DECLARE_METATYPE(Tavrin::Web::CProjectInfo)
Q_DECLARE_METATYPE(QList<Tavrin::Web::CProjectInfo>)
