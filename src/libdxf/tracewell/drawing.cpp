#include "drawing.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <QDataStream>
#include <QIODevice>
#include <QTextCodec>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <vector>

namespace Tracewell {

namespace {

constexpr double pi = 3.14159265358979323846;
// Curves become chords of at most this many degrees.
constexpr double chordDegrees = 5.0;
// Blocks inserting themselves would never end.
constexpr int maxInsertDepth = 16;
// Lines, texts and block placements a drawing may make, read and expanded: far past any site
// plan, and a bound on what a few bytes of nested inserts or grids can ask for.
constexpr long long maxExpanded = 4000000;
// Past this a coordinate is no drawing's: no site lies that far from its origin, in any unit.
constexpr double maxCoordinate = 1e12;
// The shortest vertex a counted list can hold ("10\n0\n20\n0\n"): a count past the file's size over
// this is a lie that the parsing library would allocate for.
constexpr qint64 minVertexBytes = 8;

// A drawing the reader refuses, with the reason the worker's log shows.
struct Refused : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

struct Point
{
    double x = 0.0;
    double y = 0.0;
};

struct Segment
{
    Point a;
    Point b;
    int layer = 0;
};

struct Text
{
    QString text;
    Point at;
    double angle = 0.0; // degrees
    double height = 0.0;
    int horizontal = 0;
    int vertical = 1;
    int layer = 0;
};

// Affine map of one plane's coordinates into the drawing's: x' = m0 x + m1 y + m2,
// y' = m3 x + m4 y + m5.
struct Placement
{
    double m[6] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0};
    double heightScale = 1.0;

    Point map(const Point &p) const
    {
        return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]};
    }
    // The direction of an angle in degrees, mapped, as an angle again.
    double mapAngle(double degrees) const
    {
        if (m[0] == 1.0 && m[1] == 0.0 && m[3] == 0.0 && m[4] == 1.0)
            return degrees;
        const double c = std::cos(degrees * pi / 180.0);
        const double s = std::sin(degrees * pi / 180.0);
        return std::atan2(m[3] * c + m[4] * s, m[0] * c + m[1] * s) * 180.0 / pi;
    }
    Placement then(const Placement &inner) const
    {
        Placement r;
        r.m[0] = m[0] * inner.m[0] + m[1] * inner.m[3];
        r.m[1] = m[0] * inner.m[1] + m[1] * inner.m[4];
        r.m[2] = m[0] * inner.m[2] + m[1] * inner.m[5] + m[2];
        r.m[3] = m[3] * inner.m[0] + m[4] * inner.m[3];
        r.m[4] = m[3] * inner.m[1] + m[4] * inner.m[4];
        r.m[5] = m[3] * inner.m[2] + m[4] * inner.m[5] + m[5];
        r.heightScale = heightScale * inner.heightScale;
        return r;
    }
};

// The object coordinate system of an entity with the extrusion direction n, seen from above:
// the arbitrary axis rule of the DXF format, with the OCS height z. Mirrored entities have
// n = (0, 0, -1), which turns x round.
struct Ocs
{
    bool identity = true;
    double ax[3] = {1.0, 0.0, 0.0};
    double ay[3] = {0.0, 1.0, 0.0};
    double az[3] = {0.0, 0.0, 1.0};

    explicit Ocs(const double *n)
    {
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (!std::isfinite(length) || length == 0.0 || (n[0] == 0.0 && n[1] == 0.0 && n[2] > 0.0))
            return;
        identity = false;
        for (int i = 0; i < 3; ++i)
            az[i] = n[i] / length;
        const bool nearZ = std::fabs(az[0]) < 1.0 / 64 && std::fabs(az[1]) < 1.0 / 64;
        const double worldY[3] = {0.0, 1.0, 0.0};
        const double worldZ[3] = {0.0, 0.0, 1.0};
        cross(nearZ ? worldY : worldZ, az, ax);
        cross(az, ax, ay);
    }
    Point map(double x, double y, double z = 0.0) const
    {
        if (identity)
            return {x, y};
        return {x * ax[0] + y * ay[0] + z * az[0], x * ax[1] + y * ay[1] + z * az[1]};
    }
    Placement placement(double z = 0.0) const
    {
        Placement p;
        p.m[0] = ax[0];
        p.m[1] = ay[0];
        p.m[2] = z * az[0];
        p.m[3] = ax[1];
        p.m[4] = ay[1];
        p.m[5] = z * az[1];
        return p;
    }

private:
    static void cross(const double *a, const double *b, double *out)
    {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
        const double length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
        for (int i = 0; i < 3; ++i)
            out[i] /= length;
    }
};

