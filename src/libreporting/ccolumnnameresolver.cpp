/*
 * Resolves a report column name to a printable value or caption. valueFromColumn is the entry
 * point: the name's suffix decides whether the caption comes from the active project's template,
 * from the object's own template, or whether a value is read. columnCaption and columnValue then
 * walk the "/" levels from object to referenced object, and findColumn supplies the template
 * column that gives the caption or the format. Single-column lookups end in
 * getColumnFromObjectTypeAndCatalog, which searches one program view by bound column name. Logged
 * misses and view keys are shared by all threads behind one mutex until beginRun clears them.
 */
#include "libreporting/ccolumnnameresolver.h"

#include "libapplogic/cobjectdefaultvalueprovider.h"
#include "liblogging/clogger.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libreporting/ccolumnnameextensions.h"
#include "libreporting/creportcontentnames.h"
#include "libreporting/creportinglibrary.h"
#include "libreporting/icatalogtemplateprovider.h"
#include "libsettings/appstate.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cdecimalcolumn.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QSet>
#include <QtMath>

namespace Tavrin::Reporting {

namespace {

using Templates::CTemplateColumn;

const QString ResolverLogSource = QStringLiteral("ColumnNameResolver");
const QString UnknownKey = QStringLiteral("UNKNOWN_KEY");
// This and the next constant are bits of a column's typeFlags(), tested with &: a column with
// flags 34 has both.
constexpr int KeyValueListFlag = 2;
constexpr int InternalValueFlag = 32;
constexpr double FeetPerMetre = 3.280839895013123;

void logResolver(Logging::CLogger::LogLevel level, const QString &text)
{
    Logging::CLogger::logMessage(level, ResolverLogSource, text);
}

// A report asks for the same missing column once per row; the log hears of it once per run.
// The program view keys are looked up once per object type for the same reason.
struct RunMemory
{
    // Guards both containers below. It is not recursive, so a function holding it must not call
    // another one here that locks it.
    QMutex mutex;
    // Holds whole message texts, so the same kind of miss is logged again for another column or
    // view.
    QSet<QString> logged;
    // Empty keys are stored too, so a type without a view is also looked up just once per run.
    QHash<int, QString> viewKeys;
};

RunMemory &runMemory()
{
    // Created on first use, which C++ makes thread-safe, and shared by the whole process.
    static RunMemory memory;
    return memory;
}

void logResolverOnce(Logging::CLogger::LogLevel level, const QString &text)
{
    RunMemory &memory = runMemory();
    {
        // Test and insert happen under one lock, so of two threads with the same text only one
        // goes on to log. The lock is released before the logger is called.
        QMutexLocker locker(&memory.mutex);
        if (memory.logged.contains(text))
            return;
        memory.logged.insert(text);
    }
    logResolver(level, text);
}

QString programViewKeyOf(Database::ObjectType objectType)
{
    RunMemory &memory = runMemory();
    {
        QMutexLocker locker(&memory.mutex);
        const auto known = memory.viewKeys.constFind(int(objectType));
        if (known != memory.viewKeys.constEnd())
            return known.value();
    }
    // Looked up without the lock. Two threads may therefore both ask for the same type, in which
    // case the second insert overwrites the first.
    const QString key =
            AppLogic::CObjectDefaultValueProvider::programViewKeyForObjectType(objectType);
    QMutexLocker locker(&memory.mutex);
    memory.viewKeys.insert(int(objectType), key);
    return key;
}

// A column together with the template that owns it, so that the column outlives the lookup
// even when the provider's cache lets the template go meanwhile.
struct HeldColumn
{
    CColumnNameResolver::TemplatePointer catalogTemplate;
    // Null if the object, template, view or column is missing; catalogTemplate may still be set in
    // the last two cases.
    const CTemplateColumn *column = nullptr;
};

// An empty programViewKey selects the default view of the object's type. A null object and a
// missing template share one message text, so together they are logged once per run.
HeldColumn findColumn(const CColumnNameResolver::ObjectPointer &object, const QString &columnName,
                      const QString &programViewKey)
{
    HeldColumn held;
    if (object)
        held.catalogTemplate = CColumnNameResolver::getTemplate(object);
    if (!object || !held.catalogTemplate) {
        logResolverOnce(
                Logging::CLogger::Error,
                QStringLiteral("getColumn has null domain object or null catalog template object"));
        return held;
    }
    held.column = CColumnNameResolver::getColumnFromObjectTypeAndCatalog(
            columnName, object->objectType(), held.catalogTemplate, programViewKey);
    return held;
}

// The returned references point into columnName, so that string must outlive them unchanged. Empty
// parts are kept: "A//B" gives "A", "" and "B", which lets the callers stop at the gap instead of
// joining A to B.
QVector<QStringRef> levelsOf(const QString &columnName)
{
    return columnName.splitRef(CColumnNameExtensions::columnLevelSeparator(), Qt::KeepEmptyParts,
                               Qt::CaseSensitive);
}

// Returns an invalid QDateTime if no attempt succeeds; getFormattedValue then prints the stored
// text as it is.
QDateTime parseStoredDateTime(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        // The databases keep "yyyy-MM-dd HH:mm:ss.zzz", with a blank between date and time.
        QString withT = text;
        // The date "2024-03-05" fills positions 0 to 9, so position 10 is where the blank or the
        // "T" stands.
        if (withT.size() > 10 && withT.at(10) == QLatin1Char(' '))
            withT[10] = QLatin1Char('T');
        parsed = QDateTime::fromString(withT, Qt::ISODateWithMs);
    }
    if (!parsed.isValid()) {
        // The last attempt reads a date alone and sets the time to midnight, which a time column
        // prints as "00:00".
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            parsed = QDateTime(date, QTime(0, 0));
    }
    return parsed;
}

} // namespace

