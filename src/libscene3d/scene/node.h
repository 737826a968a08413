#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/renderable.h"

#include <QPointer>

namespace Tavrin::View3d {

class Label;

// A manhole or other structure of the network. So far: its id, type, name and label.
class LIBSCENE3D_EXPORT Node : public Renderable
{
    Q_OBJECT
    Q_PROPERTY(QString nodeType READ nodeType WRITE setNodeType NOTIFY nodeTypeChanged)
    Q_PROPERTY(bool isVirtual READ isVirtual CONSTANT)
    Q_PROPERTY(bool hasPosition READ hasPosition NOTIFY transformChanged)

public:
    explicit Node(Qt3DCore::QEntity *parent = nullptr, const QString &domainId = QString(),
                  bool isVirtual = false);
    ~Node() override;

    QString renderableType() const override;
    QString guid() const override;
    QString name() const override;
    void setName(const QString &name) override;

    QString domainId() const { return m_domainId; }
    bool isVirtual() const { return m_virtual; }
    bool hasPosition() const { return transform()->hasPosition(); }
    bool has3dPosition() const { return hasPosition(); }
    // Shown when virtual or placed.
    void show();
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    bool isConnected() const;
    float depth() const { return m_depth; }
    void setDepth(float depth);
    QString nodeType() const { return m_nodeType; }
    void setNodeType(const QString &type);
    QString getFullManholeInfo() const { return m_fullInfo; }
    void setFullManholeInfo(const QString &info) { m_fullInfo = info; }
    Label *getLabel() const;

signals:
    void nodeTypeChanged();
    void shapeChanged();

private:
    QString m_domainId;
    QString m_name;
    QString m_nodeType;
    QString m_fullInfo;
    bool m_virtual;
    float m_depth = 0;
    bool m_visible = true;
    QPointer<Label> m_label;
};

// Switches shared by the node labels.
class LIBSCENE3D_EXPORT NodeInformationToggle
{
public:
    static bool m_manholeFullInfoVisible;
    static float m_labelLineHeight;
    static void setFullInfoLabelParameters(Node *node, const QString &information);
    static void setShortInfoLabelParameters(Node *node, const QString &information);
};

} // namespace Tavrin::View3d
