#include "libprojectdb/accessors/cbasedomainobjectdataaccessorprivate.h"

#include "libprojectdb/accessors/cbasedomainobjectdataaccessor.h"
#include "libprojectdb/accessors/changesetvalueshelper.h"
#include "libprojectdb/accessors/stranghelper.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/io/cdatabasedataconversionhelper.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/io/shapewkthelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/poolreads.h"

#include "liblogging/clogger.h"
#include "libsharedbase/units/cbasetypeconversion.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QThread>
#include <QTime>

#include <cmath>
#include <mutex>

namespace Tavrin::Database {

namespace {

const QLatin1String VirtualPrefix("V_");
const QLatin1String ShapeFieldPrefix("V_OBJ_Shape_WKT");

bool isVirtual(const QString &column)
{
    return column.startsWith(VirtualPrefix);
}

// Columns whose editor shows and takes a year, stored as the first day of that year.
bool isYearColumn(const QString &name)
{
    return name == SECTION_CONSTRUCTIONDATE_COLUMN || name == SECTION_RENEWDATE_COLUMN;
}

QDate toDate(const QVariant &value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date : CDatabaseDataConversionHelper::dateTimeFromValue(value).date();
}

QTime toTime(const QVariant &value)
{
    const QTime time = value.toTime();
    return time.isValid() ? time : CDatabaseDataConversionHelper::dateTimeFromValue(value).time();
}

// The bit of a flag field in its flag column; 0 for every other name.
int controlFlagBit(const QString &field)
{
    static const QHash<QString, int> bits = {
            {QStringLiteral("V_INS_Abandoned"), 1},
            {QStringLiteral("V_INS_Completed"), 2},
            {QStringLiteral("V_INS_Combined"), 4},
            {QStringLiteral("V_INS_CCTV"), 16},
            {QStringLiteral("V_INS_Laser"), 32},
            {QStringLiteral("V_INS_Sonar"), 64},
            {QStringLiteral("V_INS_Sidewall"), 128},
            {QStringLiteral("V_INS_Zoom"), 256},
            {QStringLiteral("V_INS_Other"), 512},
            {QStringLiteral("V_OBJ_HasScans"), 1},
            {QStringLiteral("V_OBJ_HasVideo"), 2},
            {QStringLiteral("V_OBJ_HasMeasurement"), 4},
            {QStringLiteral("V_OBJ_HasCombinedOrAbandoned"), 32},
            {QStringLiteral("V_OBJ_HasMultiInspections"), 64},
    };
    return bits.value(field, 0);
}

// A shape of several points (a section's line, the parts of a multi-shape) gets one coordinate
// of its first point replaced in place: the other points, the shape type and the number texts
// stay as they are. Rebuilding a point from the coordinates would drop the rest of the line.
enum class FirstPointEdit { NoLine, Refused, Done };

FirstPointEdit editFirstPointOfLine(QString &text, int position, const QString &number)
{
    const QString trimmed = text.trimmed();
    int kindEnd = 0;
    while (kindEnd < trimmed.size() && trimmed.at(kindEnd) != QLatin1Char(' ')
           && trimmed.at(kindEnd) != QLatin1Char('('))
        ++kindEnd;
    const QString kind = trimmed.left(kindEnd);
    // A point, nothing or a garbled text: its coordinates are rebuilt as a point.
    if (kind != QLatin1String("LINESTRING") && kind != QLatin1String("MULTILINESTRING")
        && kind != QLatin1String("MULTIPOINT")) {
        // A ring must end where it starts: moving its first point alone would open it.
        const bool area = kind.endsWith(QLatin1String("POLYGON"))
                          || kind == QLatin1String("GEOMETRYCOLLECTION");
        return area ? FirstPointEdit::Refused : FirstPointEdit::NoLine;
    }
    const int close = text.indexOf(QLatin1Char(')'));
    const int open = close < 0 ? text.lastIndexOf(QLatin1Char('('))
                               : text.lastIndexOf(QLatin1Char('('), close);
    if (open < 0)
        return FirstPointEdit::NoLine;
    const int end = close < 0 ? int(text.size()) : close;
    int pointEnd = text.indexOf(QLatin1Char(','), open + 1);
    if (pointEnd < 0 || pointEnd > end)
        pointEnd = end;
    QStringList fields =
            text.mid(open + 1, pointEnd - open - 1).split(QLatin1Char(' '), Qt::KeepEmptyParts);
    // A 2D line given a Z or an M: a third number in one point only would spoil the line.
    if (position < 0 || position >= fields.size())
        return FirstPointEdit::Refused;
    fields[position] = number;
    text = text.left(open + 1) + fields.join(QLatin1Char(' ')) + text.mid(pointEnd);
    return FirstPointEdit::Done;
}

QString controlFlagColumn(const QString &field)
{
    if (field.contains(QLatin1String("V_INS")))
        return SECINSP_CONTROL_COLUMN;
    if (field.contains(QLatin1String("V_OBJ")))
        return SECTION_CONTROL_COLUMN;
    return QString();
}

} // namespace

CBaseDomainObjectDataAccessorPrivate::CBaseDomainObjectDataAccessorPrivate(
        CBaseDomainObjectDataAccessor *accessor)
    : m_accessor(accessor)
{ }

// The pool reads of one edit. The owner is cleared when the edit ends or the accessor goes,
// under the mutex the pool thread posts its answer under.
struct CBaseDomainObjectDataAccessorPrivate::NodeReads
{
    std::mutex mutex;
    CBaseDomainObjectDataAccessorPrivate *owner = nullptr;
};

CBaseDomainObjectDataAccessorPrivate::~CBaseDomainObjectDataAccessorPrivate()
{
    dropNodeReads();
}

const QHash<QString, CBaseDomainObjectDataAccessorPrivate::Handler>
        &CBaseDomainObjectDataAccessorPrivate::handlers()
{
    using P = CBaseDomainObjectDataAccessorPrivate;
    static const QHash<QString, Handler> table = {
            {QStringLiteral("V_OBJ_Shape_WKT_X"), &P::shapeWKTHandler},
            {QStringLiteral("V_OBJ_Shape_WKT_Y"), &P::shapeWKTHandler},
            {QStringLiteral("V_OBJ_Shape_WKT_Z"), &P::shapeWKTHandler},
            {QStringLiteral("V_OBJ_Shape_WKT_M"), &P::shapeWKTHandler},
            {QStringLiteral("V_OBJ_HasScans"), &P::controlFlagHandler},
            {QStringLiteral("V_OBJ_HasVideo"), &P::controlFlagHandler},
            {QStringLiteral("V_OBJ_HasMeasurement"), &P::controlFlagHandler},
            {QStringLiteral("V_OBJ_HasCombinedOrAbandoned"), &P::controlFlagHandler},
            {QStringLiteral("V_OBJ_HasMultiInspections"), &P::controlFlagHandler},
            {QStringLiteral("V_INS_Abandoned"), &P::controlFlagHandler},
            {QStringLiteral("V_INS_Completed"), &P::controlFlagHandler},
            {QStringLiteral("V_INS_Combined"), &P::controlFlagHandler},
            {QStringLiteral("V_INS_CCTV"), &P::controlFlagHandler},
            {QStringLiteral("V_INS_Laser"), &P::controlFlagHandler},
            {QStringLiteral("V_INS_Sonar"), &P::controlFlagHandler},
            {QStringLiteral("V_INS_Sidewall"), &P::controlFlagHandler},
            {QStringLiteral("V_INS_Zoom"), &P::controlFlagHandler},
            {QStringLiteral("V_INS_Other"), &P::controlFlagHandler},
            {QStringLiteral("V_OBS_LaserScan"), &P::controlFlagHandler},
            {QStringLiteral("V_INS_Customer"), &P::customerHandler},
            {QStringLiteral("V_INS_Contractor"), &P::contractorHandler},
            {QStringLiteral("V_INS_DateOfStart"), &P::insDateTimeHandler},
            {QStringLiteral("V_INS_TimeOfStart"), &P::insDateTimeHandler},
            {QStringLiteral("V_INS_DateOfEnd"), &P::insDateTimeHandler},
            {QStringLiteral("V_INS_TimeOfEnd"), &P::insDateTimeHandler},
    };
    return table;
}

CBaseDomainObjectDataAccessorPrivate *CBaseDomainObjectDataAccessorPrivate::fromAccessor(
        CBaseDomainObjectDataAccessor *a)
{
    return a ? a->d_ptr : nullptr;
}

CBaseDomainObjectDataAccessor *CBaseDomainObjectDataAccessorPrivate::accessor() const
{
    return m_accessor;
}

DBTableType CBaseDomainObjectDataAccessorPrivate::ownTableType() const
{
    return CDatabaseHelper::tableTypeFromObjectType(objectType());
}

CDomainObjectChangeSetPrivate *CBaseDomainObjectDataAccessorPrivate::changes()
{
    return CDomainObjectChangeSetPrivate::fromChangeSet(m_changeSet);
}

bool CBaseDomainObjectDataAccessorPrivate::splitColumnName(DBTableType ownTableType,
                                                           const QString &name,
                                                           DBTableType &tableType,
                                                           QString &referenceColumn,
                                                           QString &column, bool resolveKey) const
{
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        referenceColumn = name.left(dot);
        tableType =
                CTableDescriptors::queryExternalTableTypeFromRefName(ownTableType, referenceColumn);
        if (tableType == DBTableTypeNone) {
            referenceColumn = QString();
            column = QString();
            Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("DatabaseLibrary"),
                                         QStringLiteral("Cannot find ExternalRefName: ") + name);
            return false;
        }
        column = name.mid(dot + 1);
        return true;
    }
    if (name.endsWith(QLatin1String("_REF")) || name.endsWith(QLatin1String("_FK"))) {
        tableType = CTableDescriptors::queryExternalTableTypeFromRefName(ownTableType, name);
        if (tableType != DBTableTypeNone) {
            referenceColumn = name;
            column = resolveKey ? CTableDescriptors::keyFieldFromTable(tableType) : name;
            return true;
        }
        // A reference to something outside the tables (a catalog, a template) is an ordinary
        // column of the edited object; dropping its edits would lose them.
    }
    tableType = ownTableType;
    referenceColumn = QString();
    column = name;
    return true;
}