// Changes columnName only on a match, so several suffixes can be tried on the same string in turn.
// "OBJ_Size1::CAP" with "::CAP" becomes "OBJ_Size1" and yields true.
bool CColumnNameResolver::chopIfColumnContainsGivenIdentifier(QString &columnName,
                                                              const QString &identifier)
{
    if (!columnName.endsWith(identifier, Qt::CaseSensitive))
        return false;
    columnName.chop(identifier.size());
    return true;
}

// The caption branches return without writing *ok, so the value the caller put there stands. ok
// may be null.
QVariant CColumnNameResolver::valueFromColumn(const ObjectPointer &object,
                                              const QString &columnName,
                                              const QString &dataSourceId, bool *ok)
{
    static const QString profileSuffix = QStringLiteral("::CAP_PROFILE");
    QString name = columnName;
    QString programViewKey;
    // "OBJ_Size1::CAP_PROFILE" is handled as "OBJ_Size1::CAP", but its column is looked up in the
    // view "grid_s" instead of the default view of the object's type.
    if (name.endsWith(profileSuffix)) {
        name.replace(profileSuffix, CColumnNameExtensions::columnCaptionIdentifier());
        programViewKey = QStringLiteral("grid_s");
    }
    if (name.isEmpty()) {
        if (ok)
            *ok = false;
        return QVariant();
    }
    // Must come before the test for a null object, since this caption is found through the active
    // project and the data source id.
    if (chopIfColumnContainsGivenIdentifier(name,
                                            CColumnNameExtensions::columnCaptionAlwaysIdentifier()))
        return getColumnCaptionWithoutDomainObject(name, dataSourceId);
    // No object counts as success with nothing to print, unlike an empty name, which sets *ok to
    // false.
    if (!object) {
        if (ok)
            *ok = true;
        return QVariant();
    }
    if (chopIfColumnContainsGivenIdentifier(name,
                                            CColumnNameExtensions::columnCaptionIdentifier())) {
        const QVector<QStringRef> levels = levelsOf(name);
        QString column = levels.isEmpty() ? QString() : levels.last().toString();
        // A "&" in the last level stands for a "." in the bound column name: "A&B" is looked up as
        // "A.B".
        column.replace(QLatin1Char('&'), QLatin1Char('.'));
        return QVariant(columnCaption(object, levels, column, programViewKey));
    }
    return columnValue(object, levelsOf(name), ok);
}

