/*
 * Edits one node part through a content model that works on one of two accessors: the virtual one
 * for a new part, the object one for an existing part. Values are read through whichever is
 * active, and type, label and caption are derived from them in refreshDerivedState(). Changes to a
 * column, the object, the project or the type model all end in that method. The part type also
 * selects the program view key, which the content model and the default value provider share. The
 * project has to be set before a new part is initialized, because it supplies the template and the
 * related object.
 */
#include "libqmlbridge/models/nodeparteditor.h"

#include "libqmlbridge/cmvdomainobjectdataaccessor.h"
#include "libqmlbridge/cmvobjectcontentlistmodel.h"
#include "libqmlbridge/cmvobjectdefaultvalueprovider.h"
#include "libqmlbridge/cmvtemplateloader.h"
#include "libqmlbridge/cmvvirtualdomainobjectdataaccessor.h"
#include "libqmlbridge/models/nodeparttypelistmodel.h"

#include "libprojectdb/schema/objecttype.h"

#include <QMap>

using Tavrin::Database::CBaseDomainObjectDataAccessor;
using Tavrin::Database::ObjectTypeNodePart;
using Tavrin::QmlWrapper::CMVDomainObjectDataAccessor;
using Tavrin::QmlWrapper::CMVObjectDefaultValueProvider;
using Tavrin::QmlWrapper::CMVTemplateLoader;
using Tavrin::QmlWrapper::CMVVirtualDomainObjectDataAccessor;
using Tavrin::QmlWrapper::CQmlDomainObject;

namespace {

const QString partKeyColumn = QStringLiteral("NOP_Key");
const QString sortOrderColumn = QStringLiteral("NOP_SortOrder");

// Compares what object() returns, so another wrapper around the same object does not count as a
// change in the setters.
bool sameObject(const CQmlDomainObject &a, const CQmlDomainObject &b)
{
    return a.object() == b.object();
}

} // namespace

NodePartEditor::NodePartEditor(QObject *parent)
    : QObject(parent),
      m_objectAccessor(new CMVDomainObjectDataAccessor(this)),
      m_virtualAccessor(new CMVVirtualDomainObjectDataAccessor(this)),
      m_contentModel(new CMVObjectContentListModel(this)),
      m_templateLoader(new CMVTemplateLoader(this)),
      m_defaultValueProvider(new CMVObjectDefaultValueProvider(this))
{
    m_virtualAccessor->setProjectObject(m_projectObject);
    m_contentModel->setTemplateLoader(m_templateLoader);
    m_defaultValueProvider->setObjectType(ObjectTypeNodePart);
    m_defaultValueProvider->setTemplateLoader(m_templateLoader);

    // Both accessors report to the same slots. These take no value from the signal but read it
    // again through the active accessor.
    connect(m_objectAccessor, &CBaseDomainObjectDataAccessor::columnValueChanged, this,
            &NodePartEditor::onColumnValueChanged);
    connect(m_objectAccessor, &CBaseDomainObjectDataAccessor::objectTypeChanged, this,
            &NodePartEditor::onObjectTypeChanged);
    connect(m_objectAccessor, &Tavrin::Database::CDomainObjectDataAccessor::domainObjectChanged,
            this, &NodePartEditor::onDomainObjectChanged);
    connect(m_virtualAccessor, &CBaseDomainObjectDataAccessor::columnValueChanged, this,
            &NodePartEditor::onColumnValueChanged);
    connect(m_virtualAccessor, &CBaseDomainObjectDataAccessor::objectTypeChanged, this,
            &NodePartEditor::onObjectTypeChanged);

    // The order matters: the template id comes from the project, and refreshDerivedState() can
    // read values only once the content model has an accessor.
    updateTemplateId();
    updateActiveAccessor();
    refreshDerivedState();
}

NodePartEditor::~NodePartEditor()
{
    // Cut here while the members still exist; QObject's own destructor would drop the connections
    // only after they are gone.
    disconnectPartTypeModelSignals();
}

CMVObjectContentListModel *NodePartEditor::contentModel() const
{
    return m_contentModel;
}

NodePartTypeListModel *NodePartEditor::partTypeModel() const
{
    return m_partTypeModel;
}

// Only stores and announces the object. initializeExistingPart() is what also hands it to the
// accessor.
void NodePartEditor::setNodePartObject(const CQmlDomainObject &object)
{
    if (sameObject(object, m_nodePartObject))
        return;
    m_nodePartObject = object;
    emit nodePartObjectChanged();
}

