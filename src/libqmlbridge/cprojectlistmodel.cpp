/*
 * Presents the project enumerator's list to views, reading each value from the enumerator when it
 * is asked for. The enumerator's signals drive the model: the start of an enumeration opens a
 * reset, its end closes it, and a calculated size refreshes one row. The ticks are kept by row
 * number next to their count, and setData(), selectAllItems() and the reset change the two
 * together. Without an enumerator the list has no rows and the project getters return empty
 * values.
 */
#include "libqmlbridge/cprojectlistmodel.h"

#include "libapplogic/coreapplication.h"
#include "libapplogic/cprojectenumerator.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/locale/globallocaledata.h"
#include "libsharedbase/units/cconversionservices.h"

namespace Tavrin::QmlWrapper {

using AppLogic::CProjectEnumerator;
using Database::CProjectXMLData;

namespace {

CProjectEnumerator *listedProjectsEnumerator()
{
    const auto *core = AppLogic::CoreApplication::instance();
    return core ? core->projectEnumerator() : nullptr;
}

} // namespace

CProjectListModel::CProjectListModel(QObject *parent)
    : CProjectListModel(listedProjectsEnumerator(), parent)
{ }

CProjectListModel::CProjectListModel(CProjectEnumerator *enumerator, QObject *parent)
    : QAbstractListModel(parent), m_enumerator(enumerator)
{
    // The dates read in the locale in force: a project opened or closed under the list changes
    // it, and rows drawn before would keep the other one's form.
    connect(Shared::GlobalLocaleData::instance(), &Shared::GlobalLocaleData::localeChanged, this,
            [this] {
                const int rows = rowCount();
                if (rows > 0)
                    emit dataChanged(index(0), index(rows - 1), {RoleCreationDate});
            });
    if (!enumerator)
        return;
    // Start and end belong together: the first begins a model reset that only the second finishes,
    // so neither connection can go without the other.
    connect(enumerator, &CProjectEnumerator::enumerationStarted, this,
            &CProjectListModel::onProjectEnumerationStarted);
    connect(enumerator, &CProjectEnumerator::enumerationEnded, this,
            &CProjectListModel::onProjectEnumerationEnded);
    connect(enumerator, &CProjectEnumerator::projectSizeCalculated, this,
            &CProjectListModel::onProjectSizeCalculated);
}

CProjectListModel::~CProjectListModel() = default;

void CProjectListModel::refreshModel()
{
    buildProjectList();
}

void CProjectListModel::selectAllItems(bool check)
{
    const int rows = rowCount();
    // Writes an entry for each row, also when unticking, so that earlier states are all
    // overwritten.
    for (int row = 0; row < rows; ++row)
        m_checkStates.insert(row, check);
    m_selectedNum = check ? rows : 0;
    // A range from row 0 to row -1 is no range: views must not be told of one.
    if (rows > 0)
        emit dataChanged(index(0), index(rows - 1), {RoleSelected});
    // Goes out even if the count stays the same, unlike in setData().
    emit selectedNumChanged(m_selectedNum);
}

QStringList CProjectListModel::getSelectedProjectsPaths() const
{
    QStringList paths;
    for (int row = 0; row < rowCount(); ++row) {
        // value() gives false for a row that was never ticked and adds no entry. The paths come in
        // row order, not in the order of ticking.
        if (m_checkStates.value(row))
            paths.append(projectPath(row));
    }
    return paths;
}

QStringList CProjectListModel::getSelectedProjectsNames() const
{
    QStringList names;
    for (int row = 0; row < rowCount(); ++row) {
        // Takes the same rows in the same order as getSelectedProjectsPaths(), so the two lists
        // match by index while the ticks stay unchanged.
        if (m_checkStates.value(row))
            names.append(getDisplayName(projectData(row)));
    }
    return names;
}

int CProjectListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, or views would look for a tree below every row.
    if (parent.isValid())
        return 0;
    return m_enumerator ? m_enumerator->projectCount() : 0;
}

QVariant CProjectListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index, a missing enumerator and a row without data all end in the same null
    // pointer and an empty answer.
    const CProjectXMLData *project = index.isValid() ? projectData(index.row()) : nullptr;
    if (!project)
        return QVariant();
    switch (role) {
    case RoleProjectName:
        return getDisplayName(project);
    case RoleProjectPath:
        return projectPath(index.row());
    case RoleClientName:
        return project->clientName();
    case RoleContractorName:
        return project->contractorName();
    case RoleDescription:
        return project->description();
    case RoleCreationDate: {
        const QDateTime created = project->projectCreationDate();
        return created.isNull() ? QStringLiteral("N/A")
                                : Shared::CLocaleSupport::variantToLocalizedString(
                                        created.date(), Shared::CLocaleSupport::getDateFormat());
    }
    case RoleCreationDateRaw: {
        const QDateTime created = project->projectCreationDate();
        // A project without a date sorts as if created today, although the list shows "N/A". The
        // two branches give different types, QDateTime and QDate; CProjectModel brings both to a
        // date before it compares.
        return created.isNull() ? QVariant(QDateTime::currentDateTime()) : QVariant(created.date());
    }
    case RoleProjectSize: {
        const quint64 size = project->projectSize();
        // A size of 0 shows as empty text instead of "0.00". Otherwise two decimals are always
        // written, so 12 megabytes read "12.00".
        return size == 0 ? QString()
                         : QString::asprintf(
                                 "%4.2f", double(Shared::CConversionServices::toMegabytes(size)));
    }
    // The plain number is for sorting: as text, "10.00" would come before "9.00".
    case RoleProjectSizeRaw:
        return QVariant::fromValue<quint64>(project->projectSize());
    case RoleSelected:
        return m_checkStates.value(index.row(), false);
    default:
        return QVariant();
    }
}

