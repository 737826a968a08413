#include "drawing.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <QDataStream>
#include <QIODevice>
#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <vector>

namespace Tracewell {

namespace {

constexpr double pi = 3.14159265358979323846;
// Curves become chords of at most this many degrees.
constexpr double chordDegrees = 5.0;
// Blocks inserting themselves would never end.
constexpr int maxInsertDepth = 16;

struct Point
{
    double x = 0.0;
    double y = 0.0;
};

struct Segment
{
    Point a;
    Point b;
    std::string layer;
};

struct Text
{
    QString text;
    Point at;
    double angle = 0.0; // degrees
    double height = 0.0;
    int horizontal = 0;
    int vertical = 1;
    std::string layer;
};

struct Insert
{
    std::string block;
    std::string layer;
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

// Affine map of block coordinates into the drawing.
struct Placement
{
    double m[6] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0}; // x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5
    double angle = 0.0;
    double heightScale = 1.0;

    Point map(const Point &p) const
    {
        return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]};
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
        r.angle = angle + inner.angle;
        r.heightScale = heightScale * inner.heightScale;
        return r;
    }
};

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
    std::map<std::string, Content> blocks;
    Content model;
    std::set<std::string> hiddenLayers;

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
        segment({d.x1, d.y1}, {d.x2, d.y2});
    }

    void addArc(const DL_ArcData &d) override
    {
        finishPolyline();
        double sweep = d.angle2 - d.angle1;
        while (sweep <= 0.0)
            sweep += 360.0;
        arc({d.cx, d.cy}, d.radius, d.angle1 * pi / 180.0, sweep * pi / 180.0);
    }

    void addCircle(const DL_CircleData &d) override
    {
        finishPolyline();
        arc({d.cx, d.cy}, d.radius, 0.0, 2.0 * pi);
    }

    void addEllipse(const DL_EllipseData &d) override
    {
        finishPolyline();
        double sweep = d.angle2 - d.angle1;
        while (sweep <= 0.0)
            sweep += 2.0 * pi;
        const int steps = std::max(1, int(std::ceil(sweep * 180.0 / pi / chordDegrees)));
        auto at = [&](double t) {
            return Point{d.cx + std::cos(t) * d.mx - std::sin(t) * d.ratio * d.my,
                         d.cy + std::cos(t) * d.my + std::sin(t) * d.ratio * d.mx};
        };
        Point previous = at(d.angle1);
        for (int i = 1; i <= steps; ++i) {
            const Point next = at(d.angle1 + sweep * i / steps);
            segment(previous, next);
            previous = next;
        }
    }

    void addPolyline(const DL_PolylineData &d) override
    {
        finishPolyline();
        m_inPolyline = true;
        m_closed = (d.flags & 1) != 0;
        m_polyLayer = getAttributes().getLayer();
        m_vertices.clear();
    }

    void addVertex(const DL_VertexData &d) override
    {
        if (m_inPolyline)
            m_vertices.push_back({{d.x, d.y}, d.bulge});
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
        t.at = justified ? Point{d.apx, d.apy} : Point{d.ipx, d.ipy};
        t.angle = d.angle * 180.0 / pi; // dxflib hands it over in radians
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
        i.layer = getAttributes().getLayer();
        i.at = {d.ipx, d.ipy};
        i.sx = d.sx;
        i.sy = d.sy;
        i.angle = d.angle;
        i.cols = std::clamp(d.cols, 1, 1000);
        i.rows = std::clamp(d.rows, 1, 1000);
        i.colSpacing = d.colSp;
        i.rowSpacing = d.rowSp;
        m_current->inserts.push_back(i);
    }

    void finish() { finishPolyline(); }

private:
    struct PolyVertex
    {
        Point p;
        double bulge = 0.0;
    };

    void segment(const Point &a, const Point &b)
    {
        m_current->segments.push_back({a, b, getAttributes().getLayer()});
    }

    void text(const Text &t)
    {
        Text copy = t;
        copy.layer = getAttributes().getLayer();
        m_current->texts.push_back(copy);
    }

    void arc(const Point &c, double r, double start, double sweep)
    {
        const int steps = std::max(1, int(std::ceil(sweep * 180.0 / pi / chordDegrees)));
        Point previous{c.x + r * std::cos(start), c.y + r * std::sin(start)};
        for (int i = 1; i <= steps; ++i) {
            const double a = start + sweep * i / steps;
            const Point next{c.x + r * std::cos(a), c.y + r * std::sin(a)};
            segment(previous, next);
            previous = next;
        }
    }

    void polySegment(const PolyVertex &from, const Point &to)
    {
        if (from.bulge == 0.0) {
            m_current->segments.push_back({from.p, to, m_polyLayer});
            return;
        }
        // A bulge is the tangent of a quarter of the arc's angle, positive counter-clockwise.
        const double theta = 4.0 * std::atan(from.bulge);
        const double dx = to.x - from.p.x;
        const double dy = to.y - from.p.y;
        const double chord = std::hypot(dx, dy);
        if (chord == 0.0)
            return;
        const double radius = chord / (2.0 * std::sin(theta / 2.0));
        const double mx = (from.p.x + to.x) / 2.0;
        const double my = (from.p.y + to.y) / 2.0;
        const double h = radius * std::cos(theta / 2.0);
        const Point centre{mx - h * dy / chord, my + h * dx / chord};
        const double start = std::atan2(from.p.y - centre.y, from.p.x - centre.x);
        const int steps = std::max(1, int(std::ceil(std::fabs(theta) * 180.0 / pi / chordDegrees)));
        Point previous = from.p;
        for (int i = 1; i <= steps; ++i) {
            const double a = start + theta * i / steps;
            const Point next = i == steps ? to
                                          : Point{centre.x + std::fabs(radius) * std::cos(a),
                                                  centre.y + std::fabs(radius) * std::sin(a)};
            m_current->segments.push_back({previous, next, m_polyLayer});
            previous = next;
        }
    }

    void finishPolyline()
    {
        if (!m_inPolyline)
            return;
        m_inPolyline = false;
        for (size_t i = 0; i + 1 < m_vertices.size(); ++i)
            polySegment(m_vertices[i], m_vertices[i + 1].p);
        if (m_closed && m_vertices.size() > 2)
            polySegment(m_vertices.back(), m_vertices.front().p);
        m_vertices.clear();
    }

    Content *m_current = &model;
    bool m_inPolyline = false;
    bool m_closed = false;
    std::string m_polyLayer;
    std::vector<PolyVertex> m_vertices;
    std::string m_mtextChunks;
};

