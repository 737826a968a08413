/*
 * Holds the options of a plan as rows for a view: facts of the project, texts from the plan's
 * metadata and legend colours. loadRecordsData() rebuilds the rows from the active project,
 * setData() takes edits, and storeData() writes the editable rows back under their keys. Colours
 * stand both in the rows and in m_palette, whose last two entries are the manhole and the default
 * pipe colour, in that order. Choosing a plan index only announces it; a load has to follow before
 * the rows show that plan.
 */
#include "libreporting/legend/asbuiltplanmodel.h"

#include "liblogging/clogger.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/legend/legendprofilesmanager.h"
#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libtranslation/ctranslator.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

namespace Tavrin::Reporting {

namespace {

const QString PlanTranslationContext = QStringLiteral("Tavrin.Merivane.EditReportsTranslation");

QString planText(const QString &key, const QString &english)
{
    return Translation::CTranslator::instance()->txt(PlanTranslationContext, key, english);
}

// Null when the cast yields no project; the callers check this before they touch any rows.
QSharedPointer<Database::CProjectObject> activeProject()
{
    return Database::CastObject<Database::CProjectObject>(AppState::instance()->getActiveProject(),
                                                          Database::ObjectTypeProject);
}

// Sets one role bit, numbered by the role itself, which data() later tests. RoleUndefined marks a
// plain editable text: such a row is not view-only, a separator or a colour picker.
AsBuiltPlanModel::Record record(const QString &key, const QString &value,
                                AsBuiltPlanModel::Roles kind, const QString &tag = QString())
{
    AsBuiltPlanModel::Record made{key, value, {}, tag};
    made.roles.set(kind);
    return made;
}

} // namespace

AsBuiltPlanModel::AsBuiltPlanModel(QObject *parent)
    : QAbstractListModel(parent),
      manholeColorTag(QStringLiteral("MANHOLECOLOR")),
      defaultPipeColorTag(QStringLiteral("DEFAULTPIPECOLOR"))
{
    // The first text of a pair is both the translation key and the key of a row. A row whose key
    // has no entry in m_labels would show an empty label.
    const QList<QPair<QString, QString>> labels{
            {QStringLiteral("EditReport"), QStringLiteral("Edit Report")},
            {QStringLiteral("ProjectName"), QStringLiteral("Project name")},
            {QStringLiteral("Customer"), QStringLiteral("Customer")},
            {QStringLiteral("ProjectManager"), QStringLiteral("Project manager")},
            {QStringLiteral("Operator"), QStringLiteral("Operator")},
            {QStringLiteral("Company"), QStringLiteral("Company")},
            {QStringLiteral("PrintedOn"), QStringLiteral("Printed on")},
            {QStringLiteral("Street"), QStringLiteral("Street")},
            {QStringLiteral("HouseNr"), QStringLiteral("House number")},
            {QStringLiteral("City"), QStringLiteral("City")},
            {QStringLiteral("PlotNr"), QStringLiteral("Plot number")},
            {QStringLiteral("InspectionStandard"), QStringLiteral("Inspection standard")},
            {QStringLiteral("Scale"), QStringLiteral("Scale")},
            {QStringLiteral("PaperOptions"), QStringLiteral("Paper options")},
            {QStringLiteral("PaperSize"), QStringLiteral("Paper size")},
            {QStringLiteral("PaperOrientation"), QStringLiteral("Paper orientation")},
            {QStringLiteral("LegendColorOptions"), QStringLiteral("Legend color options")},
            {QStringLiteral("FileOptions"), QStringLiteral("File Options")},
            {QStringLiteral("Format"), QStringLiteral("Format")},
            {QStringLiteral("PlanFileName"), QStringLiteral("Plan file name")}};
    for (const auto &label : labels)
        m_labels.insert(label.first, planText(label.first, label.second));
    // A change of the legend rebuilds the rows from the stored metadata, so edits not yet passed
    // through storeData() are replaced.
    connect(CApplicationSettings::instance(), &CApplicationSettings::legendRefresh, this,
            &AsBuiltPlanModel::loadRecordsData);
    loadRecordsData();
}

AsBuiltPlanModel::~AsBuiltPlanModel() = default;

int AsBuiltPlanModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant AsBuiltPlanModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1 and ends here too.
    if (index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const Record &row = m_rows.at(index.row());
    switch (role) {
    case RoleLabel:
        return m_labels.value(row.key);
    case RoleValue:
        return row.value;
    case RoleViewOnly:
    case RoleCategorySeparator:
    case RoleColorPicker:
        return bool(row.roles.test(std::size_t(role)));
    default:
        return QVariant();
    }
}

bool AsBuiltPlanModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.row() < 0 || index.row() >= m_rows.size())
        return false;
    Record &row = m_rows[index.row()];
    if (role == RoleLabel) {
        row.key = value.toString();
    } else if (role == RoleValue) {
        row.value = value.toString();
        // The tag, not the key, tells the two fixed colours apart, because their keys are
        // translated texts. Their palette entries are found by position from the end and updated
        // too, since getColorPaletteMap() reads them there. Other colours go to the profiles
        // manager, and their palette entries keep the value they were built with; the current one
        // is in the row.
        if (row.roles.test(RoleColorPicker)) {
            if (row.tag == manholeColorTag && m_palette.size() >= 2) {
                m_palette[m_palette.size() - 2].value = row.value;
                CApplicationSettings::instance()->setDefaultManholeColor(row.value);
            } else if (row.tag == defaultPipeColorTag && !m_palette.isEmpty()) {
                m_palette.last().value = row.value;
                CApplicationSettings::instance()->setDefaultPipeColor(row.value);
            } else if (m_legendProfilesManager) {
                m_legendProfilesManager->addNewItemsColor(row.key, row.value);
            }
        }
    } else {
        // Other roles cannot be edited, and no change is announced for them.
        return false;
    }
    emit dataChanged(index, index, {RoleValue, RoleUndefined});
    return true;
}