CBaseDomainObjectDataAccessorPrivate::ColumnName CBaseDomainObjectDataAccessorPrivate::resolve(
        const QString &name, bool resolveKey) const
{
    ColumnName resolved;
    resolved.resolved = splitColumnName(ownTableType(), name, resolved.tableType,
                                        resolved.referenceColumn, resolved.column, resolveKey);
    return resolved;
}

QVariant CBaseDomainObjectDataAccessorPrivate::getValue(const QString &referenceColumn,
                                                        const QString &column,
                                                        DBTableType tableType)
{
    if (!referenceColumn.isEmpty()) {
        for (const auto *set : changes()->externalObjectValueSets()) {
            if (set->tableType == tableType && set->referenceField == referenceColumn
                && set->values.contains(column))
                return set->values.value(column);
        }
        return readFromReference(referenceColumn, column);
    }
    const QHash<QString, QVariant> *values = changes()->dataForTable(tableType);
    if (values && values->contains(column))
        return values->value(column);
    return readObjectValue(column);
}

bool CBaseDomainObjectDataAccessorPrivate::setValue(bool own, const QString &referenceColumn,
                                                    const QString &column, DBTableType tableType,
                                                    const QVariant &value)
{
    QVariant previous;
    if (own || referenceColumn.isEmpty()) {
        previous = changes()->readValue(objectType(), column);
        if (column == SECINSP_STARTDATE_COLUMN || column == SECINSP_STARTTIME_COLUMN)
            syncStartDateFields(column, value);
        else
            changes()->writeValue(objectType(), column, value);
    } else {
        previous = changes()->readExternalObjectValue(tableType, referenceColumn, column);
        changes()->writeExternalObjectValue(tableType, referenceColumn, column, value, false);
    }
    return previous != value;
}

