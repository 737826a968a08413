/*
 * Checks where a text entity puts its glyphs: the bounding box of its mesh, the shift its
 * alignment codes ask for, and the final position of the mesh's vertices. Two of the tests are
 * driven by tables of rows. The placement test multiplies the transforms of the nested entities
 * itself and compares the result with a position computed independently from angle, scale, anchor
 * and shift.
 */
#include "libdxf/vertextext.h"

#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QExtrudedTextMesh>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>

#include <QMatrix4x4>
#include <QtTest>

#include <cstring>

using Tavrin::View3d::VertexText;

namespace {

QMatrix4x4 matrixOf(Qt3DCore::QEntity *entity)
{
    for (auto *component : entity->components()) {
        if (auto *transform = qobject_cast<Qt3DCore::QTransform *>(component))
            return transform->matrix();
    }
    // An entity without a transform counts as identity, so it leaves the product of matrices
    // unchanged.
    return QMatrix4x4();
}

// The glyph mesh's vertices mapped through the text's three transforms into its parent.
QVector<QPair<QVector3D, QVector3D>> placedVertices(VertexText *text)
{
    // An empty name matches any entity, so the direct-children option matters: the nesting is
    // text, then scale entity, then mesh entity, one level per search.
    auto *scaleEntity = text->findChild<Qt3DCore::QEntity *>(QString(), Qt::FindDirectChildrenOnly);
    auto *textEntity =
            scaleEntity->findChild<Qt3DCore::QEntity *>(QString(), Qt::FindDirectChildrenOnly);
    // The rightmost matrix acts first: a glyph point passes through the mesh entity, the scale
    // entity and finally the text itself.
    const QMatrix4x4 m = matrixOf(text) * matrixOf(scaleEntity) * matrixOf(textEntity);
    // The read relies on the position being the geometry's first attribute and starting at the
    // front of its buffer.
    Qt3DRender::QAttribute *position = text->textMesh()->geometry()->attributes().first();
    const QByteArray data = position->buffer()->data();
    QVector<QPair<QVector3D, QVector3D>> result;
    for (uint i = 0; i < position->count(); ++i) {
        float v[3];
        std::memcpy(v, data.constData() + i * position->byteStride(), sizeof v);
        const QVector3D glyph(v[0], v[1], v[2]);
        result.append({glyph, m.map(glyph)});
    }
    return result;
}

} // namespace

class TestVertexText : public QObject
{
    Q_OBJECT

private slots:
    void emptyText();
    void alignmentOffset_data();
    void alignmentOffset();
    void liesFlatOnTheGround_data();
    void liesFlatOnTheGround();
};

void TestVertexText::emptyText()
{
    // Declared before the text so that the text is destroyed first; a Qt parent destroyed earlier
    // would delete its remaining children, and this one is on the stack.
    Qt3DCore::QEntity parent;
    VertexText::Params params;
    params.horizontalAlignment = 2;
    params.verticalAlignment = 3;
    VertexText text(&parent, params);
    const std::array<float, 6> box = VertexText::getTextRectF(text.textMesh());
    // The extra parentheses keep the commas of the braces from splitting the macro's arguments.
    QCOMPARE(box, (std::array<float, 6>{0, 0, 0, 0, 0, 0}));
    QCOMPARE(text.getTextAlignOffset(params), QVector3D());
}

void TestVertexText::alignmentOffset_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<float>("xInWidths");
    QTest::addColumn<float>("zInHeights");

    QTest::newRow("left, baseline code 0") << 0 << 0 << 0.0f << -0.5f;
    QTest::newRow("centre, bottom") << 1 << 1 << 0.5f << 0.0f;
    QTest::newRow("right, middle") << 2 << 2 << 1.0f << -0.5f;
    QTest::newRow("aligned, top") << 3 << 3 << 0.0f << -1.0f;
    // Horizontal code 4 shifts by half the width, like code 1, and the unlisted vertical code 7
    // gives no shift, like code 1.
    QTest::newRow("middle, other code") << 4 << 7 << 0.5f << 0.0f;
    QTest::newRow("fit") << 5 << 1 << 0.0f << 0.0f;
}