// QML delegates reach the roles by these names, so renaming one breaks the views that use it.
QHash<int, QByteArray> AsBuiltPlanModel::roleNames() const
{
    return {{RoleLabel, QByteArrayLiteral("modelData_Label")},
            {RoleValue, QByteArrayLiteral("modelData_Value")},
            {RoleViewOnly, QByteArrayLiteral("modelData_ViewOnly")},
            {RoleCategorySeparator, QByteArrayLiteral("modelData_CategorySeparator")},
            {RoleColorPicker, QByteArrayLiteral("modelData_ColorPicker")}};
}

void AsBuiltPlanModel::setExtendedList(bool extended)
{
    if (m_extendedList == extended)
        return;
    m_extendedList = extended;
    // Without a manager the load waits: setLegendProfilesManager() makes up for it when the list
    // is extended. Either order of the two calls thus ends with a load that has both.
    if (m_legendProfilesManager)
        loadRecordsData();
    emit extendedListChanged();
}

void AsBuiltPlanModel::setCurrentPlanIndex(int index)
{
    m_currentPlanIndex = index;
    emit currentPlanIndexChanged();
}

void AsBuiltPlanModel::setLegendProfilesManager(LegendProfilesManager *manager)
{
    m_legendProfilesManager = manager;
    if (m_extendedList)
        loadRecordsData();
}

// An empty stored colour counts as none and gives the default.
QString AsBuiltPlanModel::getColorFromMetadataOrDefault(const QHash<QString, QString> &metadata,
                                                        const QString &key,
                                                        const QString &defaultColor) const
{
    const QString color = metadata.value(key);
    return color.isEmpty() ? defaultColor : color;
}

// Searches the rows rather than the palette, because setData() puts every edited colour there. The
// first row with the name wins; without one the result is empty.
QString AsBuiltPlanModel::getColorForNamedType(const QString &name) const
{
    for (const Record &row : m_rows) {
        if (row.key == name)
            return row.value;
    }
    return QString();
}

// Collects the colour entries from the current profile, then adds the two fixed ones. A colour
// stored with the plan goes before the one from the profile or the settings. If the profile maps
// "PVC" and "PE" to "Plastic" and "ST" to "Steel", the palette has four entries: Plastic, Steel,
// manhole and default pipe. The caller has to copy them into m_rows.
void AsBuiltPlanModel::buildPalette(const QHash<QString, QString> &metadata)
{
    m_valueMap.clear();
    m_palette.clear();
    QMap<QString, QString> itemColors;
    if (m_legendProfilesManager)
        m_columnNameForPaletteMapping =
                m_legendProfilesManager->readCurrentProfileValuesMap(m_valueMap, itemColors);
    // Several database values may share one item name, which gets a single colour row. The map
    // yields names in the order of the database values, so they are sorted by name afterwards.
    QStringList names = m_valueMap.values();
    names.removeDuplicates();
    names.sort();
    for (const QString &name : qAsConst(names))
        m_palette.append(
                record(name, getColorFromMetadataOrDefault(metadata, name, itemColors.value(name)),
                       RoleColorPicker));
    // These two must stay last and in this order, since setData() and getColorPaletteMap() find
    // them by position. They are added even without a profile, so a built palette is never empty.
    CApplicationSettings *settings = CApplicationSettings::instance();
    const QString manhole = planText(QStringLiteral("Manhole"), QStringLiteral("Manhole"));
    m_palette.append(record(
            manhole,
            getColorFromMetadataOrDefault(metadata, manhole, settings->getDefaultManholeColor()),
            RoleColorPicker, manholeColorTag));
    const QString pipe =
            planText(QStringLiteral("DefaultPipeColor"), QStringLiteral("Default pipe color"));
    m_palette.append(record(
            pipe, getColorFromMetadataOrDefault(metadata, pipe, settings->getDefaultPipeColor()),
            RoleColorPicker, defaultPipeColorTag));
    // Palette keys are already display texts, so each becomes its own label.
    for (const Record &entry : qAsConst(m_palette))
        m_labels.insert(entry.key, entry.key);
}