void NodePartEditor::setParentNodeObject(const CQmlDomainObject &object)
{
    if (sameObject(object, m_parentNodeObject))
        return;
    m_parentNodeObject = object;
    emit parentNodeObjectChanged();
}

void NodePartEditor::setProjectObject(const CQmlDomainObject &object)
{
    if (sameObject(object, m_projectObject))
        return;
    m_projectObject = object;
    if (m_virtualAccessor)
        m_virtualAccessor->setProjectObject(m_projectObject);
    // The template is switched before the signal, so handlers of projectObjectChanged already find
    // the loader on the new project's template.
    updateTemplateId();
    emit projectObjectChanged();
    refreshDerivedState();
}

void NodePartEditor::setMarkedForDeletion(bool marked)
{
    if (marked == m_markedForDeletion)
        return;
    m_markedForDeletion = marked;
    emit markedForDeletionChanged();
}

void NodePartEditor::setPartTypeModel(NodePartTypeListModel *model)
{
    if (model == m_partTypeModel)
        return;
    // Must come before the pointer changes, or the former model would go on triggering refreshes,
    // and its destruction would reset the pointer to the new model.
    disconnectPartTypeModelSignals();
    m_partTypeModel = model;
    if (m_partTypeModel)
        connectPartTypeModelSignals();
    emit partTypeModelChanged();
    refreshDerivedState();
}

void NodePartEditor::connectPartTypeModelSignals()
{
    NodePartTypeListModel *model = m_partTypeModel;
    m_partTypeModelConnections << connect(model, &QAbstractItemModel::modelReset, this,
                                          &NodePartEditor::onPartTypeModelChanged)
                               << connect(model, &QAbstractItemModel::dataChanged, this,
                                          &NodePartEditor::onPartTypeModelChanged)
                               << connect(model, &QAbstractItemModel::rowsInserted, this,
                                          &NodePartEditor::onPartTypeModelChanged)
                               << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                          &NodePartEditor::onPartTypeModelChanged)
                               << connect(model, &QObject::destroyed, this, [this] {
                                      // Cleared first because destroyed is emitted from QObject's
                                      // destructor, when the list model part no longer exists; the
                                      // refresh below would otherwise ask it for a label.
                                      // Afterwards the label falls back to the type code.
                                      m_partTypeModel = nullptr;
                                      disconnectPartTypeModelSignals();
                                      emit partTypeModelChanged();
                                      refreshDerivedState();
                                  });
}

void NodePartEditor::disconnectPartTypeModelSignals()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_partTypeModelConnections))
        disconnect(connection);
    m_partTypeModelConnections.clear();
}

void NodePartEditor::updateTemplateId()
{
    if (m_templateLoader)
        m_templateLoader->setTemplateId(
                m_projectObject.isValid() ? m_projectObject.defaultNodeTemplateId() : QString());
}

// To be called after anything that can change isNew(), since readValue() takes its accessor from
// the content model and would otherwise read the other part's data.
void NodePartEditor::updateActiveAccessor()
{
    if (!m_contentModel)
        return;
    if (isNew())
        m_contentModel->setDataAccessor(m_virtualAccessor);
    else
        m_contentModel->setDataAccessor(m_objectAccessor);
}

QVariant NodePartEditor::readValue(const QString &column) const
{
    CBaseDomainObjectDataAccessor *accessor =
            m_contentModel ? m_contentModel->dataAccessor() : nullptr;
    return accessor ? accessor->readValue(column, false) : QVariant();
}