struct Insert
{
    std::string block;
    int layer = 0;
    Placement ocs;
    Point at;
    double sx = 1.0;
    double sy = 1.0;
    double angle = 0.0; // degrees
    int cols = 1;
    int rows = 1;
    double colSpacing = 0.0;
    double rowSpacing = 0.0;
};

struct Content
{
    Point base;
    std::vector<Segment> segments;
    std::vector<Text> texts;
    std::vector<Insert> inserts;
};

// Start and sweep of a curve, each within one full turn; false for a non-finite angle. A sweep
// that already lies within one turn is kept as written, so that a full circle stays full.
bool reduceSweep(double from, double to, double fullTurn, double &start, double &sweep)
{
    if (!std::isfinite(from) || !std::isfinite(to))
        return false;
    start = std::fmod(from, fullTurn);
    sweep = to - from;
    if (!(sweep > 0.0 && sweep <= fullTurn))
        sweep = std::fmod(std::fmod(to, fullTurn) - start, fullTurn);
    if (sweep <= 0.0)
        sweep += fullTurn;
    return true;
}

int chordSteps(double sweepRadians)
{
    return std::max(1, int(std::ceil(std::fabs(sweepRadians) * 180.0 / pi / chordDegrees)));
}

QString decodeText(const std::string &raw)
{
    QTextCodec::ConverterState state;
    QString text =
            QTextCodec::codecForName("UTF-8")->toUnicode(raw.data(), int(raw.size()), &state);
    // Drawings before AutoCAD 2007 are in the Windows code page.
    if (state.invalidChars > 0)
        text = QTextCodec::codecForName("Windows-1252")->toUnicode(raw.data(), int(raw.size()));
    text.replace(QLatin1String("%%d"), QStringLiteral("\u00b0"), Qt::CaseInsensitive);
    text.replace(QLatin1String("%%p"), QStringLiteral("\u00b1"), Qt::CaseInsensitive);
    text.replace(QLatin1String("%%c"), QStringLiteral("\u2300"), Qt::CaseInsensitive);
    text.replace(QLatin1String("%%%"), QStringLiteral("%"));
    return text;
}

// MTEXT carries inline formatting; the 3D view shows the plain characters on one line.
QString plainMText(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out.append(c);
            continue;
        }
        const QChar code = text.at(++i);
        switch (code.toLatin1()) {
        case 'P':
        case 'X':
        case '~':
            out.append(QLatin1Char(' '));
            break;
        case '\\':
        case '{':
        case '}':
            out.append(code);
            break;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
            break;
        case 'S': {
            // Stacked fraction up to ';': shown as a/b.
            const int end = text.indexOf(QLatin1Char(';'), i + 1);
            const QString stack = text.mid(i + 1, end < 0 ? -1 : end - i - 1);
            out.append(QString(stack)
                               .replace(QLatin1Char('^'), QLatin1Char('/'))
                               .replace(QLatin1Char('#'), QLatin1Char('/')));
            i = end < 0 ? text.size() : end;
            break;
        }
        default: {
            // Codes with a value (\f, \H, \C, \A, \W, \Q, \T, \p) run to ';'.
            const int end = text.indexOf(QLatin1Char(';'), i + 1);
            i = end < 0 ? text.size() : end;
            break;
        }
        }
    }
    return out;
}

class Collector : public DL_CreationAdapter
{
public:
    explicit Collector(qint64 fileBytes) : m_maxCount(fileBytes / minVertexBytes + 1) { }