// For "INS_Operator_REF/OP_Key" the first level is an external key, so current moves to the
// referenced object, and OP_Key is read there. The first level that is no external key supplies
// the value, and levels after it are ignored. If a reference resolves to nothing, a level is
// empty, or the name ends on a reference, the loop runs out and *ok becomes false.
QVariant CColumnNameResolver::columnValue(const ObjectPointer &object,
                                          const QVector<QStringRef> &levels, bool *ok)
{
    ObjectPointer current = object;
    for (const QStringRef &levelRef : levels) {
        if (!current || levelRef.isEmpty())
            break;
        const QString level = levelRef.toString();
        if (current->isExternalKey(level)) {
            current = current->resolveExternalObject(level);
            continue;
        }
        // Set before the column lookup: a column missing from the template still counts as success
        // and gives the raw value.
        if (ok)
            *ok = true;
        // held must live until the return, because it keeps the template alive while the column is
        // used below.
        const HeldColumn held = findColumn(current, level, QString());
        const QVariant value = current->readValue(level);
        if (!held.column)
            return value;
        // The stored value is a key into the template list named by dataSource(), so the entry's
        // caption is printed in its place.
        if (isKeyValueListType(held.column)) {
            return getValueForListItem(held.catalogTemplate, value.toString(),
                                       held.column->dataSource(),
                                       (held.column->typeFlags() & InternalValueFlag) != 0);
        }
        return getFormattedValue(value, held.column);
    }
    if (ok)
        *ok = false;
    return QVariant();
}

// Looks for columnName in the object reached at each level and returns the first caption found, so
// intermediate objects are searched too and may log a miss. An unresolved reference or an unknown
// column gives an empty caption.
QString CColumnNameResolver::columnCaption(const ObjectPointer &object,
                                           const QVector<QStringRef> &levels,
                                           const QString &columnName, const QString &programViewKey)
{
    ObjectPointer current = object;
    const bool severalLevels = levels.size() > 1;
    for (const QStringRef &levelRef : levels) {
        if (!current)
            break;
        if (levelRef.isEmpty())
            return QString();
        const QString level = levelRef.toString();
        // With a single level the reference is not followed, so "INS_Operator_REF::CAP" gives the
        // caption of the reference column itself rather than searching the referenced object for
        // it.
        if (severalLevels && current->isExternalKey(level)) {
            current = current->resolveExternalObject(level);
            if (!current)
                break;
        }
        const HeldColumn held = findColumn(current, columnName, programViewKey);
        if (held.column)
            return held.column->caption();
    }
    return QString();
}

// The name is matched as a whole, without following "/" levels. An invalid QVariant is returned if
// the template id, template, object type or column cannot be found.
QVariant CColumnNameResolver::getColumnCaptionWithoutDomainObject(const QString &columnName,
                                                                  const QString &dataSourceId)
{
    const QString templateId = Database::CDomainObjectHelper::templateIdFromObject(
            AppState::instance()->getActiveProject());
    if (templateId.isEmpty())
        return QVariant();
    const TemplatePointer catalogTemplate = CReportingLibrary::templateSync(templateId);
    if (!catalogTemplate)
        return QVariant();
    const Database::ObjectType type = getObjectTypeFromDatasourceName(dataSourceId);
    if (type == Database::ObjectTypeInvalid)
        return QVariant();
    const CTemplateColumn *column =
            getColumnFromObjectTypeAndCatalog(columnName, type, catalogTemplate, QString());
    if (!column)
        return QVariant();
    const QString key = getKeyFromDatasourceName(dataSourceId);
    // For a participant source and a value list column the result is the caption of the entry for
    // that role, for example "CLI", or the key itself if the list lacks it. Project and job
    // sources have no such key and get the column's caption.
    if (isKeyValueListType(column) && key != UnknownKey) {
        return getValueForListItem(catalogTemplate, key, column->dataSource(),
                                   (column->typeFlags() & InternalValueFlag) != 0);
    }
    return QVariant(column->caption());
}

