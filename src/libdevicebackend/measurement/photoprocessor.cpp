#include "libdevicebackend/measurement/photoprocessor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QVector>
#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Velk::Measurement {

namespace {

constexpr double PhotoPi = 3.141592653589793;

// The rectangle's scanned part (its last column and row excluded) inside the picture.
QRect scanArea(const QImage *image, const QRect &rect)
{
    const int left = qMax(rect.left(), 0);
    const int top = qMax(rect.top(), 0);
    const int right = qMin(rect.right(), image->width());
    const int bottom = qMin(rect.bottom(), image->height());
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool loadPicture(const QString &fileName, QImage &image)
{
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    if (!reader.read(&image) || image.isNull())
        return false;
    // Decoded JPEGs come as RGB32, whose pixels already read 0xFFRRGGBB: relabelling them
    // spares a copy of the whole frame.
    if (image.format() == QImage::Format_RGB32)
        image.reinterpretAsFormat(QImage::Format_ARGB32);
    else if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    return !image.isNull();
}

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// An uncompressed 32-bit BMP written straight from the picture's memory, rows top to bottom
// (a negative height), so the whole frame goes out in one write: the debug pictures are written
// on every call, and the generic encoder converts each pixel to 24 bits on the way. The old file
// is overwritten in place and then cut to the new size: emptying it first would make the file
// system start writing the pages out at each close, and the next call would wait for that
// (about 10 ms a picture). False when the file is not whole; the callers ignore that, as for any
// debug picture.
bool saveDebugPicture(const QImage &image, const QString &fileName)
{
    const quint32 width = quint32(image.width());
    const quint32 height = quint32(image.height());
    const quint32 rowBytes = width * 4;
    const quint64 pixelBytes = quint64(rowBytes) * height;
    constexpr quint32 HeaderBytes = 14 + 40;
    if (pixelBytes + HeaderBytes > 0x7FFFFFFFu)
        return false;
    uchar header[HeaderBytes];
    uchar *out = header;
    auto put16 = [&out](quint16 v) {
        qToLittleEndian(v, out);
        out += 2;
    };
    auto put32 = [&out](quint32 v) {
        qToLittleEndian(v, out);
        out += 4;
    };
    put16(0x4D42); // "BM"
    put32(quint32(pixelBytes + HeaderBytes));
    put32(0);
    put32(HeaderBytes);
    put32(40);
    put32(width);
    put32(quint32(-qint32(height)));
    put16(1);
    put16(32);
    put32(0); // uncompressed
    put32(quint32(pixelBytes));
    put32(2835); // 72 dpi
    put32(2835);
    put32(0);
    put32(0);
    const int fd =
            ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, reinterpret_cast<const char *>(header), HeaderBytes);
    // ARGB32 rows are whole 32-bit words, so the rows lie back to back; the words are stored
    // in the machine's order, which BMP wants little-endian.
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && image.bytesPerLine() == qsizetype(rowBytes)) {
        written = written
                  && writeAll(fd, reinterpret_cast<const char *>(image.constBits()), pixelBytes);
    } else {
        QByteArray row(int(rowBytes), Qt::Uninitialized);
        for (quint32 y = 0; y < height && written; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(int(y)));
            for (quint32 x = 0; x < width; ++x)
                qToLittleEndian(quint32(line[x]), reinterpret_cast<uchar *>(row.data()) + 4 * x);
            written = writeAll(fd, row.constData(), rowBytes);
        }
    }
    written = written && ::ftruncate(fd, off_t(pixelBytes + HeaderBytes)) == 0;
    return ::close(fd) == 0 && written;
}

inline bool found(const QPoint &p)
{
    return p.x() != -1 && p.y() != -1;
}

QString &createdFolder()
{
    static QString folder;
    return folder;
}

// The integer average position of the bright laser pixels (red >= 250, green >= 240) in the
// rows and columns given inclusively; (0, 0) when there is none.
QPoint averageOfBrightPixels(const QImage &image, int top, int bottom, int left, int right)
{
    qint64 sx = 0;
    qint64 sy = 0;
    qint64 n = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) >= 250 && qGreen(c) >= 240) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    return n ? QPoint(int(sx / n), int(sy / n)) : QPoint(0, 0);
}

void removeCreatedFolder()
{
    if (!createdFolder().isEmpty())
        QDir(createdFolder()).removeRecursively();
}

