#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/metaenums.h"
#include "libprojectdb/schema/objecttype.h"

#include <QObject>
#include <QVariantMap>

namespace Tavrin::Database {

// One participant, operator or equipment row in memory: values under the columns' placeholder
// keys, and the row's entry type. A value; copies carry the values and the type.
class LIBPROJECTDB_EXPORT Record : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::Database::ObjectType objectType READ objectType CONSTANT)

public:
    // The entry type comes from "__metaType", which is not kept among the values.
    explicit Record(const QVariantMap &data = QVariantMap());
    explicit Record(MetaEnums::MetaEntryType type);
    Record(const Record &other);
    Record &operator=(const Record &other);
    ~Record() override;

    QVariantMap toSqlValues() const;
    QVariantMap constDataHelper() const;
    MetaEnums::MetaEntryType metaType() const;
    ObjectType objectType() const;

    static MetaEnums::MetaEntryType metaTypeForString(const QString &code);

    bool isEmpty() const { return m_data.isEmpty(); }
    bool hasValue(const QString &key) const { return m_data.contains(key); }
    QVariant value(const QString &key) const { return m_data.value(key); }
    // Stores the value; a participant's entry type follows a changed ":p_type".
    void setValue(const QString &key, const QVariant &value);

private:
    void adjustParticipantMetaType();

    QVariantMap m_data;
    MetaEnums::MetaEntryType m_metaType = MetaEnums::INVALID;
};

} // namespace Tavrin::Database