bool CProjectListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // An index of a proxy model carries the proxy's row, which may be another project here. It has
    // to be mapped to this model first or is refused.
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return false;
    if (role != RoleSelected)
        return QAbstractListModel::setData(index, value, role);
    const bool checked = value.toBool();
    auto current = m_checkStates.find(index.row());
    // A row without an entry counts as unticked. Entering it as false first lets the comparison
    // below treat new and known rows alike.
    if (current == m_checkStates.end())
        current = m_checkStates.insert(index.row(), false);
    // Setting the state a row already has succeeds but must leave the count alone: ticking row 3
    // twice adds 1, not 2.
    if (current.value() == checked)
        return true;
    current.value() = checked;
    m_selectedNum += checked ? 1 : -1;
    emit selectedNumChanged(m_selectedNum);
    emit dataChanged(index, index, {RoleSelected});
    return true;
}

Qt::ItemFlags CProjectListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Ticks arrive through setData() with RoleSelected, so the rows are not flagged as checkable.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> CProjectListModel::roleNames() const
{
    // These names are what the QML delegates bind to, so a change here has to be made there too.
    // The two raw roles have no name; they are read by role number when sorting.
    return {{RoleProjectName, "modelData_ProjectName"},
            {RoleProjectPath, "modelData_ProjectPath"},
            {RoleClientName, "modelData_ClientName"},
            {RoleContractorName, "modelData_ContractorName"},
            {RoleDescription, "modelData_Description"},
            {RoleCreationDate, "modelData_CreationDate"},
            {RoleProjectSize, "modelData_ProjectSize"},
            {RoleSelected, "modelData_Selected"}};
}

QString CProjectListModel::extractProjectNameFromDataFilePath(const QString &dataFilePath)
{
    if (dataFilePath.isEmpty())
        return QString();
    // Looks for both kinds of slash, so a path written on Windows is split on other systems as
    // well: "Data\Main.db3" gives "Main".
    const int separator =
            qMax(dataFilePath.lastIndexOf(QLatin1Char('/')), dataFilePath.lastIndexOf('\\'));
    // Without a separator the position is -1, and the whole string is taken from 0.
    const QString fileName = dataFilePath.mid(separator + 1);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "Main.v2.db3" gives "Main.v2". A name whose only dot comes
    // first, such as ".db3", stays whole.
    return dot > 0 ? fileName.left(dot) : fileName;
}

bool CProjectListModel::shouldUseFullName(const QString &projectName, const QString &dataFilePath)
{
    const QString baseName = extractProjectNameFromDataFilePath(dataFilePath);
    // True when the file name is the project name with something in front: "Main" with
    // "North-Main.db3" is shown as "North-Main", while "Main.db3" changes nothing. An empty
    // project name has to be ruled out, since every string ends with the empty one.
    return !baseName.isEmpty() && !projectName.isEmpty() && baseName.endsWith(projectName)
           && baseName != projectName;
}

QString CProjectListModel::getDisplayName(const CProjectXMLData *data)
{
    if (!data)
        return QString();
    if (shouldUseFullName(data->projectName(), data->dataFilePath()))
        return extractProjectNameFromDataFilePath(data->dataFilePath());
    return data->projectName();
}

int CProjectListModel::projectCount() const
{
    return rowCount();
}

QString CProjectListModel::projectPath(int index) const
{
    return m_enumerator ? m_enumerator->projectPath(index) : QString();
}

QString CProjectListModel::projectId(int index) const
{
    const CProjectXMLData *project = projectData(index);
    return project ? project->projectId() : QString();
}

// The project file's own name, not the one shown: it is the name a project goes up under.
QString CProjectListModel::projectName(int index) const
{
    const CProjectXMLData *project = projectData(index);
    // Therefore it can differ from what getDisplayName() gives for the same row.
    return project ? project->projectName() : QString();
}

QDateTime CProjectListModel::projectCreationDate(int index) const
{
    const CProjectXMLData *project = projectData(index);
    return project ? project->projectCreationDate() : QDateTime();
}

void CProjectListModel::buildProjectList()
{
    if (m_enumerator)
        m_enumerator->buildProjectList();
}

QString CProjectListModel::projectsRootPath() const
{
    return m_enumerator ? m_enumerator->projectsRootPath() : QString();
}

void CProjectListModel::onProjectEnumerationStarted()
{
    // The reset stays open until onProjectEnumerationEnded(); between the two the views must not
    // rely on any row.
    beginResetModel();
    // The ticks hang on row numbers, and after a rebuild the same number may be another project.
    m_checkStates.clear();
    // The screen ticks anew after every reset and announces the count then.
    m_selectedNum = 0;
}

void CProjectListModel::onProjectEnumerationEnded()
{
    endResetModel();
}

void CProjectListModel::onProjectSizeCalculated(int projectIndex)
{
    // index() would give an invalid index for such a row, and views must not be told of one.
    if (projectIndex < 0 || projectIndex >= rowCount())
        return;
    const QModelIndex changed = index(projectIndex);
    emit dataChanged(changed, changed, {RoleProjectSize});
}

CProjectXMLData *CProjectListModel::projectData(int row) const
{
    // Null without an enumerator, and the callers test for null in any case. They use the pointer
    // at once and do not keep it.
    return m_enumerator ? m_enumerator->projectXMLData(row) : nullptr;
}

} // namespace Tavrin::QmlWrapper