// The literal fill queues a neighbour of a taken pixel when it touches another white pixel at
// that moment. Pixels only turn from white to green, and a neighbour's other white pixels are
// still white when its first neighbour is taken; so a pixel is reached exactly when it lies in
// the margins, is white and has at least two white neighbours at the start of the fill, and the
// object is the seed with the 8-connected set of such pixels around it. That set does not depend
// on the order of the visits: here it is found a row piece at a time on bit masks of 64 pixels,
// which an over-exposed rectangle (160,000 white pixels) needs. The picture is painted green at
// the end of each fill, so the neighbours are counted as they were at its start.
class ObjectFill
{
public:
    explicit ObjectFill(QImage *image)
        : m_bits(reinterpret_cast<QRgb *>(image->bits())),
          m_stride(image->bytesPerLine() / qsizetype(sizeof(QRgb))),
          m_width(image->width()),
          m_height(image->height()),
          m_words((m_width + 63) / 64),
          m_white(size_t(m_height) * size_t(m_words)),
          m_known(size_t(m_height) * size_t(m_words)),
          m_taken(size_t(m_height) * size_t(m_words))
    { }

    // The object of a seed inside the picture.
    CPhotoProcessor::ObjectInfo fill(int x, int y)
    {
        CPhotoProcessor::ObjectInfo info{1, QPoint(x, y)};
        QRgb *const seed = m_bits + y * m_stride + x;
        if (*seed != CPhotoProcessor::White)
            return info;
        // The seed counts twice: once at the start, once when it is taken.
        take(y, x, x);
        qint64 count = 2;
        qint64 sumX = 2 * qint64(x);
        qint64 sumY = 2 * qint64(y);
        m_runs.clear();
        m_pending.clear();
        listPieces(y - 1, x - 1, x + 1);
        listPieces(y, x - 1, x + 1);
        listPieces(y + 1, x - 1, x + 1);
        while (!m_pending.empty()) {
            const QPoint p = m_pending.back();
            m_pending.pop_back();
            if (!isReached(p.y(), p.x()))
                continue;
            const int from = extendLeft(p.y(), p.x());
            const int to = extendRight(p.y(), p.x());
            take(p.y(), from, to);
            const qint64 length = to - from + 1;
            count += length;
            sumX += (qint64(from) + to) * length / 2;
            sumY += qint64(p.y()) * length;
            m_runs.push_back({p.y(), from, to});
            listPieces(p.y() - 1, from - 1, to + 1);
            listPieces(p.y() + 1, from - 1, to + 1);
        }
        paint(y, x, x);
        for (const Run &run : m_runs)
            paint(run.y, run.left, run.right);
        info.count = int(count);
        info.centre = QPoint(int(sumX / count), int(sumY / count));
        return info;
    }

    bool isWhite(int x, int y) const { return m_bits[y * m_stride + x] == CPhotoProcessor::White; }

private:
    struct Run
    {
        int y;
        int left;
        int right;
    };

    // The white pixels of 64 columns of a row, as they were at the start of the fill.
    quint64 white(int y, int k)
    {
        if (k < 0 || k >= m_words)
            return 0;
        const size_t i = size_t(y) * size_t(m_words) + size_t(k);
        if (!m_known[i]) {
            const QRgb *line = m_bits + y * m_stride;
            const int end = qMin(64 * k + 64, m_width);
            quint64 mask = 0;
            for (int x = 64 * k; x < end; ++x)
                mask |= quint64(line[x] == CPhotoProcessor::White) << (x & 63);
            m_white[i] = mask;
            m_known[i] = 1;
        }
        return m_white[i];
    }

    // The reached pixels of 64 columns of a row that this fill has not taken yet.
    quint64 reached(int y, int k)
    {
        if (y < 2 || y > m_height - 2 || k < 0 || k >= m_words)
            return 0;
        quint64 neighbours[8];
        int n = 0;
        for (int row = y - 1; row <= y + 1; ++row) {
            const quint64 centre = white(row, k);
            // Bit x of the shifted masks holds the pixel left and right of x.
            neighbours[n++] = (centre << 1) | (white(row, k - 1) >> 63);
            neighbours[n++] = (centre >> 1) | (white(row, k + 1) << 63);
            if (row != y)
                neighbours[n++] = centre;
        }
        quint64 one = 0;
        quint64 two = 0;
        for (const quint64 m : neighbours) {
            two |= one & m;
            one |= m;
        }
        return white(y, k) & two & marginMask(k)
               & ~m_taken[size_t(y) * size_t(m_words) + size_t(k)];
    }

    bool isReached(int y, int x) { return (reached(y, x >> 6) >> (x & 63)) & 1u; }

