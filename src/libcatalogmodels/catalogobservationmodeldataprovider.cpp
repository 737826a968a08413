/*
 * Finds the catalog that belongs to an inspection and turns one of its items into the menus,
 * parameters and default texts of an edit record. setInspection has to succeed first, because the
 * item lookups find nothing without the catalog it stores. prepareModelData builds the record:
 * addMenuItems climbs from the item towards the root and adds the menus from the top down, then
 * the item's input fields become parameter models. Defaults that name a node are read from the
 * project's database through the section above the stored inspection.
 */
#include "libcatalogmodels/catalogobservationmodeldataprovider.h"

#include "libcatalog/catalog.h"
#include "libcatalog/catalogitem.h"
#include "libcatalog/catalogmanager.h"
#include "liblogging/clogger.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/sqlusertask.h"
#include "libtranslation/ctranslator.h"

#include <QDate>
#include <QStringList>
#include <QTime>

using Tavrin::Catalogs::Catalog;
using Tavrin::Catalogs::CatalogInputField;
using Tavrin::Catalogs::CatalogItem;
using Tavrin::Database::CDomainObject;
using Tavrin::Logging::CLogger;
using Tavrin::Shared::ListItem;

namespace Tavrin::CatalogModels {

// A const array at namespace scope is local to its source file unless an extern declaration comes
// first, so both markers depend on the header being included above.
const char START_NODE_INSPECTION_MARKER[] = "#StartNodeInspection";
const char END_NODE_INSPECTION_MARKER[] = "#EndNodeInspection";

namespace {

const QString providerLogSource = QStringLiteral("CatalogObservationModelDataProvider");

// isLateralConnection accepts an item that carries one of these flags; a further lateral kind has
// to be listed here to be recognised.
constexpr CatalogItem::TypeFlag lateralFlags[] = {CatalogItem::LateralConnection,
                                                  CatalogItem::LateralConnectionAlt,
                                                  CatalogItem::LateralConnectionExt};

void log(CLogger::LogLevel level, const QString &text)
{
    CLogger::logMessage(level, providerLogSource, text);
}

// The text is a separate argument because an entry may show the caption of one item and carry the
// id of another, as handleSingleVirtualGrandChildCase does.
ListItem entryFor(const QSharedPointer<CatalogItem> &item, const QString &text)
{
    return ListItem(QVariant(item->id()), text, item->id());
}

// A virtual child lends its non-virtual children to the menu above it.
void expandVirtualChildInline(const QSharedPointer<CatalogItem> &child, QList<ListItem> &entries,
                              const QString &selectedCaption, int &selectedIndex)
{
    // Goes down one level: a virtual item below the virtual child is skipped together with its own
    // children.
    for (const QSharedPointer<CatalogItem> &grandChild : child->getChildItems()) {
        if (!grandChild || grandChild->isVirtual())
            continue;
        // The size before the append is the index the new entry will get: with two entries in the
        // list, a match here selects index 2. When captions repeat, the last match wins.
        if (grandChild->caption() == selectedCaption)
            selectedIndex = entries.size();
        entries.append(entryFor(grandChild, grandChild->caption()));
    }
}

// A child whose one child is a virtual leaf stands for that leaf.
bool handleSingleVirtualGrandChildCase(const QSharedPointer<CatalogItem> &child,
                                       QList<ListItem> &entries, const QString &selectedCaption,
                                       int &selectedIndex)
{
    const QList<QSharedPointer<CatalogItem>> &grandChildren = child->getChildItems();
    if (grandChildren.size() != 1)
        return false;
    const QSharedPointer<CatalogItem> &grandChild = grandChildren.first();
    // A virtual item with children is left to the normal path, since its children still have to be
    // offered in a menu of their own.
    if (!grandChild || !grandChild->isVirtual() || !grandChild->getChildItems().isEmpty())
        return false;
    if (child->caption() == selectedCaption)
        selectedIndex = entries.size();
    // Caption of the child, id of the leaf: a child "Crack" whose one child is a virtual leaf with
    // id 17 is listed as "Crack" and leads straight to item 17.
    entries.append(entryFor(grandChild, child->caption()));
    return true;
}

} // namespace

CatalogObservationModelDataProvider::CatalogObservationModelDataProvider() = default;

CatalogObservationModelDataProvider::~CatalogObservationModelDataProvider() = default;

void CatalogObservationModelDataProvider::setInspection(
        const QSharedPointer<CDomainObject> &inspection)
{
    // A null inspection changes nothing: the previous inspection and its catalog stay in use.
    if (!inspection) {
        log(CLogger::Error, QStringLiteral("Inspection is null"));
        return;
    }
    const QString id = inspection->id();
    const bool node = inspection->objectType() == Tavrin::Database::ObjectTypeNodeInspection;
    log(CLogger::Info,
        QStringLiteral("[setInspection] called with %1 id=%2 (current=%3)")
                .arg(node ? QStringLiteral("NodeInspection") : QStringLiteral("PipeInspection"), id,
                     m_inspectionId));
    // Only a resolved catalog ends the work for an id; after a failure the same inspection is
    // tried again, so a catalog that appears later is found.
    if (id == m_inspectionId && m_catalog) {
        log(CLogger::Info, QStringLiteral("[setInspection] same id, skipping reload"));
        return;
    }

    // Replaced before the catalog is looked up, so after a failed lookup these fields already
    // describe the new inspection while m_catalog is empty.
    m_inspectionId = id;
    m_isNodeInspection = node;
    m_inspection = inspection;
    const QSharedPointer<CDomainObject> parent = inspection->parentObject();
    // Stays empty for an inspection without a parent; getDefaultTextValue then resolves the node
    // markers to an empty text without asking the database.
    m_parentId = parent ? parent->id() : QString();
    m_catalogId = Tavrin::Database::CDomainObjectHelper::catalogIdFromObject(inspection);
    log(CLogger::Info, QStringLiteral("[setInspection] resolved catalogId=%1").arg(m_catalogId));

    const QSharedPointer<Catalog> catalog =
            Tavrin::Catalogs::CatalogManager::instance()->getCatalog(m_catalogId);
    if (catalog && catalog->status() != Catalog::StatusFailed) {
        // Stored before the signal, so that a directly connected slot calling getCatalog gets the
        // new catalog.
        m_catalog = catalog;
        log(CLogger::Info,
            QStringLiteral("[setInspection] catalog loaded OK, emitting catalogChanged"));
        emit catalogChanged();
        return;
    }
    log(CLogger::Error,
        QStringLiteral("[setInspection] catalog NOT found or failed for id=%1").arg(m_catalogId));
    // The catalog of an earlier inspection would code this one with foreign items.
    m_catalog.reset();
}

ObservationEditModelData CatalogObservationModelDataProvider::getDataForCatalogById(
        const QString &id, bool closesContinuousDefect)
{
    return prepareModelData(itemById(id), closesContinuousDefect);
}

ObservationEditModelData CatalogObservationModelDataProvider::getDataForCatalogByCode(
        const QString &code, bool closesContinuousDefect)
{
    // A missing catalog and an unknown code both end as a null item, which prepareModelData logs
    // and answers with an empty record.
    return prepareModelData(m_catalog ? m_catalog->getItem(code) : CatalogItemPointer(),
                            closesContinuousDefect);
}

bool CatalogObservationModelDataProvider::isLateralConnection(const QString &id) const
{
    const CatalogItemPointer item = itemById(id);
    if (!item)
        return false;
    for (CatalogItem::TypeFlag flag : lateralFlags) {
        if (item->typeFlags().testFlag(flag))
            return true;
    }
    return false;
}

bool CatalogObservationModelDataProvider::isBendObservation(const QString &id) const
{
    const CatalogItemPointer item = itemById(id);
    return item && item->typeFlags().testFlag(CatalogItem::Bend);
}

QString CatalogObservationModelDataProvider::getContinousDefectCode(QString code)
{
    // An unknown code gives an empty string, the same answer as a missing catalog.
    return m_catalog ? m_catalog->getContinousDefectCodes().value(code) : QString();
}

QVector<QString> CatalogObservationModelDataProvider::findObservationIdByFlag(int flag)
{
    QVector<QString> ids;
    if (!m_catalog)
        return ids;
    for (const CatalogItemPointer &item : qAsConst(m_catalog->getCatalogItems())) {
        // One shared bit is enough: a flag of 6 finds items carrying 2 or 4, while a flag of 0
        // finds nothing.
        if (item && (int(item->typeFlags()) & flag) != 0)
            ids.append(item->id());
    }
    return ids;
}

// The id lookups of this class go through here, so a missing catalog looks to them like an unknown
// id.
CatalogObservationModelDataProvider::CatalogItemPointer CatalogObservationModelDataProvider::
        itemById(const QString &id) const
{
    return m_catalog ? m_catalog->getItemById(id) : CatalogItemPointer();
}

ObservationEditModelData CatalogObservationModelDataProvider::prepareModelData(
        const CatalogItemPointer &item, bool closesContinuousDefect)
{
    ObservationEditModelData record;
    if (!item) {
        log(CLogger::Error,
            QStringLiteral("[prepareModelData] item is null (id not found in current catalog "
                           "%1), returning empty data")
                    .arg(m_catalog ? m_catalog->catalogId() : QStringLiteral("<null>")));
        return record;
    }
    record.observationCode = item->code();
    record.catalogItemId = item->id();
    // The empty caption marks the item itself: nothing below it has been chosen yet, and
    // addMenuItems gives the path text to its menu.
    addMenuItems(item, record, QString());

    for (const CatalogInputField &field : item->getFields()) {
        QSharedPointer<CatalogItemParameterModel> parameter(new CatalogItemParameterModel);
        parameter->fillData(field, !m_isNodeInspection);
        // Uses the resolved text, so the form shows a node key or today's date instead of the
        // marker stored in the catalog.
        parameter->setDefaultValue(getDefaultTextValue(field));
        if (field.boundColumn() == QLatin1String("COL_ID_END_NODE"))
            parameter->m_isEndNode = true;
        record.parameterModels.append(parameter);
    }
    // Has to follow the loop, because it searches the parameter models that were just appended.
    updateContinousDefectField(record, closesContinuousDefect);
    return record;
}

// Recurses upwards before it appends, which puts the menus in order from the top level down. For C
// below B below A, with A directly under the root, the calls run C, B, A. The menus appended are
// then A's children with B selected, B's children with C selected, and C's children, if it has
// some, with nothing selected.
void CatalogObservationModelDataProvider::addMenuItems(const CatalogItemPointer &item,
                                                       ObservationEditModelData &record,
                                                       const QString &selectedCaption)
{
    if (!item)
        return;
    const CatalogItemPointer parent = itemById(item->parentId());
    if (!parent) {
        log(CLogger::Error,
            QStringLiteral("Catalog item ") + item->parentId() + QStringLiteral(" has no parent"));
        return;
    }

    QString title;
    // An empty id marks the root, so the climb ends here and the topmost menu gets the title; the
    // menus below it keep an empty one.
    if (parent->id().isEmpty()) {
        title = Tavrin::Translation::CTranslator::instance()->txt(
                QStringLiteral("Tavrin.Merivane.CatalogModels.CatalogObservationModelDataProvider"),
                QStringLiteral("TxtLabelSelectCategory"), QStringLiteral("Select Category"));
    } else {
        // A virtual parent has its children listed in the menu one level higher, so the climb
        // skips it; otherwise the same choice would appear in two menus.
        const CatalogItemPointer upper =
                parent->isVirtual() ? itemById(parent->parentId()) : parent;
        addMenuItems(upper, record, item->caption());
    }

    QList<ListItem> entries;
    int selectedIndex = -1;
    for (const CatalogItemPointer &child : item->getChildItems()) {
        if (!child)
            continue;
        if (child->isVirtual()) {
            expandVirtualChildInline(child, entries, selectedCaption, selectedIndex);
        } else if (!handleSingleVirtualGrandChildCase(child, entries, selectedCaption,
                                                      selectedIndex)) {
            if (child->caption() == selectedCaption)
                selectedIndex = entries.size();
            entries.append(entryFor(child, child->caption()));
        }
    }
    // A leaf has nothing to choose from and adds no menu, but the levels above it have already
    // been added.
    if (entries.isEmpty())
        return;
    QSharedPointer<CatalogItemMenuItemModel> menu(new CatalogItemMenuItemModel);
    menu->setCaption(title);
    menu->setItems(entries);
    menu->setSelectedIndex(selectedIndex);
    // True for the item that prepareModelData passed in; the menus above it are called with the
    // caption chosen in them.
    if (selectedCaption.isEmpty())
        menu->setChosenPath(chosenPath(item));
    record.menuModels.append(menu);
}

QString CatalogObservationModelDataProvider::chosenPath(const CatalogItemPointer &item) const
{
    // Virtual items are inlined into their parent's list, so they were never chosen themselves.
    QStringList captions;
    CatalogItemPointer level = item;
    // The limit of 64 levels ends the walk even if parent ids form a circle.
    for (int depth = 0; level && !level->id().isEmpty() && depth < 64; ++depth) {
        if (!level->isVirtual())
            captions.prepend(level->caption());
        level = itemById(level->parentId());
    }
    return captions.join(QStringLiteral(" > "));
}

// Narrows the choices of the first parameter bound to OBS_CD_Code2: key 1 goes when a continuous
// defect is being closed, keys 3, 5 and 9 go otherwise. A record without that column stays as it
// is.
void CatalogObservationModelDataProvider::updateContinousDefectField(
        ObservationEditModelData &record, bool closesContinuousDefect)
{
    for (const QSharedPointer<CatalogItemParameterModel> &parameter : record.parameterModels) {
        if (parameter->boundColumn() != QLatin1String("OBS_CD_Code2"))
            continue;
        if (closesContinuousDefect) {
            parameter->removeListItemByKey(QStringLiteral("1"));
        } else {
            for (const char *key : {"3", "5", "9"})
                parameter->removeListItemByKey(QLatin1String(key));
        }
        return;
    }
}

QString CatalogObservationModelDataProvider::getDefaultTextValue(const CatalogInputField &field)
{
    const QString value = field.defaultValue();
    if (value.isEmpty())
        return value;
    // Tested before the data type, so a marker is resolved whatever type the field has.
    if (value == QLatin1String(START_NODE_INSPECTION_MARKER)
        || value == QLatin1String(END_NODE_INSPECTION_MARKER))
        return m_parentId.isEmpty() ? QString() : getNodeName(value);

    // The comparison ignores case. Outside date and time fields the formula gets no special
    // treatment.
    const bool today = value.toUpper() == QLatin1String("=TODAY()");
    switch (int(field.dataType())) {
    case 5: // date
        return today ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) : value;
    case 6: // time
        return today ? QTime::currentTime().toString(QStringLiteral("hh:mm")) : value;
    case 4: // boolean
        // Everything but "0" counts as true, including texts such as "false"; empty values have
        // already returned above.
        return value == QLatin1String("0") ? QStringLiteral("false") : QStringLiteral("true");
    default:
        return value;
    }
}

