#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace Tavrin::Database {
class CBaseDomainObjectDataAccessor;
}

namespace Tavrin::QmlWrapper {

// Keeps the node columns a section's form shows ("OBJ_FromNode_REF.OBJ_Type") and the node's
// own form in step, and copies the reference value into the node's key column. A copy changes
// the other side only when it changes a value, so an exchange ends after one round. The
// accessors are not owned. GUI thread.
class LIBQMLBRIDGE_EXPORT SectionToNodeSync : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
            Tavrin::Database::CBaseDomainObjectDataAccessor *masterDataAccessor READ
                    masterDataAccessor WRITE setMasterDataAccessor NOTIFY masterDataAccessorChanged)
    Q_PROPERTY(Tavrin::Database::CBaseDomainObjectDataAccessor *detailsDataAccessor READ
                       detailsDataAccessor WRITE setDetailsDataAccessor NOTIFY
                               detailsDataAccessorChanged)
    Q_PROPERTY(QString masterKeyName READ masterKeyName WRITE setMasterKeyname NOTIFY
                       masterKeyNameChanged)
    Q_PROPERTY(
            QString referenceKey READ referenceKey WRITE setReferenceKey NOTIFY referenceKeyChanged)

public:
    explicit SectionToNodeSync(QObject *parent = nullptr);
    ~SectionToNodeSync() override;

    Database::CBaseDomainObjectDataAccessor *masterDataAccessor() const;
    Database::CBaseDomainObjectDataAccessor *detailsDataAccessor() const;
    QString masterKeyName() const;
    QString referenceKey() const;

    void syncToMaster(const QString &columnName);
    void syncToDetails(const QString &columnName);

public slots:
    void setMasterDataAccessor(Tavrin::Database::CBaseDomainObjectDataAccessor *accessor);
    void setDetailsDataAccessor(Tavrin::Database::CBaseDomainObjectDataAccessor *accessor);
    void setMasterKeyname(const QString &name);
    void setReferenceKey(const QString &key);

signals:
    void masterDataAccessorChanged(Tavrin::Database::CBaseDomainObjectDataAccessor *accessor);
    void detailsDataAccessorChanged(Tavrin::Database::CBaseDomainObjectDataAccessor *accessor);
    void masterKeyNameChanged(const QString &name);
    void referenceKeyChanged(const QString &key);

private:
    QPointer<Database::CBaseDomainObjectDataAccessor> m_masterDataAccessor;
    QPointer<Database::CBaseDomainObjectDataAccessor> m_detailsDataAccessor;
    QString m_masterKeyName;
    QString m_referenceKey;
};

} // namespace Tavrin::QmlWrapper