// Replaces all rows with those of the current plan, in the long or the short form. Without a
// project, a photo or a valid plan index it returns before the reset begins, and the old rows stay
// as they are.
void AsBuiltPlanModel::loadRecordsData()
{
    const QSharedPointer<Database::CProjectObject> project = activeProject();
    if (!project)
        return;
    const int photoCount = project->photos3D().size();
    if (photoCount == 0 || m_currentPlanIndex < 0)
        return;
    // Every row is rebuilt and their number changes: a reset, not a layout change.
    beginResetModel();
    // An index past the end reads the last plan: index 7 with three photos gives plan 2.
    const QHash<QString, QString> metadata =
            project->photos3DMetaData(qMin(m_currentPlanIndex, photoCount - 1));
    m_rows.clear();
    m_palette.clear();
    if (m_extendedList) {
        const QString planFileName = metadata.value(QStringLiteral("PlanFileName"));
        // Values taken from the project are view-only, so storeData() does not copy them into the
        // plan's metadata.
        m_rows << record(QStringLiteral("EditReport"), QString(), RoleCategorySeparator)
               << record(QStringLiteral("ProjectName"), project->projectName(), RoleViewOnly)
               << record(QStringLiteral("Customer"), project->clientName(), RoleViewOnly)
               << record(QStringLiteral("ProjectManager"), project->managerName(), RoleViewOnly)
               << record(QStringLiteral("Operator"), metadata.value(QStringLiteral("Operator")),
                         RoleUndefined)
               << record(QStringLiteral("Company"), project->contractorName(), RoleViewOnly)
               << record(QStringLiteral("PrintedOn"),
                         QDate::currentDate().toString(Shared::CLocaleSupport::getDateFormat()),
                         RoleViewOnly)
               << record(QStringLiteral("Street"), metadata.value(QStringLiteral("Street")),
                         RoleUndefined)
               << record(QStringLiteral("HouseNr"), metadata.value(QStringLiteral("HouseNr")),
                         RoleUndefined)
               << record(QStringLiteral("City"), metadata.value(QStringLiteral("City")),
                         RoleUndefined)
               << record(QStringLiteral("PlotNr"), metadata.value(QStringLiteral("PlotNr")),
                         RoleUndefined)
               << record(QStringLiteral("InspectionStandard"), project->defStandard(), RoleViewOnly)
               << record(QStringLiteral("Scale"), metadata.value(QStringLiteral("Scale")),
                         RoleViewOnly)
               << record(QStringLiteral("PaperOptions"), QString(), RoleCategorySeparator)
               << record(QStringLiteral("PaperSize"), QStringLiteral("A4"), RoleViewOnly)
               << record(QStringLiteral("PaperOrientation"), QStringLiteral("Vertical"),
                         RoleViewOnly)
               << record(QStringLiteral("LegendColorOptions"), QString(), RoleCategorySeparator);
        // The palette is built at this point so that its rows land between the colour heading and
        // the file options.
        buildPalette(metadata);
        m_rows << m_palette;
        m_rows << record(QStringLiteral("FileOptions"), QString(), RoleCategorySeparator)
               << record(QStringLiteral("Format"), QStringLiteral("pdf"), RoleViewOnly)
               << record(QStringLiteral("PlanFileName"),
                         planFileName.isEmpty() ? QStringLiteral("As Built Plan") : planFileName,
                         RoleUndefined);
    } else {
        // The short form has only editable texts. The palette stays empty, which lets
        // loadDefaultPipeColors() add colour rows later.
        for (const char *key : {"Street", "City", "Operator", "HouseNr", "PlotNr"})
            m_rows << record(QLatin1String(key), metadata.value(QLatin1String(key)), RoleUndefined);
    }
    endResetModel();
}

