#pragma once

#include "libprojectdb/schema/objecttype.h"
#include "libreporting/libreporting_export.h"

#include <QList>
#include <QLocale>
#include <QSharedPointer>
#include <QString>
#include <QStringRef>
#include <QVariant>
#include <QVector>

namespace Tavrin::Database {
class CDomainObject;
} // namespace Tavrin::Database

namespace Tavrin::Templates {
class CCatalogTemplate;
class CTemplateColumn;
} // namespace Tavrin::Templates

namespace Tavrin::Reporting {

// Turns a report column name ("INS_Operator_REF/OP_Key", "OBJ_Size1::CAP") into what a report
// prints for a domain object: the value formatted by the column of the object's data template,
// a value list entry's caption, or the column's caption. No state but the misses already
// logged in the run; any thread, the report worker's above all. A missing template, view or
// column never stops a report: values fall back to the object's raw value, captions to an empty
// text.
class LIBREPORTING_EXPORT CColumnNameResolver
{
public:
    // The locale in force, without group separators: report numbers read as the forms show
    // them.
    static QLocale numberLocale();
    using ObjectPointer = QSharedPointer<Database::CDomainObject>;
    using TemplatePointer = QSharedPointer<Templates::CCatalogTemplate>;

    CColumnNameResolver() = delete;

    static QVariant valueFromColumn(const ObjectPointer &object, const QString &columnName,
                                    const QString &dataSourceId, bool *ok);
    static QVariant columnValue(const ObjectPointer &object, const QVector<QStringRef> &levels,
                                bool *ok);
    static QString columnCaption(const ObjectPointer &object, const QVector<QStringRef> &levels,
                                 const QString &columnName, const QString &programViewKey);
    static QVariant getColumnCaptionWithoutDomainObject(const QString &columnName,
                                                        const QString &dataSourceId);
    static Database::ObjectType getObjectTypeFromDatasourceName(const QString &dataSourceId);
    static QString getKeyFromDatasourceName(const QString &dataSourceId);

    static TemplatePointer getTemplate(const ObjectPointer &object);
    // A report run begins: what was missing is logged once again, once.
    static void beginRun();
    // The column stays valid while its template lives; the provider's cache keeps it, but a
    // caller that holds on to the column should hold the template too.
    static const Templates::CTemplateColumn *getColumn(const ObjectPointer &object,
                                                       const QString &columnName,
                                                       const QString &programViewKey);
    static const Templates::CTemplateColumn *getColumnFromObjectTypeAndCatalog(
            const QString &columnName, Database::ObjectType objectType,
            const TemplatePointer &catalogTemplate, const QString &programViewKey);
    static QList<Templates::CTemplateColumn *> getAllColumnsFromObjectTypeAndCatalog(
            Database::ObjectType objectType, const TemplatePointer &catalogTemplate);
    static QVariant getObjectUnit(const ObjectPointer &object);
    static QVariant sizeToProjectUnit(const ObjectPointer &object, const QString &columnName);
    static QVariant convertSizeUnitToProjectUnit(double value, const QString &unit);
    static QVariant getFormattedValue(const QVariant &value,
                                      const Templates::CTemplateColumn *column);
    static QVariant getValueForListItem(const TemplatePointer &catalogTemplate,
                                        const QString &value, const QString &listKey,
                                        bool byInternalValue);
    static bool isKeyValueListType(const Templates::CTemplateColumn *column);
    static bool isSizeColumn(const QString &columnName);
    static bool chopIfColumnContainsGivenIdentifier(QString &columnName, const QString &identifier);
};

} // namespace Tavrin::Reporting
