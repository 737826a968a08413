#pragma once

#include "libscene3d/data/shapeaccess.h"
#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/renderable.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <memory>

namespace Tavrin::View3d {

class Label;
class NodeAdapter;
class NodeInstances;
class Section;

namespace Geometry {
class NodeGeometry;
}

// A node of the network: a manhole, a building, a bare connection point, or a virtual node
// standing in for a node that an inspection does not give. Its origin is the node's top; the
// geometry hangs below it. It follows a section's end while its position comes from
// observations, and writes its position back when edited.
class LIBSCENE3D_EXPORT Node : public Renderable, public InspDomain
{
    Q_OBJECT
    Q_PROPERTY(bool hasPosition READ has3dPosition CONSTANT)
    Q_PROPERTY(bool isVirtual READ isVirtual CONSTANT)
    Q_PROPERTY(float seaLevel READ seaLevel NOTIFY transformChanged)
    Q_PROPERTY(QString nodeType READ nodeType WRITE setNodeType NOTIFY nodeTypeChanged)

public:
    // For the QML registration only: virtual, invisible, without geometry.
    Node();
    Node(Qt3DCore::QEntity *parent, NodeAdapter *adapter, bool isVirtual, bool visible,
         const QString &name);
    // A node of a domain object that the view has not read: known by the object's id, placed
    // by its transform alone.
    Node(Qt3DCore::QEntity *parent, const QString &domainId);
    ~Node() override;

    // Parked in that set of instances when given: drawn as one of them, outside the scene. The
    // node takes the adapter over.
    static Node *create(Qt3DCore::QEntity *parent, NodeAdapter *adapter,
                        NodeInstances *parkIn = nullptr);
    static Node *createVirtual(Qt3DCore::QEntity *parent, bool visible, const QString &name,
                               const QString &type);

    QVector3D connectionPoint(Renderable *other) const override;
    void setSelectedMaterial() override;
    void setDefaultMaterial() override;
    QString guid() const override;
    QString name() const override;
    void setName(const QString &name) override;
    QString renderableType() const override;

    QVector<QVector<QVector3D>> getShapePoints() const override;
    QString wktPrefix() const override;
    QString getDomainObjectId() const override;
    QString getInspectionObjectId() const override;

    QString nodeType() const { return m_nodeType; }
    bool isVirtual() const { return m_isVirtual; }
    bool isConnected() const;
    NodeAdapter *getProps() const { return m_adapter.get(); }
    Label *getLabel() const;
    Geometry::NodeGeometry *geometry() const { return m_geometry; }
    Section *snappedSection() const;
    QList<Section *> connectedSections() const;
    float depth() const;
    float radius() const { return m_diameter * 0.5f; }
    float diameter() const { return m_diameter; }
    bool has3dPosition() const;
    float seaLevel() const;
    QString getFullManholeInfo() const;
    bool isVisible() const { return m_visible; }
    // What its geometry draws: "CON", "BLD" or a manhole's kind.
    QString meshKind() const;
    bool isParked() const { return m_parkedIn; }
    NodeInstances *parkedIn() const { return m_parkedIn; }
    // Set by the instances that draw it; null: back into the scene with a geometry of its own.
    void setParkedIn(NodeInstances *instances);

    void setNodeType(const QString &type);
    void setDepth(const QVariant &depth);
    void setDiameter(const QVariant &diameter);
    void refreshName();
    void modify();
    void createMesh(bool kindFromAdapter);
    void initVisibility(bool visible);
    void setVisible(bool visible);
    void show();
    void ensureVisibility();

    void connectSection(Section *section);
    void disconnectSection(Section *section);
    void linkToBegining(Section *section);
    void moveToStart(Section *section);
    void snapToSection(Section *section);
    void unSnapFromSection(Section *section);
    void moveToEnd();
    void moveToEndOfThePipe();
    void moveToEndInspObservation();
    void moveToRenderable(Renderable *renderable);
    // Its stored position changed outside the scene: written back now, and editingFinished.
    void finishEditNow();

public slots:
    void move(QVector3D delta, int type) override;
    void setEventLoopFinished();

signals:
    void shapeChanged();
    void nodeTypeChanged();

private:
    friend class NodeInstances;
    friend class NodeInformationToggle;

    Node(Qt3DCore::QEntity *parent, NodeAdapter *adapter, bool isVirtual, bool visible,
         const QString &name, const QString &domainId, NodeInstances *parkIn = nullptr);
    void wake();
    void releaseWhileParked();
    void transformHasChanged() override;
    void ownEditsFinished() override;
    // Back among the instances once nothing works on it: not selected, no label, not turned.
    void parkWhenIdle();
    void parkIfIdle() override;
    void initGeoProjectorConnection();
    void readDiameter();
    void readDepth();
    QString storedShapeText() const;

    float m_depth = 0;
    float m_diameter = 1.0f;
    QString m_nodeType;
    QList<QPointer<Section>> m_connectedSections;
    // The node's own, taken over when it is made.
    std::unique_ptr<NodeAdapter> m_adapter;
    QPointer<Section> m_snappedSection;
    Geometry::NodeGeometry *m_geometry = nullptr;
    // Made with the first edit to write back: most nodes of a network are never edited.
    std::unique_ptr<ShapeAccess> m_shapeAccess;
    QPointer<Label> m_label;
    // The label's text, kept while the label is not made.
    QString m_name;
    bool m_isVirtual = true;
    bool m_visible = false;
    bool m_eventLoopFinished = true;
    bool m_meshFromAdapter = true;
    NodeInstances *m_parkedIn = nullptr;
    // Its place among its instances' parked nodes, -1 when it is not among them.
    int m_parkedSlot = -1;
    QMetaObject::Connection m_beginLink;
    QString m_domainId;
    // Parked once: a large network's node, which parks again when left alone.
    bool m_parkable = false;
    // Its control's allowance, kept while parked without one.
    bool m_touchAllowed = false;
};

// Switches shared by the node labels.
class LIBSCENE3D_EXPORT NodeInformationToggle
{
public:
    static bool m_manholeFullInfoVisible;
    static float m_labelLineHeight;
    static void setFullInfoLabelParameters(Node *node, const QString &information);
    static void setShortInfoLabelParameters(Node *node, const QString &separator);
};

} // namespace Tavrin::View3d
