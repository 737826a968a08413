/*
 * Works out the values a form starts with for an object type. queryDefaultValues first collects
 * defaults from the columns of the catalog template's program view, found by a key derived from
 * the object type, then lets applyMissingDefaults add or replace a few fields by fixed rules.
 * Nothing is cached: the setters only store their input and announce changes, and each query
 * computes the map afresh.
 */
#include "libapplogic/cobjectdefaultvalueprovider.h"

#include "liblogging/clogger.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cdatecolumn.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libtemplates/ctimecolumn.h"

#include <QDateTime>

namespace Tavrin::AppLogic {

using namespace Tavrin::Database;
using Templates::CTemplateColumn;

CObjectDefaultValueProvider::CObjectDefaultValueProvider(QObject *parent) : QObject(parent) { }

void CObjectDefaultValueProvider::setObjectType(ObjectType objectType)
{
    if (objectType == m_objectType)
        return;
    m_objectType = objectType;
    emit objectTypeChanged();
    updateProgramViewKey();
}

void CObjectDefaultValueProvider::updateProgramViewKey()
{
    const QString key = programViewKeyForObjectType(m_objectType);
    if (key == m_programViewKey)
        return;
    m_programViewKey = key;
    emit programViewKeyChanged();
    // Defaults are announced only once both a type and a template are set, whichever of the two
    // setters comes second.
    if (m_objectType != ObjectTypeInvalid && m_catalogTemplate)
        emit defaultValuesChanged();
}

void CObjectDefaultValueProvider::setProgramViewKey(const QString &programViewKey)
{
    if (programViewKey == m_programViewKey)
        return;
    m_programViewKey = programViewKey;
    emit programViewKeyChanged();
    if (m_catalogTemplate && !m_programViewKey.isEmpty())
        emit defaultValuesChanged();
}

void CObjectDefaultValueProvider::setCatalogTemplate(
        const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate)
{
    // Compares pointers, not contents: a second template object with equal contents counts as a
    // change.
    if (catalogTemplate == m_catalogTemplate)
        return;
    m_catalogTemplate = catalogTemplate;
    if (m_objectType != ObjectTypeInvalid)
        emit defaultValuesChanged();
}

// Sections and laterals share one view. A type without a view gives an empty key; it is logged
// only when its number lies between 0 and ObjectTypeNodeEntry, so numbers outside that range pass
// silently.
QString CObjectDefaultValueProvider::programViewKeyForObjectType(ObjectType objectType)
{
    switch (objectType) {
    case ObjectTypeProject:
        return QStringLiteral("detail_p");
    case ObjectTypeJob:
        return QStringLiteral("detail_job");
    case ObjectTypeSection:
    case ObjectTypeLateral:
        return QStringLiteral("detail_s");
    case ObjectTypePipeInspection:
        return QStringLiteral("detail_s_inspection");
    case ObjectTypeNode:
        return QStringLiteral("detail_n");
    case ObjectTypeNodeInspection:
        return QStringLiteral("detail_n_inspection");
    case ObjectTypeParticipant:
        return QStringLiteral("detail_participant");
    case ObjectTypeOperator:
        return QStringLiteral("detail_operator");
    case ObjectTypeEquipment:
        return QStringLiteral("detail_equipment");
    case ObjectTypeNodePart:
        return QStringLiteral("detail_n_part");
    case ObjectTypeNodeEntry:
        return QStringLiteral("detail_n_entry");
    default:
        break;
    }
    if (int(objectType) >= 0 && int(objectType) <= int(ObjectTypeNodeEntry))
        Logging::CLogger::logMessage(Logging::CLogger::Error,
                                     QStringLiteral("ObjectDefaultValueProvider"),
                                     QStringLiteral("Cannot find program view for ObjectType: ")
                                             + QString::number(int(objectType)));
    return QString();
}

// Works from its arguments alone. A missing template, key or view gives an empty map, not an
// error. The map is keyed by bound column, so if two columns are bound to the same name, the later
// one in the view wins.
QMap<QString, QVariant> CObjectDefaultValueProvider::queryTemplateDefaultValues(
        ObjectType objectType, const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate)
{
    QMap<QString, QVariant> values;
    if (!catalogTemplate)
        return values;
    const QString key = programViewKeyForObjectType(objectType);
    if (key.isEmpty())
        return values;
    const Templates::CProgramView *view = catalogTemplate->programViewByKey(key);
    if (!view)
        return values;
    for (int i = 0; i < view->columnCount(); ++i) {
        const CTemplateColumn *column = view->column(i);
        if (!column)
            continue;
        const QString bound = column->boundColumn();
        // Hidden defaults stay out, but the flow direction and the unit are set in any case.
        if (!column->isVisible() && column->hasDefaultValue()
            && bound != QLatin1String("OBJ_FlowDir") && bound != QLatin1String("OBJ_Unit"))
            continue;
        switch (column->columnType()) {
        case CTemplateColumn::Text:
        case CTemplateColumn::Integer:
        case CTemplateColumn::Decimal:
        case CTemplateColumn::Boolean:
            if (column->hasDefaultValue())
                values.insert(bound, column->defaultValue());
            break;
        case CTemplateColumn::Date: {
            const auto *date = dynamic_cast<const Templates::CDateColumn *>(column);
            // The value is a date with time 00:00, so no time of day slips into a date field.
            if (date && date->initializeWithNow())
                values.insert(bound, QDateTime(QDate::currentDate(), QTime(0, 0)));
            break;
        }
        case CTemplateColumn::Time: {
            const auto *time = dynamic_cast<const Templates::CTimeColumn *>(column);
            // A mandatory time column gets the current moment even if it is not set to start with
            // it; a mandatory date column gets no such treatment.
            if ((time && time->initializeWithNow()) || column->isMandatory())
                values.insert(bound, QDateTime::currentDateTime());
            break;
        }
        default:
            break;
        }
    }
    return values;
}

bool CObjectDefaultValueProvider::validField(const QString &column,
                                             const QMap<QString, QVariant> &values)
{
    const auto it = values.constFind(column);
    // Tells whether the field holds something to show. False and 0 count as values because their
    // texts are "false" and "0"; an empty string does not.
    return it != values.constEnd() && !it->isNull() && it->isValid() && !it->toString().isEmpty();
}

void CObjectDefaultValueProvider::applyMissingDefaults(QMap<QString, QVariant> &values) const
{
    // An entry already in the map is kept, whatever its value. For a template whose key starts
    // with PACP, the unit "ft" gives true and "m" gives false; with another unit the field stays
    // absent. The prefixes are case-sensitive.
    if ((m_objectType == ObjectTypePipeInspection || m_objectType == ObjectTypeNodeInspection)
        && !values.contains(QStringLiteral("INS_IsImperial")) && m_catalogTemplate) {
        const QString key = m_catalogTemplate->key();
        if (key.startsWith(QLatin1String("PACP")) || key.startsWith(QLatin1String("LACP"))
            || key.startsWith(QLatin1String("MACP"))) {
            const QString unit = m_catalogTemplate->unit();
            if (unit == QLatin1String("ft"))
                values.insert(QStringLiteral("INS_IsImperial"), true);
            else if (unit == QLatin1String("m"))
                values.insert(QStringLiteral("INS_IsImperial"), false);
        }
    }
    // Unlike the test above, this one also replaces an entry that is present but null or empty. It
    // needs no template, so a pipe inspection gets a key even when the template gave no values.
    if (m_objectType == ObjectTypePipeInspection && !validField(QStringLiteral("INS_Key"), values))
        values.insert(QStringLiteral("INS_Key"), Shared::CLocaleSupport::variantToLocalizedString(
                                                         QDateTime::currentDateTime(), QString()));
    // Replaces a type the template supplied but does not add one when the entry is absent.
    if (m_objectType == ObjectTypeLateral
        && values.contains(QStringLiteral("OBJ_ToNode_REF.OBJ_Type")))
        values.insert(QStringLiteral("OBJ_ToNode_REF.OBJ_Type"), QStringLiteral("CON"));
}

QVariantMap CObjectDefaultValueProvider::queryDefaultValues() const
{
    // The template values have to come first, because the rules that follow look at which entries
    // are already there.
    QMap<QString, QVariant> values = queryTemplateDefaultValues(m_objectType, m_catalogTemplate);
    applyMissingDefaults(values);
    return values;
}

} // namespace Tavrin::AppLogic