    std::map<std::string, Content> blocks;
    Content model;
    std::vector<std::string> layerNames;
    std::set<std::string> hiddenLayers;
    bool sawEndOfFile = false;
    long long skippedCurves = 0;

    // Sees every group before the parsing library acts on it: the list counts it allocates for
    // are checked against the file's size here, and the end of the file is noted.
    void processCodeValuePair(unsigned int code, const std::string &value) override
    {
        if (code == 0) {
            m_countedEntity = value == "LWPOLYLINE" ? 90
                              : value == "SPLINE"   ? 72
                              : value == "LEADER"   ? 76
                                                    : 0;
            if (value == "EOF")
                sawEndOfFile = true;
            return;
        }
        const bool counted = m_countedEntity == 90   ? code == 90
                             : m_countedEntity == 72 ? code >= 72 && code <= 74
                             : m_countedEntity == 76 ? code == 76
                                                     : false;
        if (!counted)
            return;
        // The library reads the count as a long cut to an int; both must be small.
        const long long count = std::strtoll(value.c_str(), nullptr, 10);
        if (count > m_maxCount || int(std::strtol(value.c_str(), nullptr, 10)) > m_maxCount)
            throw Refused("vertex count " + value + " larger than the file");
    }

    void addLayer(const DL_LayerData &data) override
    {
        // Frozen (1) or off: not drawn.
        if ((data.flags & 1) || data.off || getAttributes().getColor() < 0)
            hiddenLayers.insert(data.name);
    }

    void addBlock(const DL_BlockData &data) override
    {
        finishPolyline();
        m_current = &blocks[data.name];
        m_current->base = {data.bpx, data.bpy};
    }
    void endBlock() override
    {
        finishPolyline();
        m_current = &model;
    }

    void addLine(const DL_LineData &d) override
    {
        finishPolyline();
        segment({d.x1, d.y1}, {d.x2, d.y2}, currentLayer());
    }

    void addArc(const DL_ArcData &d) override
    {
        finishPolyline();
        double start = 0.0;
        double sweep = 0.0;
        if (!reduceSweep(d.angle1, d.angle2, 360.0, start, sweep)) {
            ++skippedCurves;
            return;
        }
        arc(d.cx, d.cy, d.cz, d.radius, start * pi / 180.0, sweep * pi / 180.0);
    }

    void addCircle(const DL_CircleData &d) override
    {
        finishPolyline();
        arc(d.cx, d.cy, d.cz, d.radius, 0.0, 2.0 * pi);
    }

    void addEllipse(const DL_EllipseData &d) override
    {
        finishPolyline();
        double start = 0.0;
        double sweep = 0.0;
        if (!reduceSweep(d.angle1, d.angle2, 2.0 * pi, start, sweep)) {
            ++skippedCurves;
            return;
        }
        // Centre and major axis are in world coordinates; the minor axis is the extrusion
        // direction crossed with the major one.
        const double *n = getExtrusion()->getDirection();
        const double minorX = (n[1] * d.mz - n[2] * d.my) * d.ratio;
        const double minorY = (n[2] * d.mx - n[0] * d.mz) * d.ratio;
        const int layer = currentLayer();
        const int steps = chordSteps(sweep);
        auto at = [&](double t) {
            return Point{d.cx + std::cos(t) * d.mx + std::sin(t) * minorX,
                         d.cy + std::cos(t) * d.my + std::sin(t) * minorY};
        };
        Point previous = at(start);
        for (int i = 1; i <= steps; ++i) {
            const Point next = at(start + sweep * i / steps);
            segment(previous, next, layer);
            previous = next;
        }
    }

    void addPolyline(const DL_PolylineData &d) override
    {
        finishPolyline();
        m_inPolyline = true;
        m_closed = (d.flags & 1) != 0;
        m_polyLayer = currentLayer();
        // 3D polylines (8) and meshes (16, 64) lie in world coordinates, the rest in the OCS.
        m_polyOcs = (d.flags & (8 | 16 | 64)) ? Ocs(worldUp) : Ocs(getExtrusion()->getDirection());
        m_vertices.clear();
    }

