/*
 * Carries single column values between two accessors, driven by their columnValueChanged signals.
 * A change on the master side goes through syncToDetails, which strips the reference key from the
 * column name; a change on the details side goes through syncToMaster, which puts it in front.
 * Setting an accessor or a key copies nothing by itself: the first copy waits for the next change.
 * Both accessors must be present for a copy.
 */
#include "libqmlbridge/sectiontonodesync.h"

#include "libprojectdb/accessors/cbasedomainobjectdataaccessor.h"

namespace Tavrin::QmlWrapper {

using Database::CBaseDomainObjectDataAccessor;

SectionToNodeSync::SectionToNodeSync(QObject *parent) : QObject(parent) { }

SectionToNodeSync::~SectionToNodeSync() = default;

CBaseDomainObjectDataAccessor *SectionToNodeSync::masterDataAccessor() const
{
    return m_masterDataAccessor;
}

CBaseDomainObjectDataAccessor *SectionToNodeSync::detailsDataAccessor() const
{
    return m_detailsDataAccessor;
}

QString SectionToNodeSync::masterKeyName() const
{
    return m_masterKeyName;
}

QString SectionToNodeSync::referenceKey() const
{
    return m_referenceKey;
}

void SectionToNodeSync::setMasterDataAccessor(CBaseDomainObjectDataAccessor *accessor)
{
    if (accessor == m_masterDataAccessor)
        return;
    // The accessor it replaces copies nothing any more.
    if (m_masterDataAccessor)
        disconnect(m_masterDataAccessor, &CBaseDomainObjectDataAccessor::columnValueChanged, this,
                   &SectionToNodeSync::syncToDetails);
    // Held in a QPointer, so an accessor destroyed elsewhere reads as null and both sync methods
    // then return early.
    m_masterDataAccessor = accessor;
    if (accessor) {
        // Never twice: one change must give one copy.
        disconnect(accessor, &CBaseDomainObjectDataAccessor::columnValueChanged, this,
                   &SectionToNodeSync::syncToDetails);
        connect(accessor, &CBaseDomainObjectDataAccessor::columnValueChanged, this,
                &SectionToNodeSync::syncToDetails);
    }
    emit masterDataAccessorChanged(accessor);
}

void SectionToNodeSync::setDetailsDataAccessor(CBaseDomainObjectDataAccessor *accessor)
{
    if (accessor == m_detailsDataAccessor)
        return;
    if (m_detailsDataAccessor)
        disconnect(m_detailsDataAccessor, &CBaseDomainObjectDataAccessor::columnValueChanged, this,
                   &SectionToNodeSync::syncToMaster);
    m_detailsDataAccessor = accessor;
    if (accessor) {
        disconnect(accessor, &CBaseDomainObjectDataAccessor::columnValueChanged, this,
                   &SectionToNodeSync::syncToMaster);
        connect(accessor, &CBaseDomainObjectDataAccessor::columnValueChanged, this,
                &SectionToNodeSync::syncToMaster);
    }
    emit detailsDataAccessorChanged(accessor);
}

void SectionToNodeSync::setMasterKeyname(const QString &name)
{
    if (name == m_masterKeyName)
        return;
    m_masterKeyName = name;
    emit masterKeyNameChanged(name);
}

void SectionToNodeSync::setReferenceKey(const QString &key)
{
    if (key == m_referenceKey)
        return;
    m_referenceKey = key;
    emit referenceKeyChanged(key);
}

void SectionToNodeSync::syncToDetails(const QString &columnName)
{
    if (!m_masterDataAccessor || !m_detailsDataAccessor
        || !columnName.startsWith(m_referenceKey, Qt::CaseSensitive))
        return;
    // The reference column itself is not copied under its own name; its value goes into the node's
    // key column.
    if (columnName == m_referenceKey) {
        const QVariant value = m_masterDataAccessor->readValue(columnName, false);
        if (value.isValid())
            m_detailsDataAccessor->writeValue(m_masterKeyName, value);
        return;
    }
    // The prefix test above also lets longer names through: with the key OBJ_FromNode_REF, a
    // column OBJ_FromNode_REF2 passes it and is turned away here for want of the dot.
    if (!columnName.startsWith(m_referenceKey + QLatin1Char('.')))
        return;
    // OBJ_FromNode_REF.OBJ_Type splits into two parts, and part 1, OBJ_Type, is the column written
    // on the node.
    const QString nodeColumn = columnName.split(QLatin1Char('.')).at(1);
    const QVariant value = m_masterDataAccessor->readValue(columnName, false);
    if (value.isValid())
        m_detailsDataAccessor->writeValue(nodeColumn, value);
}

void SectionToNodeSync::syncToMaster(const QString &columnName)
{
    if (!m_masterDataAccessor || !m_detailsDataAccessor)
        return;
    // The way back: OBJ_Type becomes OBJ_FromNode_REF.OBJ_Type.
    const QString masterColumn = m_referenceKey + QLatin1Char('.') + columnName;
    const QVariant value = m_detailsDataAccessor->readValue(columnName, false);
    if (columnName == m_masterKeyName) {
        // An empty key is not carried over, so it cannot blank the key the section side holds.
        if (!value.isValid() || value.isNull())
            return;
        if (m_masterDataAccessor->readValue(masterColumn, false) != value)
            m_masterDataAccessor->writeValue(masterColumn, value);
        return;
    }
    // Only an invalid variant is held back; a valid one holding null is still written, unlike for
    // the key above.
    if (value.isValid())
        m_masterDataAccessor->writeValue(masterColumn, value);
}

} // namespace Tavrin::QmlWrapper