QString NodePartEditor::readStringValue(const QString &column) const
{
    const QVariant value = readValue(column);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// A type code "AB" gives the general part key followed by "_ab"; without a code the general key
// itself is used.
QString NodePartEditor::programViewKeyForType(const QString &typeCode)
{
    if (typeCode.isEmpty())
        return NodePartTypeListModel::partProgramViewKey();
    return NodePartTypeListModel::partProgramViewKey() + QLatin1Char('_') + typeCode.toLower();
}

QString NodePartEditor::resolvePartLabel(const QString &typeCode) const
{
    if (typeCode.isEmpty())
        return QString();
    // A code the model does not know, or a missing model, yields the code itself, so a part with a
    // type has a label in any case.
    if (m_partTypeModel) {
        const QString label = m_partTypeModel->labelForCode(typeCode);
        if (!label.isEmpty())
            return label;
    }
    return typeCode;
}

QString NodePartEditor::resolveListCaption(const QString &typeCode, const QString &label) const
{
    if (!label.isEmpty())
        return label;
    if (!typeCode.isEmpty())
        return typeCode;
    return readStringValue(partKeyColumn);
}

// The content model and the provider get the same key, so that the defaults match the columns of
// the view in use.
void NodePartEditor::applyProgramViewKey(const QString &typeCode)
{
    const QString key = programViewKeyForType(typeCode);
    if (m_contentModel)
        m_contentModel->setProgramViewKey(key);
    if (m_defaultValueProvider)
        m_defaultValueProvider->setProgramViewKey(key);
}

// All three values are computed before any is stored. For type "AB" with the model label "Cover",
// label and caption both become "Cover"; without a label both are "AB"; without a type the label
// is empty and the caption is the part's key column. Each signal is emitted only on a real change,
// which keeps repeated calls quiet.
void NodePartEditor::refreshDerivedState()
{
    const QString type = readStringValue(NodePartTypeListModel::partTypeColumn());
    const QString label = resolvePartLabel(type);
    const QString caption = resolveListCaption(type, label);
    if (type != m_partType) {
        m_partType = type;
        emit partTypeChanged();
    }
    if (label != m_partLabel) {
        m_partLabel = label;
        emit partLabelChanged();
    }
    if (caption != m_listCaption) {
        m_listCaption = caption;
        emit listCaptionChanged();
    }
    applyProgramViewKey(m_partType);
}

// A new part whose type changes keeps what was entered; only empty columns get defaults.
void NodePartEditor::applyMissingDefaultsForCurrentType(const QString &typeCode)
{
    // Existing parts are left alone, so changing their type writes no defaults into stored data.
    if (!isNew() || typeCode.isEmpty() || !m_defaultValueProvider || !m_contentModel)
        return;
    m_defaultValueProvider->setObjectType(ObjectTypeNodePart);
    m_defaultValueProvider->setProgramViewKey(programViewKeyForType(typeCode));
    const QVariantMap defaults = m_defaultValueProvider->queryDefaultValues();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        const QVariant current = readValue(it.key());
        // A value of 0 counts as entered, because its text is "0"; only invalid, null or
        // empty-text values are filled.
        if (current.isValid() && !current.isNull() && !current.toString().isEmpty())
            continue;
        m_contentModel->setColumn(it.key(), it.value());
    }
}

void NodePartEditor::onColumnValueChanged(const QString &columnName)
{
    // A new type changes the view key and the set of defaults, so both are handled before the
    // derived values are refreshed. Other columns need the refresh only, for instance the key
    // column that can serve as caption.
    if (columnName == NodePartTypeListModel::partTypeColumn()) {
        const QString type = readStringValue(NodePartTypeListModel::partTypeColumn());
        applyProgramViewKey(type);
        applyMissingDefaultsForCurrentType(type);
    }
    refreshDerivedState();
}

void NodePartEditor::onObjectTypeChanged()
{
    refreshDerivedState();
}

void NodePartEditor::onDomainObjectChanged()
{
    refreshDerivedState();
}

void NodePartEditor::onPartTypeModelChanged()
{
    refreshDerivedState();
}

void NodePartEditor::initializeExistingPart(const CQmlDomainObject &object)
{
    setNodePartObject(object);
    // The accessor receives the object before it is made active and read; refreshing earlier would
    // derive the caption from the former object.
    if (m_objectAccessor)
        m_objectAccessor->setDBObject(object);
    updateActiveAccessor();
    refreshDerivedState();
}

// Collects the defaults for the part's type, fills the virtual accessor with them and then makes
// the new part the one being edited. An empty code uses the defaults of the general part view.
void NodePartEditor::initializeNewPart(const QString &partCode)
{
    QVariantMap values;
    if (m_defaultValueProvider) {
        m_defaultValueProvider->setObjectType(ObjectTypeNodePart);
        m_defaultValueProvider->setProgramViewKey(programViewKeyForType(partCode));
        values = m_defaultValueProvider->queryDefaultValues();
    }
    // Inserted after the defaults, so the requested code replaces a type the defaults may contain.
    values.insert(NodePartTypeListModel::partTypeColumn(), partCode);
    QVariantList related;
    if (m_projectObject.isValid())
        related << QVariant::fromValue(m_projectObject);
    if (m_virtualAccessor)
        m_virtualAccessor->initializeObjectData(ObjectTypeNodePart, values, related);
    // Needed before the next call, which checks through the active accessor which columns are
    // still empty.
    updateActiveAccessor();
    applyMissingDefaultsForCurrentType(partCode);
    refreshDerivedState();
}

// Goes through the content model and so concerns the part it is currently set to; call it after
// initializeNewPart() or initializeExistingPart().
void NodePartEditor::setSortOrder(int sortOrder)
{
    if (m_contentModel)
        m_contentModel->setColumn(sortOrderColumn, sortOrder);
}
