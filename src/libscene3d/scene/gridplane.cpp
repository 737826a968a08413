/*
 * Draws a ground grid from one fixed line mesh and changes only its transform: resize() scales it
 * to the square size and reposition() moves it with a centre point. resizeForDistance() picks the
 * size from a table of steps and remembers the distance. A locale change swaps the table and
 * replays that distance, so the size is chosen afresh in the new unit.
 */
#include "libscene3d/scene/gridplane.h"

#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/locale/globallocaledata.h"

#include <QByteArray>
#include <QMutexLocker>
#include <Qt3DCore/QTransform>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>
#include <Qt3DRender/QMaterial>

#include <cmath>
#include <iterator>

namespace Tavrin::View3d {

namespace {

// Both defaults lie below the first step of their table (2 and 3.048), so a default never equals a
// step.
constexpr float kMetricDefault = 1.0f;
constexpr float kImperialDefault = 1.27f;
// Position and colour, three floats each.
constexpr unsigned int kVertexStride = 6 * sizeof(float);

// Key and value are the same step; the map is there for its sorted keys, which upperBound()
// searches.
QMap<float, float> stepTable(std::initializer_list<float> steps)
{
    QMap<float, float> table;
    for (float step : steps)
        table.insert(step, step);
    return table;
}

const QMap<float, float> &metricTable()
{
    static const QMap<float, float> table =
            stepTable({2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000});
    return table;
}

// 10 to 20000 feet.
const QMap<float, float> &imperialTable()
{
    static const QMap<float, float> table = stepTable(
            {3.048f, 6.096f, 15.24f, 30.48f, 60.96f, 152.4f, 304.8f, 609.6f, 1524, 3048, 6096});
    return table;
}

float defaultSize(bool imperial)
{
    return imperial ? kImperialDefault : kMetricDefault;
}

// Sizes near zero would defeat a plain fuzzy compare.
bool sameSize(float a, float b)
{
    return qFuzzyCompare(a + 1, b + 1);
}

} // namespace

GridPlane::GridPlane(Qt3DCore::QEntity *parent, Qt3DRender::QMaterial *material)
    : Qt3DCore::QEntity(nullptr),
      m_squareSize(defaultSize(imperialUnits())),
      m_sizeTable(imperialUnits() ? imperialTable() : metricTable())
{
    // 25 squares to each side of the centre need 51 lines in each direction.
    Qt3DRender::QGeometryRenderer *mesh = createWireframePlaneMesh(2 * m_halfCount + 1);
    m_transform = new Qt3DCore::QTransform;
    resize();
    // The mesh lies in its x/y plane; the grid lies in the horizontal x/z plane.
    m_transform->setRotation(QQuaternion::fromAxisAndAngle(1, 0, 0, 90));
    m_transform->setTranslation(QVector3D(0, 0, 0));
    connect(m_transform, &Qt3DCore::QTransform::translationChanged, this,
            &GridPlane::positionChanged);
    addComponent(mesh);
    if (material)
        addComponent(material);
    addComponent(m_transform);
    setParent(parent);
    connect(Tavrin::Shared::GlobalLocaleData::instance(),
            &Tavrin::Shared::GlobalLocaleData::localeChanged, this, &GridPlane::onLocaleChanged);
}

GridPlane::~GridPlane() = default;

QVector3D GridPlane::position() const
{
    return m_transform->translation();
}

bool GridPlane::imperialUnits()
{
    return Tavrin::Shared::CLocaleSupport::getDistanceUnit() == Tavrin::Base::Feet;
}

void GridPlane::resize()
{
    const float extent = 2 * m_squareSize * float(m_halfCount);
    m_transform->setScale3D(QVector3D(extent, extent, 1));
}

void GridPlane::reposition(const QVector3D &centre)
{
    // Snapping to whole line spacings keeps the lines in place while the grid follows.
    const float spacing = 0.1f * m_squareSize;
    // fmod keeps the sign, so the snap goes towards zero: with spacing 0.1, 0.37 becomes 0.3 and
    // -0.37 becomes -0.3. The height is taken as it is.
    m_transform->setTranslation(QVector3D(centre.x() - std::fmod(centre.x(), spacing), centre.y(),
                                          centre.z() - std::fmod(centre.z(), spacing)));
}

float GridPlane::calculateGridSquareSize(float distance) const
{
    if (m_sizeTable.isEmpty())
        return m_squareSize;
    const float unitDefault = defaultSize(imperialUnits());
    const bool atDefault = sameSize(m_squareSize, unitDefault);
    auto start = m_sizeTable.cbegin();
    // The default is not in the table, so it is not searched for. Any other size must be found
    // there by exact value; one that is missing is returned unchanged.
    if (!atDefault) {
        while (start != m_sizeTable.cend() && start.value() != m_squareSize)
            ++start;
        if (start == m_sizeTable.cend())
            return m_squareSize;
    }
    if (start.key() == distance)
        return m_squareSize;
    // Both ways end on the largest step not above the distance.
    const auto above = m_sizeTable.upperBound(distance);
    // In the metric table a distance of 37 finds 50 above it and gives 20, and 9000 finds the end
    // and gives 5000. At 1.5 there is no step to go back to, so the default is used.
    if (above == m_sizeTable.cbegin())
        return unitDefault;
    return std::prev(above).value();
}

void GridPlane::resizeForDistance(float distance)
{
    // Stored ahead of the early return, since onLocaleChanged() needs the latest distance even
    // when the size did not change.
    m_lastDistance = distance;
    const float size = calculateGridSquareSize(distance);
    if (sameSize(size, m_squareSize))
        return;
    m_squareSize = size;
    emit gridSquareSizeChanged(size);
    resize();
}

void GridPlane::onLocaleChanged()
{
    // The lock is held while resizeForDistance() runs; a QMutex is not recursive, so that method
    // must not take it.
    QMutexLocker locker(&m_mutex);
    const float previous = m_squareSize;
    const bool imperial = imperialUnits();
    // The size must leave the old unit first: a metric 20 is not in the imperial table, and
    // calculateGridSquareSize() would return it unchanged. Starting from 1.27, a last distance of
    // 37 gives 30.48.
    m_squareSize = defaultSize(imperial);
    m_sizeTable = imperial ? imperialTable() : metricTable();
    resizeForDistance(m_lastDistance);
    // Landing on the new unit's default changes nothing there, yet the squares drawn and the
    // size shown are still the old unit's.
    if (!sameSize(m_squareSize, previous) && sameSize(m_squareSize, defaultSize(imperial))) {
        emit gridSquareSizeChanged(m_squareSize);
        resize();
    }
}

Qt3DRender::QGeometryRenderer *GridPlane::createWireframePlaneMesh(unsigned int lineCount)
{
    auto *renderer = new Qt3DRender::QGeometryRenderer;
    auto *geometry = new Qt3DRender::QGeometry(renderer);
    auto *buffer = new Qt3DRender::QBuffer(geometry);
    // Each step of the loop adds two lines of two vertices, so 51 lines make 204 vertices of 24
    // bytes. The array starts uninitialized, so put() must run exactly count times.
    const unsigned int count = 4 * lineCount;
    QByteArray data(int(count * kVertexStride), Qt::Uninitialized);
    auto *out = reinterpret_cast<float *>(data.data());
    const auto put = [&out](float x, float y) {
        *out++ = x;
        *out++ = y;
        *out++ = 0;
        // Black lines.
        *out++ = 0;
        *out++ = 0;
        *out++ = 0;
    };
    // Avoids a division by zero for a single line, which lands at -0.05.
    const unsigned int last = lineCount > 1 ? lineCount - 1 : 1;
    for (unsigned int k = 0; k < lineCount; ++k) {
        const float d = float(k) * 0.1f / float(last) - 0.05f;
        put(d, -0.05f);
        put(d, 0.05f);
        put(-0.05f, d);
        put(0.05f, d);
    }
    buffer->setData(data);
    addPositionAttributeToGeometry(geometry, buffer, count);
    addColorAttributeToGeometry(geometry, buffer, count);
    renderer->setGeometry(geometry);
    renderer->setPrimitiveType(Qt3DRender::QGeometryRenderer::Lines);
    renderer->setVertexCount(int(count));
    renderer->setInstanceCount(1);
    renderer->setIndexOffset(0);
    renderer->setFirstInstance(0);
    return renderer;
}

namespace {

void addFloat3Attribute(Qt3DRender::QGeometry *geometry, Qt3DRender::QBuffer *buffer,
                        unsigned int count, const QString &name, unsigned int offset)
{
    auto *attribute = new Qt3DRender::QAttribute(geometry);
    attribute->setName(name);
    attribute->setAttributeType(Qt3DRender::QAttribute::VertexAttribute);
    attribute->setVertexBaseType(Qt3DRender::QAttribute::Float);
    attribute->setVertexSize(3);
    // The offset picks the field within the 24-byte vertex: 0 for the position, 12 for the colour.
    attribute->setByteOffset(offset);
    attribute->setByteStride(kVertexStride);
    attribute->setCount(count);
    attribute->setBuffer(buffer);
    geometry->addAttribute(attribute);
}

} // namespace

void GridPlane::addPositionAttributeToGeometry(Qt3DRender::QGeometry *geometry,
                                               Qt3DRender::QBuffer *buffer, unsigned int count)
{
    addFloat3Attribute(geometry, buffer, count,
                       Qt3DRender::QAttribute::defaultPositionAttributeName(), 0);
}

void GridPlane::addColorAttributeToGeometry(Qt3DRender::QGeometry *geometry,
                                            Qt3DRender::QBuffer *buffer, unsigned int count)
{
    addFloat3Attribute(geometry, buffer, count, Qt3DRender::QAttribute::defaultColorAttributeName(),
                       3 * sizeof(float));
}

} // namespace Tavrin::View3d
