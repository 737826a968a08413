#include "libscene3d/scene/crawler.h"

#include "libscene3d/scene/section.h"

namespace Tavrin::View3d {

Crawler::Crawler(Qt3DCore::QEntity *parent) : Renderable(parent) { }

Crawler::~Crawler() = default;

QString Crawler::renderableType() const
{
    return QStringLiteral("crawler");
}

void Crawler::attachToSection(Section *section)
{
    m_section = section;
    refreshPosition();
}

void Crawler::refreshPosition()
{
    if (m_section)
        setPosition(m_section->crawlerTransformMatrix().column(3).toVector3D(), 0);
}

} // namespace Tavrin::View3d
