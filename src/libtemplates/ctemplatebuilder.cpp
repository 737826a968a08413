#include "libtemplates/ctemplatebuilder.h"
#include "libtemplates/cbooleancolumn.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ccolumndata.h"
#include "libtemplates/cdatecolumn.h"
#include "libtemplates/cdecimalcolumn.h"
#include "libtemplates/cintegercolumn.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatedataconverter.h"
#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/ctextcolumn.h"
#include "libtemplates/ctimecolumn.h"
#include "libtemplates/externallistreader.h"

#include "libprojectdb/schema/ctabledescriptors.h"

#include <QHash>
#include <QPair>

#include <algorithm>

namespace Tavrin::Templates {

namespace {

const QLatin1String TodayMarker("=Today()");

QVariant numberDefault(const QString &text, bool integer)
{
    if (text.isEmpty())
        return QVariant();
    return integer ? QVariant(text.toInt(nullptr, 10)) : QVariant(text.toDouble());
}

bool bySortOrder(const CTemplateColumn *a, const CTemplateColumn *b)
{
    return a->sortOrder() < b->sortOrder();
}

bool itemBySortOrder(const CListItem *a, const CListItem *b)
{
    return a->sortOrder() < b->sortOrder();
}

} // namespace

CTemplateBuilder::CTemplateBuilder() = default;

CTemplateBuilder::~CTemplateBuilder() = default;

CCatalogTemplate *CTemplateBuilder::buildTemplate(CTemplateRawData &rawData, bool columnsAssigned)
{
    m_rawData = &rawData;
    m_template = new CCatalogTemplate;
    assignTemplateBaseData();
    m_template->setLegendOfClassification(rawData.sectionLegend, rawData.lateralLegend);
    if (!columnsAssigned && !associateColumnsWithProgramViews()) {
        delete m_template;
        m_template = nullptr;
        return nullptr;
    }
    m_template->setProgramViews(rawData.programViews.values());
    rawData.programViews.clear();
    assignValueListSorting();
    buildLists();
    buildExternalLists();
    return m_template;
}

void CTemplateBuilder::assignTemplateBaseData()
{
    const CTemplateBaseData &base = m_rawData->baseData;
    m_template->setUniqueId(base.uniqueId);
    m_template->setCatalogRef(base.catalogRef);
    m_template->setCatalogProfileRef(base.catalogProfileRef);
    m_template->setKey(base.key);
    m_template->setType(base.type);
    m_template->setDescription(base.description);
    m_template->setVersion(base.version);
    m_template->setUnit(base.unit);
    m_template->setListNamePrefix(base.listNamePrefix);
    m_template->setDefaultSecClassName(base.defaultSecClassName);
    m_template->setDefaultSecColorField(base.defaultSecColorField);
    m_template->setSortOrder(base.sortOrder);
    m_template->setSystem(base.isSystem);
    m_template->setEditable(base.isEditable);
    m_template->setUpdatable(base.isUpdatable);
}

bool CTemplateBuilder::associateColumnsWithProgramViews()
{
    QMultiMap<QString, CTemplateColumn *> &columns = m_rawData->columns;
    if (columns.isEmpty())
        return true;

    QList<CTemplateColumn *> group;
    group.reserve(16);
    for (auto it = columns.begin(); it != columns.end();) {
        const QString viewId = it.key();
        for (; it != columns.end() && it.key() == viewId; ++it) {
            group.append(it.value());
            it.value() = nullptr;
        }
        CProgramView *view = m_rawData->programViews.value(viewId);
        if (!view) {
            qDeleteAll(group);
            return false;
        }
        std::sort(group.begin(), group.end(), bySortOrder);
        view->setColumns(group);
        group.clear();
    }
    columns.clear();
    return true;
}

void CTemplateBuilder::assignValueListSorting()
{
    const QMap<QString, QString> &sortings = m_rawData->listSortings;
    for (auto it = sortings.cbegin(); it != sortings.cend(); ++it)
        m_template->setValueListSorting(it.key(), it.value());
}

void CTemplateBuilder::buildLists()
{
    QMultiMap<QString, CListItem *> &items = m_rawData->listItems;
    QList<CListItem *> group;
    group.reserve(8);
    for (auto it = items.cbegin(); it != items.cend();) {
        const QString name = it.key();
        for (; it != items.cend() && it.key() == name; ++it)
            group.append(it.value());
        std::sort(group.begin(), group.end(), itemBySortOrder);
        m_template->addItemList(name, group);
        group.clear();
    }
    items.clear();
}

void CTemplateBuilder::buildExternalLists()
{
    if (!m_template)
        return;
    for (int v = 0; v < m_template->programViewCount(); ++v) {
        const CProgramView *view = m_template->programView(v);
        for (int c = 0; c < view->columnCount(); ++c) {
            const CTemplateColumn *column = view->column(c);
            if (!(column->typeFlags() & CTemplateColumn::TypeFlagExternalList))
                continue;
            const QString listName = column->dataSource();
            if (!m_template->itemList(listName).isEmpty())
                continue;
            const ExternalListReader::SortMode mode =
                    m_template->valueListSorting(listName) == QLatin1String("OrdinalIndex")
                            ? ExternalListReader::SortByOrdinalIndex
                            : ExternalListReader::SortByCaption;
            QList<CListItem *> list;
            const QList<ExternalListItem> entries = ExternalListReader::readList(listName, mode);
            list.reserve(entries.size());
            for (const ExternalListItem &entry : entries) {
                auto *item = new CListItem;
                item->setUniqueId(entry.uniqueId);
                item->setItem(entry.item);
                item->setCaption(entry.caption);
                item->setComment(entry.comment);
                item->setInternalValue(entry.internalValue);
                item->setSortOrder(entry.sortOrder);
                list.append(item);
            }
            m_template->addItemList(listName, list);
        }
    }
}

CTemplateColumn *CTemplateBuilder::buildColumn(const CColumnData &d)
{
    const QString &text = d.defaultValue;
    const bool today = text == TodayMarker;
    CTemplateColumn *column = nullptr;
    switch (d.columnType) {
    case CTemplateColumn::Text:
        column = new CTextColumn(d.uniqueId, d.boundColumn, d.tableName, d.caption, d.toolTip,
                                 d.dataTypeText, d.unit, d.dataSource, QVariant(text), d.sortOrder,
                                 d.groupLevel, d.dataSourceType, d.visible, d.readOnly, d.mandatory,
                                 d.isVirtual, d.valueTransfer, d.controlType, d.length, d.width);
        applyMissingDefaults(column);
        break;
    case CTemplateColumn::Integer:
        column = new CIntegerColumn(
                d.uniqueId, d.boundColumn, d.tableName, d.caption, d.toolTip, d.dataTypeText,
                d.unit, d.dataSource, numberDefault(text, true), d.sortOrder, d.groupLevel,
                d.dataSourceType, d.visible, d.readOnly, d.mandatory, d.isVirtual, d.valueTransfer,
                d.controlType, CTemplateDataConverter::doubleToInt32(d.rangeFrom),
                CTemplateDataConverter::doubleToInt32(d.rangeTo),
                CTemplateDataConverter::doubleToInt32(d.steps), d.width);
        applyMissingDefaults(column);
        break;
    case CTemplateColumn::Decimal:
        column = new CDecimalColumn(
                d.uniqueId, d.boundColumn, d.tableName, d.caption, d.toolTip, d.dataTypeText,
                d.unit, d.dataSource, numberDefault(text, false), d.sortOrder, d.groupLevel,
                d.dataSourceType, d.visible, d.readOnly, d.mandatory, d.isVirtual, d.valueTransfer,
                d.controlType, d.rangeFrom, d.rangeTo, d.steps, d.width, d.precision);
        break;
    case CTemplateColumn::Boolean:
        column = new CBooleanColumn(
                d.uniqueId, d.boundColumn, d.tableName, d.caption, d.toolTip, d.dataTypeText,
                d.unit, d.dataSource, CTemplateDataConverter::stringToTavrinBool(text), d.sortOrder,
                d.groupLevel, d.dataSourceType, d.visible, d.readOnly, d.mandatory, d.isVirtual,
                d.valueTransfer, d.controlType, d.width);
        break;
    case CTemplateColumn::Date:
        column = new CDateColumn(d.uniqueId, d.boundColumn, d.tableName, d.caption, d.toolTip,
                                 d.dataTypeText, d.unit, d.dataSource, d.displayFormat, QVariant(),
                                 d.sortOrder, d.groupLevel, d.dataSourceType, d.visible, d.readOnly,
                                 d.mandatory, d.isVirtual, d.valueTransfer, d.controlType, today,
                                 d.width);
        break;
    case CTemplateColumn::Time:
        column = new CTimeColumn(d.uniqueId, d.boundColumn, d.tableName, d.caption, d.toolTip,
                                 d.dataTypeText, d.unit, d.dataSource, QVariant(), d.sortOrder,
                                 d.groupLevel, d.dataSourceType, d.visible, d.readOnly, d.mandatory,
                                 d.isVirtual, d.valueTransfer, d.controlType, today, d.width);
        break;
    default:
        break;
    }
    return column;
}

void CTemplateBuilder::applyMissingDefaults(CTemplateColumn *column)
{
    using Database::DBTableType;
    // Built once, thread-safely, on first use; read-only afterwards.
    static const QHash<QString, QPair<DBTableType, QVariant>> builtInDefaults = {
            {QStringLiteral("OBJ_FromNode_REF.OBJ_Type"),
             {Database::DBTableTypeNode, QStringLiteral("NOD")}},
            {QStringLiteral("OBJ_ToNode_REF.OBJ_Type"),
             {Database::DBTableTypeNode, QStringLiteral("NOD")}},
            {QStringLiteral("OBJ_Type"), {Database::DBTableTypeNode, QStringLiteral("NOD")}},
    };
    const auto row = builtInDefaults.constFind(column->boundColumn());
    if (row == builtInDefaults.cend())
        return;
    if (Database::CTableDescriptors::tableTypeFromTableName(column->tableName()) != row->first)
        return;
    if (column->hasDefaultValue() && column->defaultValue().isNull())
        column->setDefaultValue(row->second);
}

} // namespace Tavrin::Templates