void TestVertexText::alignmentOffset()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(float, xInWidths);
    QFETCH(float, zInHeights);

    Qt3DCore::QEntity parent;
    VertexText::Params params;
    params.text = QStringLiteral("Kanal 12");
    params.horizontalAlignment = horizontal;
    params.verticalAlignment = vertical;
    VertexText text(&parent, params);
    const std::array<float, 6> box = VertexText::getTextRectF(text.textMesh());
    // The box holds the minimum corner in elements 0 to 2 and the maximum in 3 to 5.
    const float w = box[3] - box[0];
    const float h = box[4] - box[1];
    // A box of zero size would let every shift below pass as zero.
    QVERIFY(w > 1.0f && h > 0.5f);
    const QVector3D o = text.getTextAlignOffset(params);
    QCOMPARE(o.y(), 0.0f);
    // An absolute tolerance, because the expected shift is zero in some rows, where a relative
    // comparison is of no use.
    QVERIFY(qAbs(o.x() - xInWidths * w) < 1e-5f);
    QVERIFY(qAbs(o.z() - zInHeights * h) < 1e-5f);
}

void TestVertexText::liesFlatOnTheGround_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("horizontal");

    QTest::newRow("unturned") << 0.0f << 1.0 << 0;
    QTest::newRow("turned a quarter, doubled, centred") << 90.0f << 2.0 << 1;
    QTest::newRow("turned 30 degrees, halved, right") << 30.0f << 0.5 << 2;
}

void TestVertexText::liesFlatOnTheGround()
{
    QFETCH(float, angle);
    QFETCH(double, scale);
    QFETCH(int, horizontal);

    Qt3DCore::QEntity parent;
    VertexText::Params params;
    params.text = QStringLiteral("DN 300");
    params.x = 12.0f;
    params.y = -4.0f;
    params.angle = angle;
    params.scale = scale;
    params.horizontalAlignment = horizontal;
    params.verticalAlignment = 1;
    VertexText text(&parent, params);
    const QVector3D o = text.getTextAlignOffset(params);

    // Reading direction (glyph +x) and glyph up (+y) on the ground: the view's x points west,
    // so an unturned text reads towards -x; a turn of 90 degrees makes it read north (+z).
    const float a = qDegreesToRadians(angle);
    const QVector3D reading(-std::cos(a), 0.0f, std::sin(a));
    const QVector3D up(std::sin(a), 0.0f, std::cos(a));
    const QVector3D anchor(params.x, 0.0f, params.y);
    // The shift's x runs against the reading direction and its z along glyph up. For 90 degrees
    // and scale 2, reading is (0, 0, 1), so a centred text of width w moves by w towards -z.
    const QVector3D offset = float(scale)
                             * (o.x() * QVector3D(std::cos(a), 0, -std::sin(a))
                                + o.z() * QVector3D(std::sin(a), 0, std::cos(a)));
    const auto vertices = placedVertices(&text);
    QVERIFY(vertices.size() > 10);
    for (const auto &[glyph, placed] : vertices) {
        // The glyph's own z, its extrusion depth, becomes height above the ground.
        const QVector3D expected = anchor + offset
                                   + float(scale) * (glyph.x() * reading + glyph.y() * up)
                                   + QVector3D(0, float(scale) * glyph.z(), 0);
        QVERIFY2((placed - expected).length() < 1e-4f, qPrintable(QStringLiteral("%1 %2 %3")
                                                                          .arg(placed.x())
                                                                          .arg(placed.y())
                                                                          .arg(placed.z())));
    }
}

// The text mesh builds its outlines from a font, which needs a GUI application.
QTEST_MAIN(TestVertexText)
#include "tst_vertextext.moc"
