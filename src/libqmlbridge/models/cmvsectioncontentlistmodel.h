#pragma once

#include "libqmlbridge/cmvobjectcontentlistmodel.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QVariantMap>

namespace Tavrin::Templates {
class CTemplateColumn;
}

// The form of a section or lateral: besides the pipe's fields it tracks which node each end
// refers to ("OBJ_FromNode_REF" upstream, "OBJ_ToNode_REF" downstream), stored or still to be
// created, and publishes it as one map per end for the node details panels. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVSectionContentListModel : public CMVObjectContentListModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap upstreamNodeId READ upstreamNodeId NOTIFY upstreamNodeIdChanged)
    Q_PROPERTY(QVariantMap downstreamNodeId READ downstreamNodeId NOTIFY downstreamNodeIdChanged)
    Q_PROPERTY(QVariant upstreamNodeName READ upstreamNodeName NOTIFY upstreamNodeNameChanged)
    Q_PROPERTY(QVariant downstreamNodeName READ downstreamNodeName NOTIFY downstreamNodeNameChanged)
    Q_PROPERTY(QVariant upstreamNodeType READ upstreamNodeType)
    Q_PROPERTY(QVariant downstreamNodeType READ downstreamNodeType)

public:
    explicit CMVSectionContentListModel(QObject *parent = nullptr);
    ~CMVSectionContentListModel() override;

    QVariantMap upstreamNodeId() const { return m_upstreamNodeId; }
    QVariantMap downstreamNodeId() const { return m_downstreamNodeId; }
    QVariant upstreamNodeName() const;
    QVariant downstreamNodeName() const;
    QVariant upstreamNodeType() const;
    QVariant downstreamNodeType() const;

    // Both maps from the stored references; the editing screen calls it once the pipe is loaded.
    Q_INVOKABLE void notifyAboutNodesReference();
    // One map after an edit of a key column.
    void notifyAboutNodesReference(const Tavrin::Templates::CTemplateColumn *column, int role,
                                   const QVariant &value);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    Q_INVOKABLE bool isUpstreamNodeKeyColumn(const QString &column) const;
    Q_INVOKABLE bool isDownstreamNodeKeyColumn(const QString &column) const;

signals:
    void upstreamNodeIdChanged(const QVariantMap &upstreamNodeId);
    void downstreamNodeIdChanged(const QVariantMap &downstreamNodeId);
    // Part of the QML interface only: the names are computed on every read.
    void upstreamNodeNameChanged(const QString &upstreamNodeName);
    void downstreamNodeNameChanged(const QString &downstreamNodeName);

private:
    QVariant readValue(const QString &column, bool raw) const;
    QVariant nodeName(const QString &referenceColumn) const;
    void refreshFromStorage(QVariantMap &map, const QString &referenceColumn, bool upstream);
    void replaceMap(bool upstream, const QVariantMap &map);

    QVariantMap m_upstreamNodeId;
    QVariantMap m_downstreamNodeId;
    // Once a group or asset number column was edited, nodes are named by that pair for good.
    bool m_compoundNodeKeys = false;
};
