#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/renderable.h"

#include <QPointer>

namespace Tavrin::View3d {

class Section;

// The crawler in the pipe it inspects.
class LIBSCENE3D_EXPORT Crawler : public Renderable
{
    Q_OBJECT

public:
    explicit Crawler(Qt3DCore::QEntity *parent = nullptr);
    ~Crawler() override;

    QString renderableType() const override;
    void attachToSection(Section *section);
    Section *section() const { return m_section; }
    // Places the crawler at its section's crawler position.
    void refreshPosition();

private:
    QPointer<Section> m_section;
};

} // namespace Tavrin::View3d
