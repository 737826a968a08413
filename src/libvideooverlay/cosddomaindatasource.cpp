/*
 * Shows a column of the current domain object as overlay text. calculateValue() records the
 * object, decides from the column's table whether the element fits the current inspection, reads
 * the raw value from the related object, and turns it into display text with the help of the
 * template column. The current object and the caption resolver are shared by all instances, so the
 * reading methods depend on the object recorded last and not on one of their own. The resolver has
 * to be set before template columns can be found; until then values appear unformatted.
 */
#include "libvideooverlay/cosddomaindatasource.h"

#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"
#include "libprojectdb/inspectionobjects/observationremarkhelper.h"
#include "libprojectdb/schema/objecttype.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cdecimalcolumn.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/overlaylog.h"
#include "libvideooverlay/templatecaptionresolver.h"

#include <QDateTime>

#include <cmath>

namespace Tavrin::VideoOverlay {

using Database::CDomainObject;
using Database::CDomainObjectPointer;
using Templates::CTemplateColumn;

namespace {

// Separates the steps of a bound column that leads through a reference to another object.
const QChar pathSeparator = QLatin1Char('.');

// A function-local static is created on first use, which avoids depending on the initialisation
// order of other files. The reference lets the setter replace the resolver.
QSharedPointer<TemplateCaptionResolver> &sharedResolver()
{
    static QSharedPointer<TemplateCaptionResolver> resolver;
    return resolver;
}

CDomainObjectPointer &sharedCurrentObject()
{
    static CDomainObjectPointer object;
    return object;
}

// The kind of inspection whose columns the table holds; none for other tables.
Database::ObjectType requiredInspection(const QString &table)
{
    static const QStringList pipeTables{QStringLiteral("SECINSP"), QStringLiteral("SECOBS"),
                                        QStringLiteral("SECTION")};
    static const QStringList nodeTables{QStringLiteral("NODINSP"), QStringLiteral("NODOBS"),
                                        QStringLiteral("NODE")};
    if (pipeTables.contains(table))
        return Database::ObjectTypePipeInspection;
    if (nodeTables.contains(table))
        return Database::ObjectTypeNodeInspection;
    // Tables such as PROJECT and JOB belong to no particular kind of inspection, so their columns
    // are not hidden by kind.
    return Database::ObjectTypeInvalid;
}

// A date-time text as the databases store it ("T" or a blank between date and time).
QDateTime isoDateTime(const QString &text)
{
    QDateTime value = QDateTime::fromString(text, Qt::ISODate);
    // Position 10 follows the ten characters of yyyy-MM-dd. A blank there is replaced by "T" for a
    // second attempt; the length is checked first so that at(10) stays within the text.
    if (!value.isValid() && text.size() > 10 && text.at(10) == QLatin1Char(' '))
        value = QDateTime::fromString(text.left(10) + QLatin1Char('T') + text.mid(11), Qt::ISODate);
    return value;
}

} // namespace

COsdDomainDatasource::COsdDomainDatasource(
        const QSharedPointer<TemplateCaptionResolver> &captionResolver, CVideoOverlayText *element,
        ElementParam &param)
    : COsdTextDatasource(captionResolver, element, param)
{
    // An element created while an object is already current shows its value at once, without
    // waiting for the next change of object.
    if (sharedCurrentObject())
        calculateValue(sharedCurrentObject());
    connect(element, &CVideoOverlayElement::captionVisibleChanged, this,
            qOverload<>(&COsdTextDatasource::update));
}

QSharedPointer<TemplateCaptionResolver> COsdDomainDatasource::captionResolver()
{
    return sharedResolver();
}

// Applies to all domain data sources, existing ones included, since they fetch the resolver anew
// on every lookup.
void COsdDomainDatasource::setCaptionResolver(
        const QSharedPointer<TemplateCaptionResolver> &resolver)
{
    sharedResolver() = resolver;
}

CDomainObjectPointer COsdDomainDatasource::currentInspection()
{
    return sharedCurrentObject();
}

void COsdDomainDatasource::rememberDomainObject(const CDomainObjectPointer &object)
{
    sharedCurrentObject() = object;
}

// The template views whose visible columns may become overlay texts; COsdBuilder skips columns of
// other views.
const QSet<QString> &COsdDomainDatasource::allowedProgramViews()
{
    static const QSet<QString> views{QStringLiteral("grid_so"),
                                     QStringLiteral("detail_p"),
                                     QStringLiteral("detail_s"),
                                     QStringLiteral("detail_s_inspection"),
                                     QStringLiteral("grid_no"),
                                     QStringLiteral("detail_n"),
                                     QStringLiteral("detail_n_inspection"),
                                     QStringLiteral("detail_n_inspection_cln")};
    return views;
}

// May be a dotted path, which calculateValue() splits into its parts.
QString COsdDomainDatasource::getColumnName() const
{
    return m_param.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString();
}

QString COsdDomainDatasource::getColumnTableName() const
{
    return m_param.value(QStringLiteral("TDIR_Key")).toString();
}

// Null when there is no resolver or the resolver does not know the column; both are logged as
// errors, and callers then go on with the unformatted text.
CTemplateColumn *COsdDomainDatasource::getTemplateColumn(const QString &boundColumn,
                                                         const QString &tableName) const
{
    const QSharedPointer<TemplateCaptionResolver> resolver = sharedResolver();
    CTemplateColumn *column = resolver ? resolver->getColumn(boundColumn, tableName) : nullptr;
    if (!column)
        overlayLog(Logging::CLogger::Error, QStringLiteral("TemplateColumn not found for ")
                                                    + boundColumn + QStringLiteral(" in ")
                                                    + tableName);
    return column;
}

Templates::CCatalogTemplate *COsdDomainDatasource::getCatalogTemplate() const
{
    const QSharedPointer<TemplateCaptionResolver> resolver = sharedResolver();
    if (!resolver || !resolver->currentTemplate()) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("CatalogTemplate not available!"));
        return nullptr;
    }
    // The raw pointer does not keep the template alive, so use it within the current call and do
    // not store it.
    return resolver->currentTemplate().data();
}