Database::ObjectType CColumnNameResolver::getObjectTypeFromDatasourceName(
        const QString &dataSourceId)
{
    // The three participant sources share one object type; getKeyFromDatasourceName is what tells
    // them apart.
    if (dataSourceId == CReportContentNames::PARTICIPANT_CLIENT_DATA_SOURCE_ID
        || dataSourceId == CReportContentNames::PARTICIPANT_CONTRACTOR_DATA_SOURCE_ID
        || dataSourceId == CReportContentNames::PARTICIPANT_MANAGER_DATA_SOURCE_ID)
        return Database::ObjectTypeParticipant;
    if (dataSourceId == CReportContentNames::PROJECT_DATA_SOURCE_ID)
        return Database::ObjectTypeProject;
    if (dataSourceId == CReportContentNames::JOB_DATA_SOURCE_ID)
        return Database::ObjectTypeJob;
    logResolver(Logging::CLogger::Warning,
                QStringLiteral("Unknown datasource name, cannot convert to objectType"));
    return Database::ObjectTypeInvalid;
}

QString CColumnNameResolver::getKeyFromDatasourceName(const QString &dataSourceId)
{
    if (dataSourceId == CReportContentNames::PARTICIPANT_CLIENT_DATA_SOURCE_ID)
        return QStringLiteral("CLI");
    if (dataSourceId == CReportContentNames::PARTICIPANT_CONTRACTOR_DATA_SOURCE_ID)
        return QStringLiteral("CON");
    if (dataSourceId == CReportContentNames::PARTICIPANT_MANAGER_DATA_SOURCE_ID)
        return QStringLiteral("MAN");
    // Project and job sources are known but have no key, so they return UnknownKey without a
    // warning.
    if (dataSourceId != CReportContentNames::PROJECT_DATA_SOURCE_ID
        && dataSourceId != CReportContentNames::JOB_DATA_SOURCE_ID)
        logResolver(Logging::CLogger::Warning,
                    QStringLiteral("Unknown datasource name, cannot convert to key"));
    return UnknownKey;
}

// Forgetting the view keys makes the next lookup ask for them again. The memory is shared, so this
// also resets it for a run still in progress on another thread.
void CColumnNameResolver::beginRun()
{
    RunMemory &memory = runMemory();
    QMutexLocker locker(&memory.mutex);
    memory.logged.clear();
    memory.viewKeys.clear();
}

// Returns null without logging if there is no provider, object or template id; findColumn logs the
// miss for its callers.
CColumnNameResolver::TemplatePointer CColumnNameResolver::getTemplate(const ObjectPointer &object)
{
    ICatalogTemplateProvider *provider = CReportingLibrary::catalogTemplateProvider();
    if (!provider || !object)
        return {};
    const QString templateId = Database::CDomainObjectHelper::templateIdFromObject(object);
    if (templateId.isEmpty())
        return {};
    return provider->getTemplateSync(templateId);
}

const CTemplateColumn *CColumnNameResolver::getColumn(const ObjectPointer &object,
                                                      const QString &columnName,
                                                      const QString &programViewKey)
{
    // The hold on the template ends with this statement. Functions here that go on to use the
    // column keep the HeldColumn from findColumn instead.
    return findColumn(object, columnName, programViewKey).column;
}

// The result points into catalogTemplate, so the caller must keep that alive while using it. Each
// kind of miss is logged once per run and gives null.
const CTemplateColumn *CColumnNameResolver::getColumnFromObjectTypeAndCatalog(
        const QString &columnName, Database::ObjectType objectType,
        const TemplatePointer &catalogTemplate, const QString &programViewKey)
{
    QString key = programViewKey;
    // A key passed in takes precedence; the object type matters only when there is none.
    if (key.isEmpty())
        key = programViewKeyOf(objectType);
    if (key.isEmpty()) {
        logResolverOnce(
                Logging::CLogger::Error,
                QStringLiteral("program view key not found for table %1").arg(int(objectType)));
        return nullptr;
    }
    const Templates::CProgramView *view =
            catalogTemplate ? catalogTemplate->programViewByKey(key) : nullptr;
    if (!view) {
        logResolverOnce(Logging::CLogger::Error,
                        QStringLiteral("program view %1 not found").arg(key));
        return nullptr;
    }
    for (int i = 0; i < view->columnCount(); ++i) {
        const CTemplateColumn *column = view->column(i);
        // The comparison is exact and case-sensitive, and the first column bound to the name wins.
        if (column && column->boundColumn() == columnName)
            return column;
    }
    logResolverOnce(
            Logging::CLogger::Error,
            QStringLiteral("column name %1 not found in program view %2").arg(columnName, key));
    return nullptr;
}

