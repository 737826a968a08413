/*
 * Reads a participant's columns as text through one private helper and builds the names, the
 * contact details and the role tests on it. Contacts are not held here but reached through the
 * companion's contact list, by position or by object. The whole row can also be turned into a
 * Record for use with placeholders.
 */
#include "libprojectdb/objects/cparticipantobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/objects/ccontactobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CParticipantObject::CParticipantObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CParticipantObject::~CParticipantObject() = default;

QString CParticipantObject::text(const QLatin1String &column)
{
    return readValue(column).toString();
}

QString CParticipantObject::name()
{
    return text(PARTICIPANT_NAME1_COLUMN);
}

QString CParticipantObject::participantName()
{
    return name();
}

QString CParticipantObject::displayName()
{
    const QString display = text(PARTICIPANT_DISPLAY_COLUMN);
    return display.isEmpty() ? name() : display;
}

QString CParticipantObject::address()
{
    return text(PARTICIPANT_ADDRESS1_COLUMN);
}

QString CParticipantObject::city()
{
    return text(PARTICIPANT_CITY_COLUMN);
}

QString CParticipantObject::phone()
{
    return text(PARTICIPANT_PHONE_COLUMN);
}

QString CParticipantObject::email()
{
    return text(PARTICIPANT_EMAIL_COLUMN);
}

QString CParticipantObject::logoFileName()
{
    return text(PARTICIPANT_LOGOFILE_COLUMN);
}

// The type column holds one code, so a given value satisfies at most one of the three role tests.
// The comparison is exact: "CLI" is a client, while "cli" or an empty text matches none of them.
bool CParticipantObject::isClient()
{
    return text(PARTICIPANT_TYPE_COLUMN) == QLatin1String("CLI");
}

bool CParticipantObject::isContractor()
{
    return text(PARTICIPANT_TYPE_COLUMN) == QLatin1String("CON");
}

bool CParticipantObject::isManager()
{
    return text(PARTICIPANT_TYPE_COLUMN) == QLatin1String("MAN");
}

int CParticipantObject::contactCount()
{
    return d_ptr->objectCount(ObjectListTypeContacts);
}

QSharedPointer<CContactObject> CParticipantObject::contact(int index)
{
    return CastObject<CContactObject>(d_ptr->object(ObjectListTypeContacts, index),
                                      ObjectTypeContact);
}

int CParticipantObject::indexOfContact(const QSharedPointer<CContactObject> &contact) const
{
    return d_ptr->indexOfObject(ObjectListTypeContacts, contact);
}

Record CParticipantObject::allData()
{
    // A map keeps one value per key, so if two columns gave the same placeholder key, only the
    // later one would remain. A NULL column is still entered, as an empty string.
    QVariantMap values;
    for (const QString &column : GetTableColumnList_PARTICIPANT())
        values.insert(MetaBaseModel::sqlColumnToPlaceholderKey(column),
                      QVariant(readValue(column).toString()));
    return Record(values);
}

} // namespace Tavrin::Database