    void addVertex(const DL_VertexData &d) override
    {
        if (m_inPolyline)
            m_vertices.push_back({{d.x, d.y}, d.z, std::isfinite(d.bulge) ? d.bulge : 0.0});
    }

    void endSequence() override { finishPolyline(); }

    void addText(const DL_TextData &d) override
    {
        finishPolyline();
        Text t;
        t.text = decodeText(d.text);
        // Justified texts hang on their alignment point; aligned and fit texts on the first.
        const bool aligned = d.hJustification == 3 || d.hJustification == 5;
        const bool justified = (d.hJustification != 0 || d.vJustification != 0) && !aligned;
        const Ocs ocs(getExtrusion()->getDirection());
        t.at = justified ? ocs.map(d.apx, d.apy, d.apz) : ocs.map(d.ipx, d.ipy, d.ipz);
        t.angle = d.angle * 180.0 / pi; // dxflib hands it over in radians
        if (!ocs.identity)
            t.angle = ocs.placement().mapAngle(t.angle);
        t.height = d.height;
        switch (d.hJustification) {
        case 1:
            t.horizontal = 1;
            break;
        case 2:
            t.horizontal = 2;
            break;
        case 4: // middle: centred both ways
            t.horizontal = 1;
            break;
        default:
            t.horizontal = 0;
            break;
        }
        switch (d.vJustification) {
        case 2:
            t.vertical = 2;
            break;
        case 3:
            t.vertical = 3;
            break;
        default:
            t.vertical = d.hJustification == 4 ? 2 : 1;
            break;
        }
        text(t);
    }

    void addMTextChunk(const std::string &chunk) override { m_mtextChunks += chunk; }

    void addMText(const DL_MTextData &d) override
    {
        finishPolyline();
        Text t;
        t.text = plainMText(decodeText(m_mtextChunks + d.text));
        m_mtextChunks.clear();
        t.at = {d.ipx, d.ipy};
        // The direction vector wins over the angle, which dxflib keeps in degrees here.
        t.angle = (d.dirx != 0.0 || d.diry != 0.0) ? std::atan2(d.diry, d.dirx) * 180.0 / pi
                                                   : d.angle;
        t.height = d.height;
        const int point = std::clamp(d.attachmentPoint, 1, 9) - 1;
        t.horizontal = point % 3;
        t.vertical = 3 - point / 3;
        text(t);
    }

    void addInsert(const DL_InsertData &d) override
    {
        finishPolyline();
        Insert i;
        i.block = d.name;
        i.layer = currentLayer();
        const Ocs ocs(getExtrusion()->getDirection());
        i.ocs = ocs.placement(d.ipz);
        i.at = {d.ipx, d.ipy};
        i.sx = d.sx;
        i.sy = d.sy;
        i.angle = d.angle;
        i.cols = std::clamp(d.cols, 1, 1000);
        i.rows = std::clamp(d.rows, 1, 1000);
        i.colSpacing = d.colSp;
        i.rowSpacing = d.rowSp;
        count();
        m_current->inserts.push_back(i);
    }

    void finish() { finishPolyline(); }

private:
    struct PolyVertex
    {
        Point p;
        double z = 0.0;
        double bulge = 0.0;
    };

    static constexpr double worldUp[3] = {0.0, 0.0, 1.0};

    // What is read counts against the same budget as what is expanded.
    void count()
    {
        if (++m_read > maxExpanded)
            throw Refused("drawing too large");
    }

    int currentLayer()
    {
        const std::string name = getAttributes().getLayer();
        if (!layerNames.empty() && layerNames[size_t(m_lastLayer)] == name)
            return m_lastLayer;
        const auto known = m_layerIds.find(name);
        if (known != m_layerIds.end())
            return m_lastLayer = known->second;
        layerNames.push_back(name);
        m_layerIds.emplace(name, int(layerNames.size() - 1));
        return m_lastLayer = int(layerNames.size() - 1);
    }