// A missing key, template or view gives an empty list and logs nothing. The pointers belong to the
// template and are passed on without a null test.
QList<CTemplateColumn *> CColumnNameResolver::getAllColumnsFromObjectTypeAndCatalog(
        Database::ObjectType objectType, const TemplatePointer &catalogTemplate)
{
    QList<CTemplateColumn *> columns;
    const QString key = programViewKeyOf(objectType);
    const Templates::CProgramView *view =
            key.isEmpty() || !catalogTemplate ? nullptr : catalogTemplate->programViewByKey(key);
    if (!view)
        return columns;
    for (int i = 0; i < view->columnCount(); ++i)
        columns.append(view->column(i));
    return columns;
}

// The unit is the default value of the template's OBJ_Unit column, not a value read from the
// object. Without that column the result is an empty string.
QVariant CColumnNameResolver::getObjectUnit(const ObjectPointer &object)
{
    const HeldColumn held = findColumn(object, QStringLiteral("OBJ_Unit"), QString());
    if (!held.column)
        return QVariant(QString());
    return held.column->defaultValue();
}

// Returns an invalid QVariant for a column that is no size, a null object or an empty value.
// Without a template column the unit is empty, and the number is then taken as metres.
QVariant CColumnNameResolver::sizeToProjectUnit(const ObjectPointer &object,
                                                const QString &columnName)
{
    if (!isSizeColumn(columnName) || !object)
        return QVariant();
    const HeldColumn held = findColumn(object, columnName, QString());
    const QString unit = held.column ? held.column->unit() : QString();
    const QVariant value = object->readValue(columnName);
    if (value.isNull())
        return QVariant();
    // A size that is no number is no size: none rather than "0.00".
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber || !qIsFinite(number))
        return QVariant();
    return convertSizeUnitToProjectUnit(number, unit);
}

// Converts to metres first, then to feet if that is the distance unit in force. 300 with "mm"
// becomes 0.3 m and gives "0.30", or 0.984 ft and gives "0.98". An empty or unlisted unit keeps
// the factor 1, so the value counts as metres.
QVariant CColumnNameResolver::convertSizeUnitToProjectUnit(double value, const QString &unit)
{
    double factor = 1.0;
    if (unit == QLatin1String("ft"))
        factor = 0.3048;
    else if (unit == QLatin1String("cm"))
        factor = 0.01;
    else if (unit == QLatin1String("mm"))
        factor = 0.001;
    else if (unit == QLatin1String("inch") || unit == QLatin1String("in"))
        factor = 0.0254;
    double converted = value * factor;
    if (Shared::CLocaleSupport::getDistanceUnit() == Base::Feet)
        converted *= FeetPerMetre;
    // QString::number ignores the locale, so the decimal sign is a point here, unlike in
    // getFormattedValue.
    return QVariant(QString::number(converted, 'f', 2));
}