void CBaseDomainObjectDataAccessorPrivate::syncStartDateFields(const QString &column,
                                                               const QVariant &value)
{
    const DBTableType own = ownTableType();
    QDate date = toDate(getValue(QString(), SECINSP_STARTDATE_COLUMN, own));
    QTime time = toTime(getValue(QString(), SECINSP_STARTTIME_COLUMN, own));
    if (column == SECINSP_STARTDATE_COLUMN)
        date = toDate(value);
    else
        time = toTime(value);
    const QVariant combined(QDateTime(date, time, Qt::LocalTime));
    changes()->writeValue(objectType(), SECINSP_STARTDATE_COLUMN, combined);
    changes()->writeValue(objectType(), SECINSP_STARTTIME_COLUMN, combined);
}

QVariant CBaseDomainObjectDataAccessorPrivate::readValue(const QString &name, bool raw)
{
    if (objectType() == ObjectTypeInvalid)
        return QVariant();
    ColumnName n = resolve(name, !raw);
    if (!n.resolved)
        return QVariant();
    if (raw) {
        n.tableType = ownTableType();
        n.referenceColumn = QString();
    }
    if (isVirtual(n.column))
        return virtualFieldsMgr(name, Getter, QVariant());
    if (isYearColumn(name)) {
        const QVariant value = getValue(n.referenceColumn, n.column, n.tableType);
        if (value.isNull())
            return QVariant();
        const QDate date = toDate(value);
        // Text that is no date (an operator's entry the write kept unchanged) reads back as is.
        return date.isValid() ? QVariant(date.year()) : value;
    }
    return getValue(n.referenceColumn, n.column, n.tableType);
}

