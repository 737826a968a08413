/*
 * Checks WKT text through OGR and, on request, collects the vertices of a point, a line or a
 * multi-line in reading order.
 */
#pragma once

#include <ogr_geometry.h>

#include <QString>
#include <QVector>

#include <memory>

namespace TestSupport {

// GDAL/OGR, an independent reader of WKT, parses the text; its points come back with their
// four coordinates.
inline bool ogrReads(const QString &wkt, QVector<QVector<double>> *points = nullptr)
{
    const QByteArray text = wkt.toUtf8();
    OGRGeometry *geometry = nullptr;
    if (OGRGeometryFactory::createFromWkt(text.constData(), nullptr, &geometry) != OGRERR_NONE
        || !geometry)
        return false;
    // createFromWkt leaves the geometry to the caller, so it is owned from here on and freed on
    // each return below.
    std::unique_ptr<OGRGeometry> owned(geometry);
    if (!points)
        return true;
    auto addLine = [points](const OGRLineString *line) {
        for (int i = 0; i < line->getNumPoints(); ++i)
            points->append({line->getX(i), line->getY(i), line->getZ(i), line->getM(i)});
    };
    // wkbFlatten drops the Z and M marks from the type, so a point with four coordinates meets the
    // same case as a flat one.
    switch (wkbFlatten(geometry->getGeometryType())) {
    case wkbPoint: {
        const auto *point = geometry->toPoint();
        points->append({point->getX(), point->getY(), point->getZ(), point->getM()});
        break;
    }
    case wkbLineString:
        addLine(geometry->toLineString());
        break;
    case wkbMultiLineString:
        for (const OGRLineString *line : *geometry->toMultiLineString())
            addLine(line);
        break;
    // A polygon, for example, fails here only when points are wanted; without a list it has
    // already returned true.
    default:
        return false;
    }
    return true;
}

} // namespace TestSupport
