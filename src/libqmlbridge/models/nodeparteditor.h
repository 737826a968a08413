#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class CMVObjectContentListModel;
class NodePartTypeListModel;

namespace Tavrin::QmlWrapper {
class CMVDomainObjectDataAccessor;
class CMVObjectDefaultValueProvider;
class CMVTemplateLoader;
class CMVVirtualDomainObjectDataAccessor;
} // namespace Tavrin::QmlWrapper

// The editing state of one node part while its node's screen is open: the part's form (by its
// part type's program view), the defaults of a new part, its sort order, the deletion mark and
// the texts it is listed under. Nothing reaches the database here; the screen's create or save
// command reads the editor. GUI thread only.
class LIBQMLBRIDGE_EXPORT NodePartEditor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject nodePartObject READ nodePartObject NOTIFY
                       nodePartObjectChanged)
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject parentNodeObject READ parentNodeObject WRITE
                       setParentNodeObject NOTIFY parentNodeObjectChanged)
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject projectObject READ projectObject WRITE
                       setProjectObject NOTIFY projectObjectChanged)
    Q_PROPERTY(NodePartTypeListModel *partTypeModel READ partTypeModel WRITE setPartTypeModel NOTIFY
                       partTypeModelChanged)
    Q_PROPERTY(bool markedForDeletion READ markedForDeletion WRITE setMarkedForDeletion NOTIFY
                       markedForDeletionChanged)
    Q_PROPERTY(QString partType READ partType NOTIFY partTypeChanged)
    Q_PROPERTY(QString partLabel READ partLabel NOTIFY partLabelChanged)
    Q_PROPERTY(QString listCaption READ listCaption NOTIFY listCaptionChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY nodePartObjectChanged)
    Q_PROPERTY(CMVObjectContentListModel *contentModel READ contentModel CONSTANT)

public:
    explicit NodePartEditor(QObject *parent = nullptr);
    ~NodePartEditor() override;

    Tavrin::QmlWrapper::CQmlDomainObject nodePartObject() const { return m_nodePartObject; }
    Tavrin::QmlWrapper::CQmlDomainObject parentNodeObject() const { return m_parentNodeObject; }
    void setParentNodeObject(const Tavrin::QmlWrapper::CQmlDomainObject &object);
    Tavrin::QmlWrapper::CQmlDomainObject projectObject() const { return m_projectObject; }
    void setProjectObject(const Tavrin::QmlWrapper::CQmlDomainObject &object);
    NodePartTypeListModel *partTypeModel() const;
    void setPartTypeModel(NodePartTypeListModel *model);
    bool markedForDeletion() const { return m_markedForDeletion; }
    void setMarkedForDeletion(bool marked);
    QString partType() const { return m_partType; }
    QString partLabel() const { return m_partLabel; }
    QString listCaption() const { return m_listCaption; }
    bool isNew() const { return !m_nodePartObject.isValid(); }
    CMVObjectContentListModel *contentModel() const;

    Q_INVOKABLE void initializeExistingPart(const Tavrin::QmlWrapper::CQmlDomainObject &object);
    Q_INVOKABLE void initializeNewPart(const QString &partCode);
    Q_INVOKABLE void setSortOrder(int sortOrder);

    static QString programViewKeyForType(const QString &typeCode);

signals:
    void nodePartObjectChanged();
    void parentNodeObjectChanged();
    void projectObjectChanged();
    void partTypeModelChanged();
    void markedForDeletionChanged();
    void partTypeChanged();
    void partLabelChanged();
    void listCaptionChanged();

private slots:
    void onColumnValueChanged(const QString &columnName);
    void onObjectTypeChanged();
    void onDomainObjectChanged();
    void onPartTypeModelChanged();

private:
    void setNodePartObject(const Tavrin::QmlWrapper::CQmlDomainObject &object);
    void updateTemplateId();
    void updateActiveAccessor();
    QVariant readValue(const QString &column) const;
    QString readStringValue(const QString &column) const;
    QString resolvePartLabel(const QString &typeCode) const;
    QString resolveListCaption(const QString &typeCode, const QString &label) const;
    void applyProgramViewKey(const QString &typeCode);
    void refreshDerivedState();
    void applyMissingDefaultsForCurrentType(const QString &typeCode);
    void connectPartTypeModelSignals();
    void disconnectPartTypeModelSignals();

    Tavrin::QmlWrapper::CQmlDomainObject m_nodePartObject;
    Tavrin::QmlWrapper::CQmlDomainObject m_parentNodeObject;
    Tavrin::QmlWrapper::CQmlDomainObject m_projectObject;
    QPointer<NodePartTypeListModel> m_partTypeModel;
    QList<QMetaObject::Connection> m_partTypeModelConnections;
    bool m_markedForDeletion = false;
    QString m_partType;
    QString m_partLabel;
    QString m_listCaption;
    QPointer<Tavrin::QmlWrapper::CMVDomainObjectDataAccessor> m_objectAccessor;
    QPointer<Tavrin::QmlWrapper::CMVVirtualDomainObjectDataAccessor> m_virtualAccessor;
    QPointer<CMVObjectContentListModel> m_contentModel;
    QPointer<Tavrin::QmlWrapper::CMVTemplateLoader> m_templateLoader;
    QPointer<Tavrin::QmlWrapper::CMVObjectDefaultValueProvider> m_defaultValueProvider;
};