    void segment(const Point &a, const Point &b, int layer)
    {
        count();
        m_current->segments.push_back({a, b, layer});
    }

    void text(const Text &t)
    {
        count();
        Text copy = t;
        copy.layer = currentLayer();
        m_current->texts.push_back(copy);
    }

    // A circle or arc in its object coordinate system, start and sweep in radians.
    void arc(double cx, double cy, double cz, double r, double start, double sweep)
    {
        const Ocs ocs(getExtrusion()->getDirection());
        const int layer = currentLayer();
        const int steps = chordSteps(sweep);
        Point previous = ocs.map(cx + r * std::cos(start), cy + r * std::sin(start), cz);
        for (int i = 1; i <= steps; ++i) {
            const double a = start + sweep * i / steps;
            const Point next = ocs.map(cx + r * std::cos(a), cy + r * std::sin(a), cz);
            segment(previous, next, layer);
            previous = next;
        }
    }

    // A bulge is the tangent of a quarter of the arc's angle, positive counter-clockwise in the
    // polyline's own plane.
    void polySegment(const PolyVertex &from, const PolyVertex &to)
    {
        const Point end = m_polyOcs.map(to.p.x, to.p.y, to.z);
        if (from.bulge == 0.0) {
            segment(m_polyOcs.map(from.p.x, from.p.y, from.z), end, m_polyLayer);
            return;
        }
        const double theta = 4.0 * std::atan(from.bulge);
        const double dx = to.p.x - from.p.x;
        const double dy = to.p.y - from.p.y;
        const double chord = std::hypot(dx, dy);
        if (chord == 0.0 || !std::isfinite(chord))
            return;
        const double radius = chord / (2.0 * std::sin(theta / 2.0));
        const double mx = (from.p.x + to.p.x) / 2.0;
        const double my = (from.p.y + to.p.y) / 2.0;
        const double h = radius * std::cos(theta / 2.0);
        const Point centre{mx - h * dy / chord, my + h * dx / chord};
        const double start = std::atan2(from.p.y - centre.y, from.p.x - centre.x);
        const int steps = chordSteps(theta);
        Point previous = m_polyOcs.map(from.p.x, from.p.y, from.z);
        for (int i = 1; i <= steps; ++i) {
            const double a = start + theta * i / steps;
            const Point next =
                    i == steps ? end
                               : m_polyOcs.map(centre.x + std::fabs(radius) * std::cos(a),
                                               centre.y + std::fabs(radius) * std::sin(a), from.z);
            segment(previous, next, m_polyLayer);
            previous = next;
        }
    }

    void finishPolyline()
    {
        if (!m_inPolyline)
            return;
        m_inPolyline = false;
        for (size_t i = 0; i + 1 < m_vertices.size(); ++i)
            polySegment(m_vertices[i], m_vertices[i + 1]);
        if (m_closed && m_vertices.size() > 2)
            polySegment(m_vertices.back(), m_vertices.front());
        m_vertices.clear();
    }

    Content *m_current = &model;
    const qint64 m_maxCount;
    int m_countedEntity = 0;
    long long m_read = 0;
    std::map<std::string, int> m_layerIds;
    int m_lastLayer = 0;
    bool m_inPolyline = false;
    bool m_closed = false;
    int m_polyLayer = 0;
    Ocs m_polyOcs{worldUp};
    std::vector<PolyVertex> m_vertices;
    std::string m_mtextChunks;
};

struct FlatSegment
{
    Point a;
    Point b;
};

struct Flat
{
    std::vector<FlatSegment> segments;
    std::vector<Text> texts;
};

// Entities on layer "0" inside a block take the layer of their insert.
int effectiveLayer(const Collector &c, int own, int inherited)
{
    return inherited >= 0 && c.layerNames[size_t(own)] == "0" ? inherited : own;
}

