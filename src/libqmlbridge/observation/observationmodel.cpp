/*
 * Lists the observations of chosen inspections as objects for QML and fills them by asynchronous
 * queries against the active project's database. A strategy object supplies the SQL for section or
 * node tables, while the rest of the model is the same for both. Rows arrive first, and each row
 * then triggers a media query of its own. Answers are matched to items by key, since the list may
 * have changed in the meantime. The model owns its items and deletes them, so row changes and
 * deletions have to keep a fixed order.
 */
#include "libqmlbridge/observation/observationmodel.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/sqlresult.h"
#include "libprojectdb/sql/sqlusertask.h"
#include "libsettings/appstate.h"
#include "libsharedbase/tasks/async.h"

#include <QQmlEngine>

#include <utility>

using Tavrin::Database::SqlResult;
using Tavrin::Database::SqlUserTask;

namespace App::Models {

ObservationQueryStrategy::~ObservationQueryStrategy() = default;

// The names go straight into the SQL text as identifiers, which cannot be bound as parameters, so
// they must be fixed strings like those of the subclasses below.
TableObservationStrategy::TableObservationStrategy(QString observations, QString media,
                                                   QString distance, QString typeName)
    : m_observations(std::move(observations)),
      m_media(std::move(media)),
      m_distance(std::move(distance)),
      m_typeName(std::move(typeName))
{ }

// Ends in "WHERE " so that each caller appends its own condition. For sections it reads "SELECT
// OBS_PK, OBS_OpCode, OBS_Observation, OBS_Distance FROM SECOBS WHERE ".
QString TableObservationStrategy::selectObservations() const
{
    return QStringLiteral("SELECT OBS_PK, OBS_OpCode, OBS_Observation, %1 FROM %2 WHERE ")
            .arg(m_distance, m_observations);
}

QString TableObservationStrategy::getLoadAllQuery() const
{
    // The row order of the list comes from this ORDER BY; nothing in the model sorts afterwards.
    return selectObservations()
           + QStringLiteral("OBS_Inspection_FK IN (:ids) AND OBS_Deleted IS NULL ORDER BY "
                            "OBS_SortOrder ASC");
}

// Adding and updating share this text because both read one row by its key.
QString TableObservationStrategy::getAddUpdateQuery() const
{
    return selectObservations() + QStringLiteral("OBS_PK = :obs");
}

QString TableObservationStrategy::getMediaQuery() const
{
    // The observation's key is selected along with the media columns, because onLoadPhotoData()
    // needs it to find the item a row belongs to.
    return QStringLiteral("SELECT OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                          "OMM_SortOrder FROM %1 WHERE (OMM_Observation_FK = :obs AND "
                          "OMM_Deleted IS NULL)")
            .arg(m_media);
}

QString TableObservationStrategy::inspectionTypeName() const
{
    return m_typeName;
}

SectionObservationStrategy::SectionObservationStrategy()
    : TableObservationStrategy(QStringLiteral("SECOBS"), QStringLiteral("SECOBSMM"),
                               QStringLiteral("OBS_Distance"), QStringLiteral("Section"))
{ }

// The alias gives the depth the name that ObservationItem::load() reads, so items need no
// knowledge of the table they came from.
NodeObservationStrategy::NodeObservationStrategy()
    : TableObservationStrategy(QStringLiteral("NODOBS"), QStringLiteral("NODOBSMM"),
                               QStringLiteral("OBS_Depth AS OBS_Distance"), QStringLiteral("Node"))
{ }

namespace {

// The inspections listed are the active project's; another loaded project may be the one the
// data role names. Empty without an active project.
QString projectDatabase()
{
    const auto project = Tavrin::AppState::instance()
                                 ->getActiveProject()
                                 .dynamicCast<Tavrin::Database::CProjectObject>();
    return project ? project->databaseFileName() : QString();
}

} // namespace

// A new model lists the fixed key below until its caller says which inspections it reads.
ObservationModel::ObservationModel()
    : m_inspectionIds{QStringLiteral("4f6f550b-2376-437d-b8cf-94b59d742e8d")},
      m_strategy(new SectionObservationStrategy)
{ }

ObservationModel::~ObservationModel()
{
    // Frees the items without a model reset, as clear() would signal views in the middle of
    // destruction.
    destroyItems();
}

int ObservationModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has children under the invalid root index only; a row must report none, or
    // tree-like views would descend into it.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ObservationModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_items.size()) || role != Qt::DisplayRole)
        return QVariant();
    // The model deletes its items; script reading one must not take it over.
    ObservationItem *item = m_items.at(size_t(index.row()));
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return QVariant::fromValue<QObject *>(item);
}

// Without an active project there is nothing to list.
void ObservationModel::load()
{
    const QString database = projectDatabase();
    if (database.isEmpty()) {
        // An empty result takes the usual path, so rows from an earlier project disappear instead
        // of staying listed.
        onLoad(SqlResult());
        return;
    }
    auto *task = SqlUserTask::createAsyncTask(m_strategy->getLoadAllQuery(),
                                              QMap<QString, QVariant>(), database);
    // Binds the whole key list to the single :ids placeholder inside IN.
    task->boundValue(QStringLiteral(":ids"), m_inspectionIds);
    Tavrin::Shared::Async::runOnce<SqlResult>(task, this, &ObservationModel::onLoad);
}

// Asks for one row by key and lets onAdd() place it. Unlike load(), it leaves the list untouched
// when no project is active.
void ObservationModel::add(const QString &pk)
{
    const QString database = projectDatabase();
    if (database.isEmpty())
        return;
    auto *task = SqlUserTask::createAsyncTask(m_strategy->getAddUpdateQuery(),
                                              QMap<QString, QVariant>(), database);
    task->boundValue(QStringLiteral(":obs"), pk);
    Tavrin::Shared::Async::runOnce<SqlResult>(task, this, &ObservationModel::onAdd);
}

void ObservationModel::update(const QString &pk)
{
    const QString database = projectDatabase();
    if (database.isEmpty())
        return;
    auto *task = SqlUserTask::createAsyncTask(m_strategy->getAddUpdateQuery(),
                                              QMap<QString, QVariant>(), database);
    task->boundValue(QStringLiteral(":obs"), pk);
    Tavrin::Shared::Async::runOnce<SqlResult>(task, this, &ObservationModel::onUpdate);
}

// Takes the item out of the list alone; no statement is sent to the database. An unknown key
// changes nothing.
void ObservationModel::remove(const QString &pk)
{
    ObservationItem *item = find(pk);
    if (!item)
        return;
    const auto at = std::find(m_items.begin(), m_items.end(), item);
    const int row = int(at - m_items.begin());
    // The erase has to sit between the begin and end calls so that views and persistent indexes
    // stay consistent with the row count.
    beginRemoveRows(QModelIndex(), row, row);
    m_items.erase(at);
    endRemoveRows();
    // Deleted after endRemoveRows(), when views have been told that the row is gone and data() can
    // no longer hand the item out.
    delete item;
}

// Sends no model signals, so a caller has to wrap it in a reset unless the model is being
// destroyed.
void ObservationModel::destroyItems()
{
    for (ObservationItem *item : m_items)
        delete item;
    m_items.clear();
}

void ObservationModel::clear()
{
    beginResetModel();
    destroyItems();
    endResetModel();
}

// Changing the inspections runs no query. The usual order is clearInspections(), addInspection()
// for each key, then load(); without the first step new keys join those already held, the initial
// one included.
void ObservationModel::clearInspections()
{
    m_inspectionIds.clear();
}

void ObservationModel::addInspection(const QString &pk)
{
    m_inspectionIds.append(pk);
}

// The model takes ownership of the item and deletes it later. With three items listed, the new one
// becomes row 3. Duplicate keys are not checked here; onUpdate() looks the key up first.
void ObservationModel::add(ObservationItem *item)
{
    if (!item)
        return;
    const int row = int(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    m_items.push_back(item);
    endInsertRows();
}

// Scans from the front and returns the first match, or null. The pointer stays valid only until
// the item is removed or the list is reloaded.
ObservationItem *ObservationModel::find(const QString &pk) const
{
    for (ObservationItem *item : m_items) {
        if (item->pk() == pk)
            return item;
    }
    return nullptr;
}

void ObservationModel::loadPhotoData()
{
    // One query goes out per item, so a list of 40 observations starts 40 tasks.
    for (ObservationItem *item : m_items)
        loadPhotoData(item->pk());
}

void ObservationModel::loadPhotoData(const QString &pk)
{
    const QString database = projectDatabase();
    if (database.isEmpty())
        return;
    auto *task = SqlUserTask::createAsyncTask(m_strategy->getMediaQuery(),
                                              QMap<QString, QVariant>(), database);
    task->boundValue(QStringLiteral(":obs"), pk);
    Tavrin::Shared::Async::runOnce<SqlResult>(task, this, &ObservationModel::onLoadPhotoData);
}

void ObservationModel::sendDataChanged(ObservationItem *item)
{
    const auto at = std::find(m_items.begin(), m_items.end(), item);
    // An item that is not in the list is ignored, as it has no row to announce.
    if (at == m_items.end())
        return;
    const QModelIndex changed = index(int(at - m_items.begin()));
    // An empty role list tells views that every role of the row may have changed.
    emit dataChanged(changed, changed, {});
}

void ObservationModel::createStrategyForType(InspectionType type)
{
    switch (type) {
    case InspectionType::Section:
        m_strategy.reset(new SectionObservationStrategy);
        break;
    case InspectionType::Node:
        m_strategy.reset(new NodeObservationStrategy);
        break;
    }
}

void ObservationModel::setNodeInspection(bool nodeInspection)
{
    if (nodeInspection == m_nodeInspection)
        return;
    m_nodeInspection = nodeInspection;
    // Only the queries change here. Rows already listed stay until the next load() reads the other
    // table.
    createStrategyForType(nodeInspection ? InspectionType::Node : InspectionType::Section);
    emit nodeInspectionChanged(nodeInspection);
}

void ObservationModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged(loading);
}

void ObservationModel::onLoad(const SqlResult &result)
{
    // The reset encloses both the deletion and the refill, so views drop the old item pointers
    // before new rows appear.
    beginResetModel();
    destroyItems();
    for (const QSqlRecord &row : result.data())
        m_items.push_back(ObservationItem::create(row));
    endResetModel();
    // Runs after the reset, when the new items are in place and their keys can be read.
    loadPhotoData();
}

void ObservationModel::onAdd(const SqlResult &result)
{
    onUpdate(result);
}

// Refreshes a known key in place, which keeps the item pointer that QML holds valid, and appends
// an unknown one at the end whatever its sort order. A result without rows changes nothing.
void ObservationModel::onUpdate(const SqlResult &result)
{
    for (const QSqlRecord &row : result.data()) {
        const QString key = row.value(QStringLiteral("OBS_PK")).toString();
        if (ObservationItem *item = find(key)) {
            item->load(row);
            sendDataChanged(item);
        } else {
            add(ObservationItem::create(row));
        }
        // Uses the key and not the item, so new and refreshed rows alike get their media read.
        loadPhotoData(key);
    }
}

void ObservationModel::onLoadPhotoData(const SqlResult &result)
{
    for (const QSqlRecord &row : result.data()) {
        ObservationItem *item = find(row.value(QStringLiteral("OMM_Observation_FK")).toString());
        // The row may have been removed or the list reloaded while the query ran, so media without
        // a listed observation are skipped.
        if (!item)
            continue;
        item->loadPhotoData(row);
        // Sent once per media row: an observation with two photos announces its row twice.
        sendDataChanged(item);
    }
}

} // namespace App::Models