    // Columns 2 to width - 2: the neighbour test's margins.
    quint64 marginMask(int k) const
    {
        quint64 mask = ~quint64(0);
        const int first = 64 * k;
        if (first < 2)
            mask &= ~quint64(0) << (2 - first);
        const int last = m_width - 2 - first; // the last bit inside, counted in this word
        if (last < 63)
            mask &= last < 0 ? 0 : ~quint64(0) >> (63 - last);
        return mask;
    }

    // The ends of the row piece of reached pixels through x, which is reached.
    int extendRight(int y, int x)
    {
        for (;;) {
            const int b = x & 63;
            const int n = qCountTrailingZeroBits(~(reached(y, x >> 6) >> b));
            x += n - 1;
            if (b + n < 64 || !(reached(y, (x + 1) >> 6) & 1u))
                return x;
            ++x;
        }
    }

    int extendLeft(int y, int x)
    {
        for (;;) {
            const int b = x & 63;
            const int n = qCountLeadingZeroBits(~(reached(y, x >> 6) << (63 - b)));
            x -= n - 1;
            if (n <= b || !(reached(y, (x >> 6) - 1) >> 63))
                return x;
            --x;
        }
    }

    // Lists one pixel of each row piece of reached pixels in the columns, for the whole piece
    // to be taken later.
    void listPieces(int y, int from, int to)
    {
        from = qMax(from, 0);
        to = qMin(to, m_width - 1);
        quint64 previous = 0;
        for (int k = from >> 6; k <= to >> 6; ++k) {
            quint64 mask = reached(y, k) & columns(k, from, to);
            quint64 starts = mask & ~((mask << 1) | (previous >> 63));
            previous = mask;
            while (starts) {
                const int b = qCountTrailingZeroBits(starts);
                m_pending.emplace_back(64 * k + b, y);
                starts &= starts - 1;
            }
        }
    }

    // The bits of columns from to to inside word k.
    static quint64 columns(int k, int from, int to)
    {
        const int first = qMax(from - 64 * k, 0);
        const int last = qMin(to - 64 * k, 63);
        return (~quint64(0) << first) & (~quint64(0) >> (63 - last));
    }

    void take(int y, int from, int to)
    {
        for (int k = from >> 6; k <= to >> 6; ++k)
            m_taken[size_t(y) * size_t(m_words) + size_t(k)] |= columns(k, from, to);
    }

    void paint(int y, int from, int to)
    {
        QRgb *line = m_bits + y * m_stride;
        std::fill(line + from, line + to + 1, CPhotoProcessor::Green);
        for (int k = from >> 6; k <= to >> 6; ++k)
            m_white[size_t(y) * size_t(m_words) + size_t(k)] &= ~columns(k, from, to);
    }

    QRgb *m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
    int m_words;
    std::vector<quint64> m_white;
    std::vector<quint8> m_known;
    std::vector<quint64> m_taken;
    std::vector<Run> m_runs;
    std::vector<QPoint> m_pending;
};

} // namespace

CPhotoProcessor *CPhotoProcessor::m_pcInstance = nullptr;

void CPhotoProcessor::getInitialize()
{
    if (!m_pcInstance)
        m_pcInstance = new CPhotoProcessor;
}

CPhotoProcessor *CPhotoProcessor::getInstance()
{
    return m_pcInstance;
}

QString CPhotoProcessor::pictureFolder()
{
    static const QString folder = []() {
        const QString path = QDir::tempPath()
                             + QStringLiteral("/corvane-laser-%1-%2")
                                       .arg(::getuid())
                                       .arg(QCoreApplication::applicationPid());
        const QByteArray native = QFile::encodeName(path);
        if (::mkdir(native.constData(), 0700) != 0) {
            // A folder left by an earlier process of the same id: use it only when it is ours,
            // a real folder and closed to others.
            struct stat st
            { };
            if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode)
                || st.st_uid != ::getuid() || ::chmod(native.constData(), 0700) != 0)
                return QString();
        }
        createdFolder() = path;
        qAddPostRoutine(removeCreatedFolder);
        return path;
    }();
    return folder;
}

QString CPhotoProcessor::debugName(const QString &fileName, const char *suffix)
{
    const QFileInfo info(fileName);
    return info.absolutePath() + QLatin1Char('/') + info.baseName() + QLatin1String(suffix);
}