// Entry point for a new current object; null means that there is none. It updates the shared
// object, the element's visibility and the text, in that order.
void COsdDomainDatasource::calculateValue(CDomainObjectPointer obj)
{
    if (!obj) {
        rememberDomainObject({});
        m_element->setContextHidden(false);
        // Without an object the element stays visible with a single blank, unlike the hidden case
        // below, which sets a null string.
        setValue(QStringLiteral(" "));
        return;
    }
    // Has to come before the value is read, because findParentSource() and
    // readValueFromSourceObject() look at the shared object and not at the argument.
    rememberDomainObject(obj);
    const Database::ObjectType required = requiredInspection(getColumnTableName());
    bool hidden = false;
    if (required != Database::ObjectTypeInvalid) {
        const CDomainObjectPointer inspection = CDomainObject::inspectionObjectFromObject(obj);
        // A column of SECOBS, for instance, needs a pipe inspection, so it is hidden while a node
        // inspection is current, and also when the object leads to no inspection at all.
        hidden = !inspection || inspection->objectType() != required;
    }
    m_element->setContextHidden(hidden);
    if (hidden) {
        setValue(QString());
        return;
    }
    const QStringList parts = getColumnName().split(pathSeparator);
    const QVariant value = validateValue(readValueFromSourceObject(parts));
    QString text = value.toString();
    if (Templates::CCatalogTemplate *catalogTemplate = getCatalogTemplate()) {
        // The order matters: a stored list value first becomes its caption, then the column type
        // decides the format, and the remark comes last so that it is not parsed as part of a
        // number or date. Without a template the raw text is shown.
        text = fetchColumnDatasource(catalogTemplate, text);
        text = formatColumnValue(text);
        text = appendPostfix(text);
    }
    setValue(text);
}

