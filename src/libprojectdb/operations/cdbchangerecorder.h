#pragma once

#include "libprojectdb/core/cobjectvaluechangerecord.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QList>

namespace Tavrin::Database {

// The side changes a command collects while it runs, in recording order, to be written in one
// pass. Belongs to one command on the executor thread; never copied.
class LIBPROJECTDB_EXPORT CDBChangeRecorder
{
public:
    CDBChangeRecorder();
    ~CDBChangeRecorder();

    CDBChangeRecorder(const CDBChangeRecorder &) = delete;
    CDBChangeRecorder &operator=(const CDBChangeRecorder &) = delete;

    void reserveValueChangeRecords(int count);
    const QList<CObjectValueChangeRecord> &objectValueChangeRecordList() const;
    void addObjectDelete(ObjectType objectType, const QString &objectId);
    // Length, depth and distance values are rounded to 5 decimals first.
    void addObjectValueChange(ObjectType objectType, const QString &objectId, const QString &key,
                              const QVariant &value, const QVariant &previousValue);
    void addObjectValueChange(ObjectType objectType, const QString &objectId, const QString &key,
                              const QVariant &value);

private:
    QList<CObjectValueChangeRecord> m_records;
};

} // namespace Tavrin::Database