QLocale CColumnNameResolver::numberLocale()
{
    QLocale locale = Shared::CLocaleSupport::getCurrentLocale();
    // The option is added to those already set, and on a local copy, so the locale in force stays
    // as it is.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QVariant CColumnNameResolver::getFormattedValue(const QVariant &value,
                                                const CTemplateColumn *column)
{
    if (!column)
        return value;
    const QString text = value.toString();
    // Comes before the switch, so a size with a unit prints its stored text whatever the column
    // type, without rounding or locale: "300" with "mm" gives "300 mm".
    if (isSizeColumn(column->boundColumn()) && !column->unit().isEmpty() && !text.isEmpty())
        return QVariant(text + QLatin1Char(' ') + column->unit());
    switch (column->columnType()) {
    // A column of invalid type prints nothing, whereas a null column above lets the raw value
    // through.
    case CTemplateColumn::Invalid:
        return QVariant();
    case CTemplateColumn::Decimal: {
        // Doubles, not single precision: 5432123.45 stays 5432123.45. An empty value stays
        // empty and text that is no number is printed as it is.
        if (value.isNull() || text.isEmpty())
            return QVariant(QString());
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (!isNumber || !qIsFinite(number))
            return value;
        // A decimal column that is no CDecimalColumn gives null here and prints with 2 places.
        // Otherwise the precision is limited to 0 to 15, so 20 becomes 15 and -1 becomes 0.
        const auto *decimal = dynamic_cast<const Templates::CDecimalColumn *>(column);
        // In the locale's number form, as the forms and the status bar show it.
        const QString printed = CColumnNameResolver::numberLocale().toString(
                number, 'f', decimal ? qBound(0, decimal->precision(), 15) : 2);
        // A length is printed with its unit, as the sizes beside it are ("42.50 m", "300 mm").
        return QVariant(column->unit().isEmpty() ? printed
                                                 : printed + QLatin1Char(' ') + column->unit());
    }
    case CTemplateColumn::Boolean:
        // The words are fixed and not translated; an empty value prints "false".
        return QVariant(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    case CTemplateColumn::Date: {
        // A stored text that is no date prints as it is, not as an empty field.
        const QDateTime parsed = parseStoredDateTime(text);
        if (!parsed.isValid())
            return value;
        // The column's own format takes precedence over the general date format.
        const QString format = column->displayFormat().isEmpty()
                                       ? Shared::CLocaleSupport::getDateFormat()
                                       : column->displayFormat();
        return QVariant(parsed.date().toString(format));
    }
    case CTemplateColumn::Time: {
        const QDateTime parsed = parseStoredDateTime(text);
        // A bare time such as "14:30" does not parse as a date with time, so it is printed as
        // stored.
        if (!parsed.isValid())
            return value;
        // Only a date column keeps a display format: a time column's is always empty, and
        // asking for it would log a warning for every value printed.
        return QVariant(parsed.time().toString(QStringLiteral("HH:mm")));
    }
    default:
        return value;
    }
}

// Returns the caption of the first matching entry, or the value itself if there is no template or
// no match, so an unknown key still shows in the report.
QVariant CColumnNameResolver::getValueForListItem(const TemplatePointer &catalogTemplate,
                                                  const QString &value, const QString &listKey,
                                                  bool byInternalValue)
{
    if (catalogTemplate) {
        const QList<Templates::CListItem *> items = catalogTemplate->itemList(listKey);
        for (const Templates::CListItem *item : items) {
            if (!item)
                continue;
            // Even with byInternalValue, an entry whose internal value is empty is compared by
            // item(). An entry with item "A" and internal value "1" matches a stored "1" but not
            // "A".
            const bool matches = byInternalValue && !item->internalValue().isEmpty()
                                         ? item->internalValue() == value
                                         : item->item() == value;
            if (matches)
                return QVariant(item->caption());
        }
    }
    return QVariant(value);
}

// Needs both the flag and a list name, since without the name there is no list to search. A null
// column gives false.
bool CColumnNameResolver::isKeyValueListType(const CTemplateColumn *column)
{
    return column && !column->dataSource().isEmpty()
           && (column->typeFlags() & KeyValueListFlag) != 0;
}

// Decides which columns sizeToProjectUnit accepts and which ones getFormattedValue prints as
// stored text with the unit added.
bool CColumnNameResolver::isSizeColumn(const QString &columnName)
{
    return columnName == QLatin1String("OBJ_Size1") || columnName == QLatin1String("OBJ_Size2");
}

} // namespace Tavrin::Reporting
