#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/io/record.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CContactObject;

// A participant of the meta database: client, contractor or project manager, with its contacts.
// A missing or NULL column reads as an empty text or false.
class LIBPROJECTDB_EXPORT CParticipantObject : public CDomainObject
{
public:
    explicit CParticipantObject(CDomainObjectPrivate *d);
    ~CParticipantObject() override;

    QString name();
    QString participantName();
    // "P_Display" when it is not empty, else the name.
    QString displayName();
    QString address();
    QString city();
    QString phone();
    QString email();
    QString logoFileName();
    bool isClient();
    bool isContractor();
    bool isManager();

    int contactCount();
    QSharedPointer<CContactObject> contact(int index);
    int indexOfContact(const QSharedPointer<CContactObject> &contact) const;

    // Every column, as text, under its placeholder key; the entry type stays INVALID.
    Record allData();

private:
    QString text(const QLatin1String &column);
};

} // namespace Tavrin::Database
