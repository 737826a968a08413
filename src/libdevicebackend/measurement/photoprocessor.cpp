#include "libdevicebackend/measurement/photoprocessor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QVector>
#include <QtEndian>

#include <cmath>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace Velk::Measurement {

namespace {

constexpr double PhotoPi = 3.141592653589793;

inline QRgb pixelAt(const QImage *image, int x, int y)
{
    return reinterpret_cast<const QRgb *>(image->constScanLine(y))[x];
}

inline void setPixelAt(QImage *image, int x, int y, QRgb colour)
{
    reinterpret_cast<QRgb *>(image->scanLine(y))[x] = colour;
}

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

// An uncompressed 32-bit BMP written straight from the picture's memory, rows top to bottom
// (a negative height), so the whole frame goes out in one write: the debug pictures are written
// on every call, and the generic encoder converts each pixel to 24 bits on the way. A failed
// write is ignored, as for any debug picture.
void saveDebugPicture(const QImage &image, const QString &fileName)
{
    const quint32 width = quint32(image.width());
    const quint32 height = quint32(image.height());
    const quint32 rowBytes = width * 4;
    const quint64 pixelBytes = quint64(rowBytes) * height;
    constexpr quint32 HeaderBytes = 14 + 40;
    if (pixelBytes + HeaderBytes > 0x7FFFFFFFu)
        return;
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
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return;
    if (file.write(reinterpret_cast<const char *>(header), HeaderBytes) != HeaderBytes)
        return;
    // ARGB32 rows are whole 32-bit words, so the rows lie back to back; the words are stored
    // in the machine's order, which BMP wants little-endian.
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && image.bytesPerLine() == qsizetype(rowBytes)) {
        file.write(reinterpret_cast<const char *>(image.constBits()), qint64(pixelBytes));
        return;
    }
    QByteArray row(int(rowBytes), Qt::Uninitialized);
    for (quint32 y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(int(y)));
        for (quint32 x = 0; x < width; ++x)
            qToLittleEndian(quint32(line[x]), reinterpret_cast<uchar *>(row.data()) + 4 * x);
        if (file.write(row) != row.size())
            return;
    }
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
    ObjectInfo best;
    bool any = false;
    // Shared by the fills of this scan: a listed pixel is green when its fill ends.
    QueuedPixels queued;
    // Column by column, as the spot that is met first wins a tie.
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (pixelAt(image, x, y) != White)
                continue;
            const ObjectInfo object = fill(image, x, y, queued);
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
    QueuedPixels queued;
    return fill(image, x, y, queued);
}

CPhotoProcessor::ObjectInfo CPhotoProcessor::fill(QImage *image, int x, int y,
                                                  QueuedPixels &queued) const
{
    ObjectInfo info;
    info.count = 1;
    info.centre = QPoint(x, y);
    if (!image || image->isNull() || !image->rect().contains(x, y))
        return info;
    const int width = image->width();
    const int height = image->height();
    if (queued.bits.empty()) {
        queued.width = width;
        queued.bits.assign((size_t(width) * size_t(height) + 63) / 64, 0);
    }
    const qsizetype stride = image->bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb *const bits = reinterpret_cast<QRgb *>(image->bits());
    auto at = [bits, stride](int px, int py) -> QRgb & {
        return bits[py * stride + px];
    };
    // isNeighbourColor for white on the raw rows, for a pixel inside its margins.
    auto touchesWhite = [&](int px, int py) {
        const QRgb *above = bits + (py - 1) * stride + px;
        const QRgb *line = above + stride;
        const QRgb *below = line + stride;
        return above[0] == White || above[1] == White || line[1] == White || below[1] == White
               || below[0] == White || below[-1] == White || line[-1] == White
               || above[-1] == White;
    };
    qint64 sumX = x;
    qint64 sumY = y;
    // Pixels only ever turn from white to green, and only when taken from the list. So a pixel
    // that is not white, or is already listed, would only be dropped when taken again: each
    // white pixel is listed once, which gives the same visits in the same order.
    std::vector<QPoint> list;
    list.reserve(1024);
    list.emplace_back(x, y);
    queued.mark(x, y);
    static constexpr int Dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int Dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    for (size_t head = 0; head < list.size(); ++head) {
        const QPoint p = list[head];
        QRgb &pixel = at(p.x(), p.y());
        if (pixel != White)
            continue;
        pixel = Green;
        for (int i = 0; i < 8; ++i) {
            const int nx = p.x() + Dx[i];
            const int ny = p.y() + Dy[i];
            // The cheap tests first: most neighbours are green or listed already.
            if (nx < 2 || ny < 2 || nx >= width - 1 || ny >= height - 1 || at(nx, ny) != White
                || queued.isMarked(nx, ny) || !touchesWhite(nx, ny))
                continue;
            queued.mark(nx, ny);
            list.emplace_back(nx, ny);
        }
        ++info.count;
        sumX += p.x();
        sumY += p.y();
    }
    info.centre = QPoint(int(sumX / info.count), int(sumY / info.count));
    return info;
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