int CPhotoProcessor::getLaserPoints(const QString &fileName, int threshold, const QRect &rect1,
                                    const QRect &rect2, QPoint &point1, QPoint &point2) const
{
    point1 = QPoint(-1, -1);
    point2 = QPoint(-1, -1);
    QImage image;
    if (!loadPicture(fileName, image))
        return -1;

    doImageBlackWhite(&image, rect1, threshold);
    saveDebugPicture(image, debugName(fileName, "_R1-bw.bmp"));
    point1 = detectBigestObject(&image, rect1);

    doImageBlackWhite(&image, rect2, threshold);
    saveDebugPicture(image, debugName(fileName, "_R2-bw.bmp"));
    point2 = detectBigestObject(&image, rect2);

    const bool first = found(point1);
    const bool second = found(point2);
    if (first && second)
        return 1;
    if (first)
        return -3;
    if (second)
        return -2;
    return -4;
}

QPair<QPoint, QPoint> CPhotoProcessor::getLaserPoints(const QString &fileName, int threshold,
                                                      const QRect &rect1, const QRect &rect2) const
{
    const QPair<QPoint, QPoint> none(QPoint(-1, -1), QPoint(-1, -1));
    QImage image;
    if (!loadPicture(fileName, image))
        return none;
    doImageBlackWhite(&image, rect1, threshold);
    saveDebugPicture(image, debugName(fileName, "_R1-bw.bmp"));
    const QPoint first = detectBigestObject(&image, rect1);
    if (!found(first))
        return none;
    doImageBlackWhite(&image, rect2, threshold);
    saveDebugPicture(image, debugName(fileName, "_R2-bw.bmp"));
    const QPoint second = detectBigestObject(&image, rect2);
    if (!found(second))
        return none;
    return {first, second};
}

void CPhotoProcessor::doImageBlackWhite(QImage *image, const QRect &rect, int threshold) const
{
    if (!image || image->isNull())
        return;
    if (image->format() != QImage::Format_ARGB32)
        *image = image->convertToFormat(QImage::Format_ARGB32);
    const QRect area = scanArea(image, rect);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = line[x];
            const int sum = qRed(c) + qGreen(c) + qBlue(c);
            line[x] = sum > threshold ? White : Black;
        }
    }
}

QPoint CPhotoProcessor::detectBigestObject(QImage *image, const QRect &rect) const
{
    if (!image || image->isNull())
        return QPoint(-1, -1);
    if (image->format() != QImage::Format_ARGB32)
        *image = image->convertToFormat(QImage::Format_ARGB32);
    const QRect area = scanArea(image, rect);
    CPhotoProcessor::ObjectInfo best;
    bool any = false;
    // Shared by the fills of this scan, which change the picture only through it.
    ObjectFill objects(image);
    // Column by column, as the spot that is met first wins a tie.
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (!objects.isWhite(x, y))
                continue;
            const CPhotoProcessor::ObjectInfo object = objects.fill(x, y);
            if (!any || object.count > best.count) {
                best = object;
                any = true;
            }
        }
    }
    const double area80 =
            0.8 * double(rect.right() - rect.left() + 1) * double(rect.bottom() - rect.top() + 1);
    if (!any || double(best.count) > area80 || best.count < 10)
        return QPoint(-1, -1);
    return best.centre;
}

CPhotoProcessor::ObjectInfo CPhotoProcessor::finObject(QImage *image, int x, int y) const
{
    if (image && !image->isNull() && image->format() != QImage::Format_ARGB32)
        *image = image->convertToFormat(QImage::Format_ARGB32);
    if (!image || image->isNull() || !image->rect().contains(x, y))
        return {1, QPoint(x, y)};
    return ObjectFill(image).fill(x, y);
}

QList<QPoint> CPhotoProcessor::getNeighbours(const QImage *image, int x, int y, QRgb colour) const
{
    static constexpr int Dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int Dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    QList<QPoint> result;
    for (int i = 0; i < 8; ++i) {
        if (isNeighbourColor(image, x + Dx[i], y + Dy[i], colour))
            result.append(QPoint(x + Dx[i], y + Dy[i]));
    }
    return result;
}

bool CPhotoProcessor::isNeighbourColor(const QImage *image, int x, int y, QRgb colour) const
{
    if (!image || x < 2 || y < 2 || x >= image->width() - 1 || y >= image->height() - 1)
        return false;
    const auto *above = reinterpret_cast<const QRgb *>(image->constScanLine(y - 1));
    const auto *line = reinterpret_cast<const QRgb *>(image->constScanLine(y));
    const auto *below = reinterpret_cast<const QRgb *>(image->constScanLine(y + 1));
    return above[x] == colour || above[x + 1] == colour || line[x + 1] == colour
           || below[x + 1] == colour || below[x] == colour || below[x - 1] == colour
           || line[x - 1] == colour || above[x - 1] == colour;
}