// Expands the model with its inserts; budget counts down every line, text and placement.
void expand(const Collector &c, const std::vector<bool> &hidden, const Content &content,
            const Placement &placement, int inheritedLayer, int depth, long long &budget, Flat &out)
{
    budget -= 1 + (long long)(content.segments.size() + content.texts.size());
    if (budget < 0)
        throw Refused("drawing too large");
    for (const Segment &s : content.segments) {
        if (!hidden[size_t(effectiveLayer(c, s.layer, inheritedLayer))])
            out.segments.push_back({placement.map(s.a), placement.map(s.b)});
    }
    for (const Text &t : content.texts) {
        if (hidden[size_t(effectiveLayer(c, t.layer, inheritedLayer))])
            continue;
        Text placed = t;
        placed.at = placement.map(t.at);
        placed.angle = placement.mapAngle(t.angle);
        placed.height = t.height * placement.heightScale;
        out.texts.push_back(placed);
    }
    if (depth >= maxInsertDepth)
        return;
    for (const Insert &i : content.inserts) {
        const int layer = effectiveLayer(c, i.layer, inheritedLayer);
        const auto block = c.blocks.find(i.block);
        if (block == c.blocks.end() || hidden[size_t(layer)])
            continue;
        const double a = i.angle * pi / 180.0;
        const double ca = std::cos(a);
        const double sa = std::sin(a);
        const Placement outer = placement.then(i.ocs);
        for (int row = 0; row < i.rows; ++row) {
            for (int col = 0; col < i.cols; ++col) {
                // Block point p: at + R(a) * (scale * (p - base) + grid offset).
                const double gx = col * i.colSpacing;
                const double gy = row * i.rowSpacing;
                Placement inner;
                inner.m[0] = ca * i.sx;
                inner.m[1] = -sa * i.sy;
                inner.m[3] = sa * i.sx;
                inner.m[4] = ca * i.sy;
                const double bx = -i.sx * block->second.base.x + gx;
                const double by = -i.sy * block->second.base.y + gy;
                inner.m[2] = i.at.x + ca * bx - sa * by;
                inner.m[5] = i.at.y + sa * bx + ca * by;
                inner.heightScale = std::fabs(i.sy);
                expand(c, hidden, block->second, outer.then(inner), layer, depth + 1, budget, out);
            }
        }
    }
}

// Only finite points within a drawing's reach are drawn.
bool usable(const Point &p)
{
    return std::fabs(p.x) <= maxCoordinate && std::fabs(p.y) <= maxCoordinate;
}

template<typename T>
void appendRaw(QByteArray &out, const T &value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

} // namespace

// A DXF text file opens with its first section, after optional comments (group 999).
bool looksLikeDxf(const std::string &path)
{
    std::ifstream in(path);
    std::string code;
    std::string value;
    for (int pair = 0; pair < 64 && std::getline(in, code) && std::getline(in, value); ++pair) {
        auto trim = [](std::string &s) {
            const auto begin = s.find_first_not_of(" \t\r");
            const auto end = s.find_last_not_of(" \t\r");
            s = begin == std::string::npos ? std::string() : s.substr(begin, end - begin + 1);
        };
        trim(code);
        trim(value);
        if (code == "999")
            continue;
        return code == "0" && value == "SECTION";
    }
    return false;
}

// dxflib's constructor leaves its library version unset, and whether it takes an MTEXT angle as
// written or converts it depends on that field: on zeroed memory every read takes it as written.
class ZeroedDxf
{
public:
    ZeroedDxf() : m_dxf(new (m_storage) DL_Dxf) { }
    ~ZeroedDxf() { m_dxf->~DL_Dxf(); }
    ZeroedDxf(const ZeroedDxf &) = delete;
    ZeroedDxf &operator=(const ZeroedDxf &) = delete;

    DL_Dxf &dxf() { return *m_dxf; }

private:
    alignas(DL_Dxf) unsigned char m_storage[sizeof(DL_Dxf)] = {};
    DL_Dxf *m_dxf;
};

