#include "libscene3d/scene/node.h"

#include "libscene3d/scene/label.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/selectionawareness.h"

namespace Tavrin::View3d {

bool NodeInformationToggle::m_manholeFullInfoVisible = false;
float NodeInformationToggle::m_labelLineHeight = 1.0f;

Node::Node(Qt3DCore::QEntity *parent, const QString &domainId, bool isVirtual)
    : Renderable(parent), m_domainId(domainId), m_virtual(isVirtual)
{
    m_label = ImageLabel::create(this, SceneRoot::instance(), QString());
    LowestManholeTracker::instance()->registerNode(this);
}

Node::~Node()
{
    LowestManholeTracker::instance()->unregisterNode(this);
    SceneEntities::instance()->removeObject(this);
    if (SceneRoot *root = SceneRoot::instance())
        root->deselectByDomainGuid(guid());
}

void Node::setDepth(float depth)
{
    if (depth == m_depth)
        return;
    m_depth = depth;
    emit shapeChanged();
}

void Node::show()
{
    if (m_virtual || has3dPosition())
        setVisible(true);
}

void Node::setVisible(bool visible)
{
    if (visible != m_visible) {
        m_visible = visible;
        setEnabled(visible);
    }
    emit visibilityChanged(m_visible);
}

bool Node::isConnected() const
{
    for (Section *section : SceneEntities::instance()->pipeEntities.getPipeEntities()) {
        if (section && (section->upstreamNode() == this || section->downstreamNode() == this))
            return true;
    }
    return false;
}

QString Node::renderableType() const
{
    return QStringLiteral("node");
}

QString Node::guid() const
{
    return m_domainId.isEmpty() ? Renderable::guid() : m_domainId;
}

QString Node::name() const
{
    return m_name;
}

void Node::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    m_label->setText(name);
    emit nameChanged(name);
}

void Node::setNodeType(const QString &type)
{
    if (type == m_nodeType)
        return;
    m_nodeType = type;
    emit nodeTypeChanged();
}

Label *Node::getLabel() const
{
    return m_label;
}

void NodeInformationToggle::setFullInfoLabelParameters(Node *node, const QString &information)
{
    if (Label *label = node->getLabel())
        label->setText(information);
}

void NodeInformationToggle::setShortInfoLabelParameters(Node *node, const QString &)
{
    if (Label *label = node->getLabel())
        label->setText(node->name());
}

} // namespace Tavrin::View3d