void CBaseDomainObjectDataAccessorPrivate::writeValue(const QString &name, const QVariant &value)
{
    if (objectType() == ObjectTypeInvalid)
        return;
    const ColumnName n = resolve(name, false);
    if (!n.resolved)
        return;
    // "nan" and "inf" read as numbers: such an edit never reaches the change set.
    if (ChangesetValuesHelper::isNonFiniteNumber(n.column, value)) {
        Logging::CLogger::logMessage(Logging::CLogger::Warning, QStringLiteral("DatabaseLibrary"),
                                     QStringLiteral("Edit refused, not a finite number: ") + name);
        return;
    }
    const bool own = n.column == name;
    bool changed = false;
    if (isVirtual(n.column)) {
        changed = virtualFieldsMgr(name, Setter, value).toBool();
    } else if (isYearColumn(name)) {
        const QDate date(value.toInt(), 1, 1);
        changed = setValue(own, n.referenceColumn, n.column, n.tableType,
                           date.isValid() ? QVariant(date) : value);
    } else {
        changed = setValue(own, n.referenceColumn, n.column, n.tableType, value);
    }
    if (changed)
        emit m_accessor->columnValueChanged(name);
}

void CBaseDomainObjectDataAccessorPrivate::writeValues(const QHash<QString, QVariant> &values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        m_accessor->writeValue(it.key(), it.value());
}

void CBaseDomainObjectDataAccessorPrivate::writeInternalValue(const QString &name,
                                                              const QVariant &value)
{
    if (objectType() == ObjectTypeInvalid)
        return;
    changes()->writeValue(objectType(), name, value);
    emit m_accessor->columnValueChanged(name);
}

void CBaseDomainObjectDataAccessorPrivate::setReferenceToNewObject(const QString &name,
                                                                   const QVariant &keyValue)
{
    if (objectType() == ObjectTypeInvalid)
        return;
    const QString guid = CGuidHelper::createGuid();
    const ColumnName n = resolve(name, false);
    // Only reference names make a new object; a plain column has no table to create a row in.
    if (!n.resolved || n.referenceColumn.isEmpty())
        return;
    const DBTableType tableType = n.tableType;
    const QString &referenceColumn = n.referenceColumn;
    const QString keyField = CTableDescriptors::keyFieldFromTable(tableType);
    const QString primaryKeyField = CTableDescriptors::primaryKeyFieldFromTable(tableType);
    CDomainObjectChangeSetPrivate *set = changes();

    if (StrangHelper::isStrangKey(name)) {
        // The key comes from the compound key's own fields, so only the row is made new here.
        set->writeExternalObjectValue(tableType, referenceColumn, primaryKeyField, guid, false);
        set->setIsNewForExternalObject(tableType, referenceColumn, true);
        set->writeExternalObjectValue(
                tableType, referenceColumn, keyField,
                set->readExternalObjectValue(tableType, referenceColumn, keyField), true);
    } else if (keyValue.isNull()
               && (name == SECINSP_OPERATOR_REF_COLUMN || name == SECINSP_EQUIPMENT_REF_COLUMN)) {
        set->removeExternalObjectValue(tableType, referenceColumn, keyField);
        emit m_accessor->columnValueChanged(name);
        return;
    } else {
        set->writeExternalObjectValue(tableType, referenceColumn, keyField, keyValue, true);
        set->writeExternalObjectValue(tableType, referenceColumn, primaryKeyField, guid, false);
    }

    if (name == SECINSP_CAMERA_REF_COLUMN) {
        set->writeExternalObjectValue(tableType, name,
                                      CTableDescriptors::typeFieldFromTable(tableType),
                                      QStringLiteral("CAM"), false);
    }
    if (keyValue.isNull() && objectType() == ObjectTypeLateral && tableType == DBTableTypeNode) {
        const QString nodeType = referenceColumn == SECTION_TONODE_REF_COLUMN
                                         ? QStringLiteral("CON")
                                         : QStringLiteral("NOD");
        set->writeExternalObjectValue(tableType, referenceColumn, NODE_TYPE_COLUMN, nodeType,
                                      false);
    }
    writeValue(referenceColumn, guid);
}

