/*
 * Collects changes as a list of records that the owner reads back in the order they were added.
 * Deletes and value changes share the list, so their relative order is kept.
 */
#include "libprojectdb/operations/cdbchangerecorder.h"

#include "libprojectdb/accessors/changesetvalueshelper.h"

namespace Tavrin::Database {

CDBChangeRecorder::CDBChangeRecorder() = default;

CDBChangeRecorder::~CDBChangeRecorder() = default;

void CDBChangeRecorder::reserveValueChangeRecords(int count)
{
    // The count comes on top of what is already there: with 3 records and a count of 10, room is
    // made for 13.
    m_records.reserve(m_records.size() + count);
}

const QList<CObjectValueChangeRecord> &CDBChangeRecorder::objectValueChangeRecordList() const
{
    return m_records;
}

void CDBChangeRecorder::addObjectDelete(ObjectType objectType, const QString &objectId)
{
    m_records.append(CObjectValueChangeRecord(objectType, objectId, true));
}

void CDBChangeRecorder::addObjectValueChange(ObjectType objectType, const QString &objectId,
                                             const QString &key, const QVariant &value,
                                             const QVariant &previousValue)
{
    // Only the new value is rounded; the previous one is stored as given.
    m_records.append(CObjectValueChangeRecord(objectType, objectId, key,
                                              ChangesetValuesHelper::roundLengthValue(key, value),
                                              previousValue));
}

void CDBChangeRecorder::addObjectValueChange(ObjectType objectType, const QString &objectId,
                                             const QString &key, const QVariant &value)
{
    // With no previous value supplied, the rounded value fills both places, so the record shows no
    // difference between old and new.
    const QVariant rounded = ChangesetValuesHelper::roundLengthValue(key, value);
    m_records.append(CObjectValueChangeRecord(objectType, objectId, key, rounded, rounded));
}

} // namespace Tavrin::Database