// Chooses the object that holds the value by the prefix of the column, starting from the shared
// current object. The output column is the name to read from that object; it is set even when no
// object is found.
CDomainObjectPointer COsdDomainDatasource::findParentSource(const QStringList &parts,
                                                            QString &column) const
{
    column = parts.join(pathSeparator);
    const CDomainObjectPointer current = sharedCurrentObject();
    const CDomainObjectPointer inspection = CDomainObject::inspectionObjectFromObject(current);
    const QString first = parts.value(0);
    // Follows the job reference only when a branch below asks for it, so other columns do not
    // cause that lookup.
    const auto job = [&]() -> CDomainObjectPointer {
        return inspection ? inspection->resolveExternalObject(QStringLiteral("INS_Job_FK"))
                          : CDomainObjectPointer();
    };
    CDomainObjectPointer source;
    if (parts.size() > 1 && parts.last().startsWith(QLatin1String("JOB_"))) {
        // The first step is dropped, as the job is resolved here directly: for the parts A and
        // JOB_Name the column to read is JOB_Name.
        column = parts.mid(1).join(pathSeparator);
        source = job();
    } else if (parts.size() == 1 && first.startsWith(QLatin1String("JOB_"))) {
        source = job();
    } else if (parts.size() == 1
               && (first.startsWith(QLatin1String("INS_"))
                   || first.startsWith(QLatin1String("V_INS_")))) {
        source = inspection;
    } else if (parts.size() == 1 && first.startsWith(QLatin1String("PRJ_"))) {
        // The project is two levels above the inspection: first the inspected object, then its
        // parent.
        const CDomainObjectPointer parent = inspection ? inspection->parentObject() : nullptr;
        source = parent ? parent->parentObject() : nullptr;
    } else if (parts.size() == 1 && first.startsWith(QLatin1String("OBS_"))) {
        source = CDomainObject::observationObjectFromObject(current);
    } else {
        // Everything else is read from the inspected object. A path with several parts that does
        // not end in a JOB_ column also gets here and keeps its full dotted form for the accessor.
        source = inspection ? inspection->parentObject() : nullptr;
    }
    if (!source)
        overlayLog(Logging::CLogger::Warning,
                   QStringLiteral("Domain object not found for ") + column);
    return source;
}

// Gives a null string without a current object, and a visible placeholder text when the related
// object cannot be found.
QVariant COsdDomainDatasource::readValueFromSourceObject(const QStringList &parts) const
{
    if (!sharedCurrentObject())
        return QVariant(QString());
    QString column;
    const CDomainObjectPointer source = findParentSource(parts, column);
    if (!source)
        return QVariant(QStringLiteral("<not source>"));
    Database::CDomainObjectDataAccessor accessor(nullptr);
    accessor.setDomainObject(source);
    return accessor.readValue(column, false);
}

// Reduces invalid and blank values to an empty string, so later steps meet a single form of "no
// value". Other values are returned unchanged, including blanks around the text.
QVariant COsdDomainDatasource::validateValue(const QVariant &value)
{
    if (!value.isValid()) {
        overlayLog(Logging::CLogger::Warning, QStringLiteral("invalid value for  ")
                                                      + getColumnName() + QStringLiteral(" in ")
                                                      + getColumnTableName() + QStringLiteral(" (")
                                                      + m_caption + QLatin1Char(')'));
        return QVariant(QLatin1String(""));
    }
    const QString text = value.toString();
    if (text.trimmed().isEmpty()) {
        overlayLog(Logging::CLogger::Debug, QStringLiteral("Empty value for  ") + getColumnName()
                                                    + QStringLiteral(" = [") + text
                                                    + QStringLiteral("] "));
        return QVariant(QLatin1String(""));
    }
    overlayLog(Logging::CLogger::Debug, QStringLiteral("Valid value for  ") + getColumnName()
                                                + QStringLiteral(" = [") + text
                                                + QStringLiteral("]    "));
    return value;
}

QString COsdDomainDatasource::fetchColumnDatasource(Templates::CCatalogTemplate *catalogTemplate,
                                                    const QVariant &value)
{
    const CTemplateColumn *column = getTemplateColumn(getColumnName(), getColumnTableName());
    // One of the three lowest flag bits is enough to send the value through the item list; a
    // column with none of them set keeps its text.
    if (column && (column->typeFlags() & (1 | 2 | 4)))
        return getListDetailsCaption(catalogTemplate, value).toString();
    return value.toString();
}