bool CBaseDomainObjectDataAccessorPrivate::overrideExternalRef(const QString &id,
                                                               const QString &name)
{
    const ColumnName n = resolve(name, false);
    if (!n.resolved || n.referenceColumn.isEmpty())
        return false;
    const DBTableType tableType = n.tableType;
    const QString &referenceColumn = n.referenceColumn;
    const QString primaryKeyField = CTableDescriptors::primaryKeyFieldFromTable(tableType);
    const QString keyField = CTableDescriptors::keyFieldFromTable(tableType);
    CDomainObjectChangeSetPrivate *set = changes();
    const QVariant previous =
            set->readExternalObjectValue(tableType, referenceColumn, primaryKeyField);
    if (!previous.isValid() || previous.isNull() || previous == QVariant(id))
        return false;
    set->writeExternalObjectValue(tableType, referenceColumn, primaryKeyField, id, false);
    set->removeExternalObjectValue(tableType, referenceColumn, keyField);
    set->setIsNewForExternalObject(tableType, referenceColumn, false);
    writeValue(referenceColumn, id);
    return true;
}

QList<QPair<QString, QString>> CBaseDomainObjectDataAccessorPrivate::getEmptyRef()
{
    // A copy: reading a key below may load objects, and nothing here may see the sets change.
    const CDomainObjectChangeSetPrivate sets(*changes());
    QList<QPair<QString, QString>> empty;
    for (const auto *set : sets.externalObjectValueSets()) {
        if (!readValue(set->referenceField, false).toString().isEmpty())
            continue;
        for (auto it = set->values.constBegin(); it != set->values.constEnd(); ++it) {
            if (!it.value().toString().isEmpty())
                empty.append(qMakePair(set->referenceField, it.key()));
        }
    }
    return empty;
}

void CBaseDomainObjectDataAccessorPrivate::notifyObjectTypeChanged()
{
    emit m_accessor->objectTypeChanged();
}

void CBaseDomainObjectDataAccessorPrivate::clearChanges()
{
    m_changeSet.clear();
    m_absentNodes.clear();
    m_readNodes.clear();
    dropNodeReads();
}

CDomainObjectChangeSet CBaseDomainObjectDataAccessorPrivate::getChangeSet() const
{
    // The accessor writes its own set without detaching; a copy that shared its storage would
    // see every later edit, even on the executor thread that is writing it.
    CDomainObjectChangeSet copy(m_changeSet);
    CDomainObjectChangeSetPrivate::forceDeepCopy(copy);
    return copy;
}

const CDomainObjectChangeSet &CBaseDomainObjectDataAccessorPrivate::changeSet() const
{
    return m_changeSet;
}

QSharedPointer<CProjectObject> CBaseDomainObjectDataAccessorPrivate::projectObject() const
{
    return m_projectObject;
}

void CBaseDomainObjectDataAccessorPrivate::setProjectObject(
        const QSharedPointer<CProjectObject> &project)
{
    m_projectObject = project;
    m_absentNodes.clear();
    m_readNodes.clear();
    dropNodeReads();
}