namespace {

bool readInto(const std::string &path, DrawingBlocks &blocks)
{
    std::ifstream probe(path, std::ios::binary | std::ios::ate);
    auto collector = std::make_unique<Collector>(qint64(probe.tellg()));
    probe.close();
    const auto reader = std::make_unique<ZeroedDxf>();
    if (!reader->dxf().in(path, collector.get()))
        return false;
    collector->finish();
    // A drawing cut short parses as far as it goes; only its end says it is whole.
    if (!collector->sawEndOfFile)
        throw Refused("drawing ends before its end of file");

    std::vector<bool> hidden(collector->layerNames.size() + 1);
    for (size_t i = 0; i < collector->layerNames.size(); ++i)
        hidden[i] = collector->hiddenLayers.count(collector->layerNames[i]) != 0;
    Flat flat;
    long long budget = maxExpanded;
    expand(*collector, hidden, collector->model, Placement(), -1, 0, budget, flat);
    long long skipped = collector->skippedCurves;

    // The drawing is moved next to the origin: map coordinates do not fit a float otherwise.
    double ox = std::numeric_limits<double>::infinity();
    double oy = std::numeric_limits<double>::infinity();
    auto include = [&](const Point &p) {
        ox = std::min(ox, p.x);
        oy = std::min(oy, p.y);
    };
    for (const FlatSegment &s : flat.segments) {
        if (usable(s.a) && usable(s.b)) {
            include(s.a);
            include(s.b);
        }
    }
    for (const Text &t : flat.texts) {
        if (usable(t.at))
            include(t.at);
    }
    // Whole metres: the plan keeps the offset in floats, which hold whole numbers exactly up to
    // 2^24, past any projected northing.
    ox = std::isfinite(ox) ? std::floor(ox) : 0.0;
    oy = std::isfinite(oy) ? std::floor(oy) : 0.0;

    blocks = DrawingBlocks();
    blocks.vertices.reserve(int(std::min<size_t>(flat.segments.size() * 24, INT_MAX / 2)));
    blocks.indices.reserve(int(std::min<size_t>(flat.segments.size() * 8, INT_MAX / 2)));
    quint32 next = 0;
    for (const FlatSegment &s : flat.segments) {
        if (!usable(s.a) || !usable(s.b)) {
            ++skipped;
            continue;
        }
        for (const Point &p : {s.a, s.b}) {
            const float v[3] = {float(-(p.x - ox)), 0.0f, float(p.y - oy)};
            blocks.vertices.append(reinterpret_cast<const char *>(v), sizeof v);
            appendRaw(blocks.indices, next++);
        }
    }

    QDataStream texts(&blocks.texts, QIODevice::WriteOnly);
    for (const Text &t : flat.texts) {
        if (t.text.isEmpty())
            continue;
        if (!usable(t.at) || !std::isfinite(t.angle) || !(t.height > 0.0)
            || t.height > maxCoordinate) {
            ++skipped;
            continue;
        }
        texts << t.text << double(-(t.at.x - ox)) << double(t.at.y - oy) << double(t.angle) << false
              << false << qint32(t.horizontal) << qint32(t.vertical) << double(0.0)
              << double(t.height / meshCapHeight);
    }

    QDataStream offset(&blocks.offset, QIODevice::WriteOnly);
    offset << double(-ox) << double(0.0) << double(oy);
    if (skipped > 0)
        std::fprintf(stderr,
                     "Tracewell: %s: left out %lld entities with angles or coordinates "
                     "out of range\n",
                     path.c_str(), skipped);
    return true;
}

} // namespace

bool readDrawing(const std::string &path, DrawingBlocks &blocks, QString &error)
{
    if (!looksLikeDxf(path)) {
        error = QStringLiteral("not a DXF drawing");
        return false;
    }
    // The parsing library throws on some malformed groups; nothing of a refused drawing stays.
    try {
        if (readInto(path, blocks))
            return true;
        error = QStringLiteral("cannot open drawing");
    } catch (const Refused &refused) {
        error = QString::fromStdString(refused.what());
    } catch (const std::bad_alloc &) {
        error = QStringLiteral("drawing too large");
    } catch (const std::exception &) {
        error = QStringLiteral("malformed drawing");
    }
    blocks = DrawingBlocks();
    return false;
}

} // namespace Tracewell
