#include "libscene3d/scene/node.h"

#include "libscene3d/scene/label.h"
#include "libscene3d/scene/sceneentities.h"

namespace Tavrin::View3d {

bool NodeInformationToggle::m_manholeFullInfoVisible = false;
float NodeInformationToggle::m_labelLineHeight = 1.0f;

Node::Node(Qt3DCore::QEntity *parent, const QString &domainId, bool isVirtual)
    : Renderable(parent), m_domainId(domainId), m_virtual(isVirtual), m_label(new Label(this))
{
    m_label->setPositionKey(guid());
}

Node::~Node()
{
    SceneEntities::instance()->removeObject(this);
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