// A form names a new manhole before it exists, and reads the edited reference on every redraw;
// an id that named no row is not asked of the database again while the edit lasts. A manhole
// registered since (made or loaded) is still found, from the loaded objects.
CDomainObjectPointer CBaseDomainObjectDataAccessorPrivate::lookupEditedReference(
        const QSharedPointer<CProjectObject> &project, DBTableType tableType, const QString &id)
{
    if (!project || id.isEmpty())
        return {};
    if (tableType != DBTableTypeNode)
        return project->lookupObject(tableType, id);
    if (const CDomainObjectPointer read = m_readNodes.value(id))
        return read;
    const CDomainObjectPointer loaded = project->lookupObject(id);
    if (loaded && loaded->objectType() == ObjectTypeNode)
        return loaded;
    if (m_absentNodes.contains(id))
        return {};
    m_absentNodes.insert(id);
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) {
        // The screens' thread asks the database nothing: the row is read on a pool thread and
        // the references that name it are announced once it is in memory.
        readNodeOffThread(project, tableType, id);
        return {};
    }
    const CDomainObjectPointer found = project->lookupObject(tableType, id);
    if (found)
        m_absentNodes.remove(id);
    return found;
}

void CBaseDomainObjectDataAccessorPrivate::readNodeOffThread(
        const QSharedPointer<CProjectObject> &project, DBTableType tableType, const QString &id)
{
    if (!m_nodeReads) {
        m_nodeReads = std::make_shared<NodeReads>();
        m_nodeReads->owner = this;
    }
    std::shared_ptr<NodeReads> reads = m_nodeReads;
    CBaseDomainObjectDataAccessor *accessor = m_accessor;
    PoolReads::start([reads, accessor, tableType, id, held = project]() mutable {
        CDomainObjectPointer found = held->lookupObject(tableType, id);
        // The project goes where it came from, never with the last reference on the pool.
        held.reset();
        std::lock_guard<std::mutex> lock(reads->mutex);
        if (CBaseDomainObjectDataAccessorPrivate *owner = reads->owner) {
            // Queued to the accessor: a call still waiting when it goes is dropped with it. The
            // manhole goes along, so the pool keeps no reference to it.
            QMetaObject::invokeMethod(
                    accessor,
                    [owner, reads, id, found = std::move(found)] {
                        owner->onNodeRead(reads, id, found);
                    },
                    Qt::QueuedConnection);
        }
    });
}

void CBaseDomainObjectDataAccessorPrivate::onNodeRead(const std::shared_ptr<NodeReads> &reads,
                                                      const QString &id,
                                                      const CDomainObjectPointer &found)
{
    if (reads != m_nodeReads || !found || found->objectType() != ObjectTypeNode)
        return;
    m_readNodes.insert(id, found);
    m_absentNodes.remove(id);
    // What the edited references that name it show is now there to read.
    const QHash<QString, QVariant> *values = changes()->dataForTable(ownTableType());
    if (!values)
        return;
    QStringList named;
    for (auto it = values->constBegin(); it != values->constEnd(); ++it) {
        if (it.key().endsWith(QLatin1String("_REF")) && it.value().toString() == id)
            named.append(it.key());
    }
    for (const QString &column : qAsConst(named))
        emit m_accessor->columnValueChanged(column);
}

void CBaseDomainObjectDataAccessorPrivate::dropNodeReads()
{
    if (!m_nodeReads)
        return;
    {
        std::lock_guard<std::mutex> lock(m_nodeReads->mutex);
        m_nodeReads->owner = nullptr;
    }
    m_nodeReads.reset();
}

QVariant CBaseDomainObjectDataAccessorPrivate::virtualFieldsMgr(const QString &name,
                                                                VirtualAccessor access,
                                                                const QVariant &value)
{
    const int start = name.indexOf(VirtualPrefix);
    if (start < 0)
        return QVariant();
    const Handler handler = handlers().value(name.mid(start), nullptr);
    if (!handler)
        return QVariant();
    return (this->*handler)(access, name, value);
}

QVariant CBaseDomainObjectDataAccessorPrivate::controlFlagHandler(VirtualAccessor access,
                                                                  QString name,
                                                                  const QVariant &value)
{
    if (objectType() == ObjectTypeInvalid)
        return QVariant();
    const ColumnName n = resolve(name, true);
    const bool own = n.column == name;
    const QString flagColumn = controlFlagColumn(n.column);
    const int bit = controlFlagBit(n.column);
    if (flagColumn.isEmpty() || bit == 0)
        return QVariant();
    // The flag columns are BIGINT: a write keeps the bits above the 32nd too.
    const qint64 current = getValue(n.referenceColumn, flagColumn, n.tableType).toLongLong();
    if (access == Getter)
        return Base::CBaseTypeConversion::boolToTavrinBool((current & bit) != 0);
    const qint64 flags = Base::CBaseTypeConversion::tavrinBoolToBool(value)
                                 ? current | qint64(bit)
                                 : current & ~qint64(bit);
    setValue(own, n.referenceColumn, flagColumn, n.tableType, flags);
    return QVariant();
}