double CPhotoProcessor::getDistance(const QPoint &p1, const QPoint &p2, double a, double b,
                                    double c) const
{
    if (p1.x() < 0 || p1.y() < 0 || p2.x() < 0 || p2.y() < 0)
        return -1.0;
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    const double d = std::sqrt(dx * dx + dy * dy);
    if (!(d > 0.0))
        return -1.0;
    return a * (b / d) + c;
}

double CPhotoProcessor::getMMxPixel(const QPoint &p1, const QPoint &p2, double lengthMm,
                                    double &pixelDistance) const
{
    if (p1.x() < 0 || p1.y() < 0 || p2.x() < 0 || p2.y() < 0)
        return -1.0;
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    pixelDistance = std::sqrt(dx * dx + dy * dy);
    if (!(pixelDistance > 0.0))
        return -1.0;
    return lengthMm / pixelDistance;
}

QPointF CPhotoProcessor::getCartesian(double r, double angleDegrees) const
{
    const double theta = angleDegrees * PhotoPi / 180.0;
    return QPointF(r * std::sin(theta), r * std::cos(theta));
}

void CPhotoProcessor::circleCenter(double x1, double y1, double x2, double y2, double x3, double y3,
                                   double &cx, double &cy) const
{
    const double d = 2.0 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
    const double s1 = x1 * x1 + y1 * y1;
    const double s2 = x2 * x2 + y2 * y2;
    const double s3 = x3 * x3 + y3 * y3;
    cx = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / d;
    cy = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / d;
}

void CPhotoProcessor::circleCenter(float x1, float y1, float x2, float y2, float x3, float y3,
                                   float &cx, float &cy) const
{
    const float d = 2.0f * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
    const float s1 = x1 * x1 + y1 * y1;
    const float s2 = x2 * x2 + y2 * y2;
    const float s3 = x3 * x3 + y3 * y3;
    cx = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / d;
    cy = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / d;
}

double CPhotoProcessor::length(const QPointF &p1, const QPointF &p2) const
{
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    return std::sqrt(dx * dx + dy * dy);
}

CPhotoProcessor::Circle CPhotoProcessor::getCircle(const QPointF &p1, const QPointF &p2,
                                                   const QPointF &p3) const
{
    Circle circle;
    circleCenter(p1.x(), p1.y(), p2.x(), p2.y(), p3.x(), p3.y(), circle.x, circle.y);
    circle.radius = length(QPointF(circle.x, circle.y), p2);
    return circle;
}

double CPhotoProcessor::getW(const QPointF &p1, const QPointF &p2, const QPointF &p3) const
{
    return getW(p1.x(), p1.y(), p2.x(), p2.y(), p3.x(), p3.y());
}

double CPhotoProcessor::getW(double x1, double y1, double x2, double y2, double x3, double y3) const
{
    return (x1 * y2 - x2 * y1) + (x2 * y3 - x3 * y2) + (x3 * y1 - x1 * y3);
}

double CPhotoProcessor::calcM(const QPointF &p, const QPointF &q) const
{
    return (p.y() - q.y()) / (p.x() - q.x());
}

double CPhotoProcessor::calcT(const QPointF &p, double m) const
{
    return p.y() - m * p.x();
}

int CPhotoProcessor::scanCircleHeightInPx(const QImage &image, const QRect &rect) const
{
    if (image.isNull())
        return -1;
    const QRect area =
            scanArea(&image, QRect(rect.topLeft(), QPoint(rect.right(), rect.bottom() + 1)));
    auto rowIsDark = [&](int y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100)
                return true;
        }
        return false;
    };
    int top = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (rowIsDark(y)) {
            top = y;
            break;
        }
    }
    if (top < 0)
        return 0;
    int bottom = top;
    for (int y = area.bottom(); y >= top; --y) {
        if (rowIsDark(y)) {
            bottom = y;
            break;
        }
    }
    return bottom - top;
}

QPoint CPhotoProcessor::scanUpperLaserPoint(const QImage &image, const QRect &rect) const
{
    if (image.isNull())
        return QPoint(0, 0);
    return averageOfBrightPixels(image, qMax(rect.top(), 0),
                                 qMin(rect.bottom(), image.height() - 1), qMax(rect.left(), 0),
                                 qMin(rect.right(), image.width()) - 1);
}

QPoint CPhotoProcessor::scanLowerLaserPoint(const QImage &image, const QRect &rect) const
{
    if (image.isNull())
        return QPoint(0, 0);
    // Bottom to top; the average does not depend on the order.
    return averageOfBrightPixels(image, qMax(rect.top(), 0),
                                 qMin(rect.bottom(), image.height() - 1), qMax(rect.left(), 0),
                                 qMin(rect.right(), image.width() - 1));
}

} // namespace Velk::Measurement