// Gives the key of the section's start or end node as seen in the direction of the inspection, or
// an empty text when the parent is not a section or has no project.
QString CatalogObservationModelDataProvider::getNodeName(const QString &marker) const
{
    if (!m_inspection)
        return QString();
    const QSharedPointer<CDomainObject> section = m_inspection->parentObject();
    if (!section || section->objectType() != Tavrin::Database::ObjectTypeSection)
        return QString();
    // The section's own project: another loaded project may be the one the data role names.
    const Tavrin::Database::CProjectObject *project =
            CDomainObject::projectFromObject(section.data());
    if (!project)
        return QString();
    // A missing or non-numeric direction becomes 0 and is handled like every value other than 1.
    const int direction = m_inspection->readValue(QStringLiteral("INS_InspectionDir")).toInt();
    // Direction 1 reads the start marker from OBJ_FromNode_REF and the end marker from
    // OBJ_ToNode_REF; other directions swap the two. With direction 2 the end marker therefore
    // gives the key of the from node.
    const bool fromNode = direction == 1 ? marker == QLatin1String(START_NODE_INSPECTION_MARKER)
                                         : marker == QLatin1String(END_NODE_INSPECTION_MARKER);
    const QString query =
            fromNode ? QStringLiteral(
                    "SELECT n.OBJ_Key FROM SECTION s, NODE n WHERE s.OBJ_PK = :id AND "
                    "n.OBJ_PK = s.OBJ_FromNode_REF")
                     : QStringLiteral(
                             "SELECT n.OBJ_Key FROM SECTION s, NODE n WHERE s.OBJ_PK = :id AND "
                             "n.OBJ_PK = s.OBJ_ToNode_REF");
    Tavrin::Database::SqlUserTask task(query, {{QStringLiteral(":id"), section->id()}},
                                       project->databaseFileName());
    // Runs before the result is read in the next line, so the caller waits for the database.
    task.executeNow();
    return task.getStringResult(0, 0);
}

} // namespace Tavrin::CatalogModels