struct Flat
{
    std::vector<Segment> segments;
    std::vector<Text> texts;
};

// Entities on layer "0" inside a block take the layer of their insert.
std::string effectiveLayer(const std::string &own, const std::string &inherited)
{
    return own == "0" && !inherited.empty() ? inherited : own;
}

void expand(const Collector &c, const Content &content, const Placement &placement,
            const std::string &inheritedLayer, int depth, Flat &out)
{
    for (const Segment &s : content.segments) {
        const std::string layer = effectiveLayer(s.layer, inheritedLayer);
        if (c.hiddenLayers.count(layer) == 0)
            out.segments.push_back({placement.map(s.a), placement.map(s.b), layer});
    }
    for (const Text &t : content.texts) {
        const std::string layer = effectiveLayer(t.layer, inheritedLayer);
        if (c.hiddenLayers.count(layer) != 0)
            continue;
        Text placed = t;
        placed.at = placement.map(t.at);
        placed.angle = t.angle + placement.angle;
        placed.height = t.height * placement.heightScale;
        out.texts.push_back(placed);
    }
    if (depth >= maxInsertDepth)
        return;
    for (const Insert &i : content.inserts) {
        const std::string layer = effectiveLayer(i.layer, inheritedLayer);
        const auto block = c.blocks.find(i.block);
        if (block == c.blocks.end() || c.hiddenLayers.count(layer) != 0)
            continue;
        const double a = i.angle * pi / 180.0;
        const double ca = std::cos(a);
        const double sa = std::sin(a);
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
                inner.angle = i.angle;
                inner.heightScale = std::fabs(i.sy);
                expand(c, block->second, placement.then(inner), layer, depth + 1, out);
            }
        }
    }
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

bool readDrawing(const std::string &path, DrawingBlocks &blocks, QString &error)
{
    if (!looksLikeDxf(path)) {
        error = QStringLiteral("not a DXF drawing");
        return false;
    }
    auto collector = std::make_unique<Collector>();
    const auto reader = std::make_unique<ZeroedDxf>();
    if (!reader->dxf().in(path, collector.get())) {
        error = QStringLiteral("cannot open drawing");
        return false;
    }
    collector->finish();

    Flat flat;
    expand(*collector, collector->model, Placement(), std::string(), 0, flat);

    // The drawing is moved next to the origin: map coordinates do not fit a float otherwise.
    double ox = std::numeric_limits<double>::infinity();
    double oy = std::numeric_limits<double>::infinity();
    auto include = [&](const Point &p) {
        if (std::isfinite(p.x) && std::isfinite(p.y)) {
            ox = std::min(ox, p.x);
            oy = std::min(oy, p.y);
        }
    };
    for (const Segment &s : flat.segments) {
        include(s.a);
        include(s.b);
    }
    for (const Text &t : flat.texts)
        include(t.at);
    // Whole metres: the plan keeps the offset in floats, which hold whole numbers exactly up to
    // 2^24, past any projected northing.
    ox = std::isfinite(ox) ? std::floor(ox) : 0.0;
    oy = std::isfinite(oy) ? std::floor(oy) : 0.0;

    blocks = DrawingBlocks();
    quint32 next = 0;
    for (const Segment &s : flat.segments) {
        if (!std::isfinite(s.a.x) || !std::isfinite(s.a.y) || !std::isfinite(s.b.x)
            || !std::isfinite(s.b.y))
            continue;
        for (const Point &p : {s.a, s.b}) {
            const float v[3] = {float(-(p.x - ox)), 0.0f, float(p.y - oy)};
            blocks.vertices.append(reinterpret_cast<const char *>(v), sizeof v);
            appendRaw(blocks.indices, next++);
        }
    }

    QDataStream texts(&blocks.texts, QIODevice::WriteOnly);
    for (const Text &t : flat.texts) {
        if (t.text.isEmpty() || !std::isfinite(t.at.x) || !std::isfinite(t.at.y)
            || !std::isfinite(t.height) || t.height <= 0.0)
            continue;
        texts << t.text << double(-(t.at.x - ox)) << double(t.at.y - oy) << double(t.angle) << false
              << false << qint32(t.horizontal) << qint32(t.vertical) << double(0.0)
              << double(t.height / meshCapHeight);
    }

    QDataStream offset(&blocks.offset, QIODevice::WriteOnly);
    offset << double(-ox) << double(0.0) << double(oy);
    return true;
}

} // namespace Tracewell