QVariant CBaseDomainObjectDataAccessorPrivate::customerHandler(VirtualAccessor access, QString,
                                                               const QVariant &)
{
    if (objectType() == ObjectTypeInvalid || access != Getter || !m_projectObject)
        return QVariant();
    return m_projectObject->clientName();
}

QVariant CBaseDomainObjectDataAccessorPrivate::contractorHandler(VirtualAccessor access, QString,
                                                                 const QVariant &)
{
    if (objectType() == ObjectTypeInvalid || access != Getter || !m_projectObject)
        return QVariant();
    return m_projectObject->contractorName();
}

QVariant CBaseDomainObjectDataAccessorPrivate::insDateTimeHandler(VirtualAccessor access,
                                                                  QString name,
                                                                  const QVariant &value)
{
    static const QHash<QString, QString> columns = {
            {QStringLiteral("V_INS_DateOfStart"), SECINSP_STARTDATE_COLUMN},
            {QStringLiteral("V_INS_TimeOfStart"), SECINSP_STARTTIME_COLUMN},
            {QStringLiteral("V_INS_DateOfEnd"), SECINSP_ENDDATE_COLUMN},
            {QStringLiteral("V_INS_TimeOfEnd"), SECINSP_ENDTIME_COLUMN},
    };
    if (objectType() == ObjectTypeInvalid)
        return QVariant();
    const QString column = columns.value(name.mid(name.indexOf(VirtualPrefix)));
    const ColumnName n = resolve(name, true);
    if (access == Getter) {
        const QVariant pending = changes()->readValue(ownTableType(), column);
        return pending.isValid() ? pending : getValue(n.referenceColumn, column, n.tableType);
    }
    return Base::CBaseTypeConversion::boolToTavrinBool(
            setValue(true, n.referenceColumn, column, n.tableType, value));
}

QVariant CBaseDomainObjectDataAccessorPrivate::shapeWKTHandler(VirtualAccessor access, QString name,
                                                               const QVariant &value)
{
    if (objectType() == ObjectTypeInvalid)
        return QVariant();
    const ColumnName n = resolve(name, true);
    if (!n.column.startsWith(ShapeFieldPrefix))
        return QVariant();
    const bool own = n.column == name;
    const QString current =
            getValue(n.referenceColumn, NODE_SHAPE_WKT_COLUMN, n.tableType).toString();
    QHash<QString, double> coordinates;
    ShapeWKTHelper::virtCoordsfromWKT(current, coordinates);
    if (access == Getter)
        return coordinates.value(n.column, 0.0);
    const int position = ShapeWKTHelper::virtualCoordinateNames().indexOf(n.column);
    const double number = value.toDouble();
    // A typed "nan" or "inf" reads as a number; in the shape text it would place the object
    // nowhere, and other readers of the text refuse it.
    if (!std::isfinite(number)) {
        Logging::CLogger::logMessage(Logging::CLogger::Warning, QStringLiteral("DatabaseLibrary"),
                                     QStringLiteral("Edit refused, not a finite number: ") + name);
        return QVariant();
    }
    QString text = current;
    const FirstPointEdit edit =
            editFirstPointOfLine(text, position,
                                 position == 3 ? ShapeWKTHelper::flagsText(number)
                                               : ShapeWKTHelper::coordinateText(number));
    if (edit == FirstPointEdit::Refused) {
        Logging::CLogger::logMessage(Logging::CLogger::Warning, QStringLiteral("DatabaseLibrary"),
                                     QStringLiteral("Edit refused, the shape cannot take this "
                                                    "coordinate: ")
                                             + name);
        return QVariant();
    }
    if (edit == FirstPointEdit::NoLine) {
        coordinates.insert(n.column, number);
        text = ShapeWKTHelper::toWKTString(coordinates, true);
    }
    return Base::CBaseTypeConversion::boolToTavrinBool(
            setValue(own, n.referenceColumn, NODE_SHAPE_WKT_COLUMN, n.tableType, text));
}

} // namespace Tavrin::Database
