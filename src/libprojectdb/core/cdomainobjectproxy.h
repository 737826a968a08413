#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/idomainnotificationprocessor.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {

class CAsyncNotificationMapper;
class CDomainNotification;

// Signals the changes of one domain object in the proxy's own thread (the GUI thread in this
// system). Keeps its object alive; registered with its mapper for its whole life.
class LIBPROJECTDB_EXPORT CDomainObjectProxy : public QObject
{
    Q_OBJECT

public:
    CDomainObjectProxy(CAsyncNotificationMapper &mapper, const CDomainObjectPointer &object,
                       QObject *parent = nullptr);
    ~CDomainObjectProxy() override;

    CDomainObjectPointer domainObject() const;

signals:
    void objectListChanged(Tavrin::Database::ObjectListType listType);
    void objectValueChanged(QString key, QVariant previousValue,
                            Tavrin::Database::OperationSourceId sourceId);
    void objectValuesChanged(QList<QString> key);
    void objectDeleted();
    void objectUnloaded();

protected:
    void customEvent(QEvent *event) override;

private:
    void processNotification(const CDomainNotification &notification);

    CAsyncNotificationMapper &m_mapper;
    CDomainObjectPointer m_object;
};

} // namespace Tavrin::Database