// Translates a stored list value into the caption of its item. Without a column, a list or a
// matching item the value itself is returned, so the user still sees what is stored.
QVariant COsdDomainDatasource::getListDetailsCaption(Templates::CCatalogTemplate *catalogTemplate,
                                                     const QVariant &value)
{
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return QVariant(QLatin1String(""));
    const QString text = value.toString();
    const CTemplateColumn *column = getTemplateColumn(getColumnName(), getColumnTableName());
    if (!column)
        return text;
    const QList<Templates::CListItem *> items = catalogTemplate->itemList(column->dataSource());
    if (items.isEmpty()) {
        overlayLog(Logging::CLogger::Warning,
                   QStringLiteral("No details list found for column ") + getColumnName());
        return value;
    }
    const CTemplateColumn::TypeFlags flags = column->typeFlags();
    for (const Templates::CListItem *item : items) {
        if (!item)
            continue;
        // A blank internal value is not accepted as a match. With the flag set, an item with
        // internal value 17 and caption Crack turns the text 17 into Crack; without it, 17 has to
        // match the item key instead.
        const bool byInternal = (flags & CTemplateColumn::TypeFlagInternalValue)
                                && !item->internalValue().trimmed().isEmpty()
                                && item->internalValue() == text;
        const bool byCaption =
                (flags & CTemplateColumn::TypeFlagCaptionValue) && item->caption() == text;
        // The item key is compared whatever the flags are, and the first match in list order wins.
        if (byInternal || byCaption || item->item() == text)
            return item->caption();
    }
    return text;
}

QString COsdDomainDatasource::formatColumnValue(const QString &text)
{
    const CTemplateColumn *column = getTemplateColumn(getColumnName(), getColumnTableName());
    if (!column)
        return text;
    switch (column->columnType()) {
    case CTemplateColumn::Boolean:
    case CTemplateColumn::Text:
    case CTemplateColumn::Integer:
        return text;
    case CTemplateColumn::Decimal: {
        // Stored reals carry binary fractions; the column's precision says what is meant.
        const auto *decimal = dynamic_cast<const Templates::CDecimalColumn *>(column);
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!decimal || !ok || !std::isfinite(number) || decimal->precision() < 0
            || decimal->precision() > 15)
            return text;
        // With precision 2 the text 12.300000190734863 becomes 12.30; trailing zeros are kept and
        // the decimal sign is a point in every locale.
        return QString::number(number, 'f', decimal->precision());
    }
    case CTemplateColumn::Date: {
        // Only the date part is used; a text that cannot be parsed is logged and shown
        // unformatted.
        const QDate date = isoDateTime(text).date();
        if (!date.isValid()) {
            overlayLog(Logging::CLogger::Error,
                       QStringLiteral("Wrong QDate conversion from ") + text);
            return text;
        }
        return Shared::CLocaleSupport::variantToLocalizedString(date, column->displayFormat());
    }
    case CTemplateColumn::Time: {
        const QTime time = isoDateTime(text).time();
        if (!time.isValid()) {
            overlayLog(Logging::CLogger::Error,
                       QStringLiteral("Wrong QTime conversion from ") + text);
            return text;
        }
        // Time columns carry no display format of their own (asking logs a warning).
        return Shared::CLocaleSupport::variantToLocalizedString(time, QString());
    }
    case CTemplateColumn::Invalid:
        overlayLog(Logging::CLogger::Error,
                   QStringLiteral("Template column type invalid for ") + getColumnName());
        break;
    }
    const QString unit = column->unit();
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

// Adds the remark to the observation text, as in "Crack / at joint". Other columns pass through
// unchanged.
QString COsdDomainDatasource::appendPostfix(const QString &text) const
{
    if (getColumnName() != QLatin1String("OBS_Observation"))
        return text;
    // Goes through the same source lookup as the main value; the OBS_ prefix leads it to the
    // observation of the current object.
    const QVariant remark = readValueFromSourceObject({QStringLiteral("OBS_Memo")});
    const QString remarkText = remark.isValid() ? remark.toString() : QString();
    const CDomainObjectPointer current = sharedCurrentObject();
    // A blank remark would leave a dangling separator, and one already contained in the
    // observation text would appear twice.
    if (remarkText.trimmed().isEmpty() || !current
        || Database::ObservationRemarkHelper::isIncludedInObservationText(*current))
        return text;
    return text + QStringLiteral(" / ") + remarkText;
}

} // namespace Tavrin::VideoOverlay