// Gathers the editable rows and hands them to the project in one call. Colour rows are included
// under their item names, which is where buildPalette() looks first at the next load. If two rows
// share a key, the later one wins.
void AsBuiltPlanModel::storeData()
{
    const QSharedPointer<Database::CProjectObject> project = activeProject();
    if (!project || m_currentPlanIndex < 0)
        return;
    QHash<QString, QString> values;
    for (const Record &row : qAsConst(m_rows)) {
        if (row.roles.test(RoleViewOnly) || row.roles.test(RoleCategorySeparator))
            continue;
        // The metadata are "key=value" lines: a key may hold neither "=" nor a line break, a
        // value no line break.
        if (row.key.contains(QLatin1Char('=')) || row.key.contains(QLatin1Char('\n'))
            || row.key.contains(QLatin1Char('\r'))) {
            // Line breaks in the name become spaces, so the message stays on one line.
            Logging::CLogger::logMessage(
                    Logging::CLogger::Warning, QStringLiteral("AsBuiltPlanModel"),
                    QStringLiteral("Plan option not stored, its name cannot be a metadata key: ")
                            + QString(row.key).replace(
                                    QRegularExpression(QStringLiteral("[\\r\\n]")),
                                    QStringLiteral(" ")));
            continue;
        }
        // A copy is changed, because replace() works in place and the row must keep its text. The
        // pair "\r\n" is tried first, so a Windows line break becomes one space, not two.
        values.insert(row.key, QString(row.value).replace(
                                       QRegularExpression(QStringLiteral("\\r\\n|[\\r\\n]")),
                                       QStringLiteral(" ")));
    }
    project->setPhotos3DMetaData(values, m_currentPlanIndex);
}

// Empties the list for a project without photos, a case in which loadRecordsData() leaves the old
// rows standing. With photos present it does nothing.
void AsBuiltPlanModel::resetRecordsData()
{
    const QSharedPointer<Database::CProjectObject> project = activeProject();
    if (!project || !project->photos3D().isEmpty())
        return;
    // Announced, so that a view never reads rows that are gone.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// Adds the colour rows when no palette has been built, with colours from the profile and the
// settings only, as no metadata are passed. A filled palette ends the call, so the rows are not
// added twice.
void AsBuiltPlanModel::loadDefaultPipeColors()
{
    if (!activeProject() || !m_palette.isEmpty())
        return;
    buildPalette({});
    // Announced, so that the options list shows the appended colour rows.
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + m_palette.size() - 1);
    m_rows << m_palette;
    endInsertRows();
}

// Gives the name as last edited, stored or not. The short form has no such row, so the result is
// then empty.
QString AsBuiltPlanModel::getPlanFileName()
{
    for (const Record &row : qAsConst(m_rows)) {
        if (row.key == QLatin1String("PlanFileName"))
            return row.value;
    }
    return QString();
}

// Maps database values to colours, so values sharing an item name get the same one: "PVC" and "PE"
// both give the colour of "Plastic". The two fixed colours go in under their tags, which do not
// change with the language.
QVariantMap AsBuiltPlanModel::getColorPaletteMap()
{
    QVariantMap colors;
    for (auto value = m_valueMap.cbegin(); value != m_valueMap.cend(); ++value)
        colors.insert(value.key(), getColorForNamedType(value.value()));
    if (m_palette.size() >= 2) {
        colors.insert(manholeColorTag, m_palette.at(m_palette.size() - 2).value);
        colors.insert(defaultPipeColorTag, m_palette.last().value);
    }
    return colors;
}

// Unlike getColorPaletteMap(), this one is keyed by the displayed name, with one entry per name.
QVariantMap AsBuiltPlanModel::getLabelToColorPaletteMap()
{
    QVariantMap colors;
    for (const Record &entry : qAsConst(m_palette)) {
        if (!entry.key.isEmpty())
            colors.insert(entry.key, getColorForNamedType(entry.key));
    }
    return colors;
}

bool AsBuiltPlanModel::setValueInputData(int row, const QVariant &value)
{
    // A row number outside the list gives an invalid index, which setData() refuses.
    return setData(index(row), value, RoleValue);
}

QString AsBuiltPlanModel::getColumnNameForPaletteMapping()
{
    // Set by buildPalette() when there is a profiles manager, so it belongs to the profile read
    // last.
    return m_columnNameForPaletteMapping;
}

} // namespace Tavrin::Reporting
