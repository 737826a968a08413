#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {

class CProjectObject;

// What an edit screen needs of the object it edits: reads and writes of columns by name.
class LIBPROJECTDB_EXPORT ObjectDataAccessor : public QObject
{
    Q_OBJECT

public:
    explicit ObjectDataAccessor(QObject *parent = nullptr);
    ~ObjectDataAccessor() override;

    virtual ObjectType objectType() const = 0;
    virtual QVariant readValue(const QString &columnName, bool raw) = 0;
    virtual void writeValue(const QString &columnName, const QVariant &value) = 0;
    virtual void setReferenceToNewObject(const QString &columnName, const QVariant &keyValue) = 0;
    virtual QSharedPointer<CProjectObject> projectObject() const = 0;
    virtual bool overrideExternalRef(const QString &id, const QString &columnName) = 0;
};

} // namespace Tavrin::Database
