#include "libscene3d/plans/planimage.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <limits>

namespace Tavrin::View3d {

namespace {

// The picture file as the decoder sees it, noting whether it asked for bytes past the end: the
// JPEG decoder fills a cut picture's missing rows with grey and reports success, but a whole
// picture ends before its file does. Unbuffered, so that no read-ahead asks in its place.
class EndWatchingFile : public QIODevice
{
public:
    explicit EndWatchingFile(const QString &path) : m_file(path) { }

    bool open(OpenMode mode) override
    {
        return m_file.open(QIODevice::ReadOnly) && QIODevice::open(mode | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_file.seek(pos); }
    bool readPastEnd() const { return m_readPastEnd; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 read = m_file.read(data, maxSize);
        if (maxSize > 0 && read == 0)
            m_readPastEnd = true;
        return read;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QFile m_file;
    bool m_readPastEnd = false;
};

// A BMP names its file's size in its header; the decoder leaves the rows of a shorter file blank.
bool bmpCut(QIODevice &file)
{
    if (!file.seek(0))
        return false;
    const QByteArray header = file.read(6);
    if (header.size() < 6 || !header.startsWith("BM"))
        return false;
    const qint64 named = qFromLittleEndian<quint32>(header.constData() + 2);
    return named > file.size();
}

// A GIF is whole when its blocks lead to the trailer within the file. Qt's GIF decoder looks for
// a next frame past the last, so its reading past the end tells nothing.
bool gifWhole(QIODevice &file)
{
    if (!file.seek(0))
        return false;
    const QByteArray data = file.readAll();
    const auto byte = [&data](qint64 at) {
        return quint8(data.at(int(at)));
    };
    const qint64 size = data.size();
    // Header and logical screen descriptor.
    qint64 at = 13;
    if (size < at || !(data.startsWith("GIF87a") || data.startsWith("GIF89a")))
        return false;
    const auto colourTable = [&byte](qint64 packed) {
        return (byte(packed) & 0x80) ? 3 * (qint64(2) << (byte(packed) & 0x07)) : 0;
    };
    at += colourTable(10);
    // Data sub-blocks up to their empty terminator; false when the file ends first.
    const auto skipSubBlocks = [&]() {
        while (at < size) {
            const qint64 length = byte(at);
            at += 1 + length;
            if (length == 0)
                return at <= size;
        }
        return false;
    };
    while (at < size) {
        switch (byte(at)) {
        case 0x3b:
            return true;
        case 0x21:
            at += 2;
            if (!skipSubBlocks())
                return false;
            break;
        case 0x2c:
            if (at + 10 > size)
                return false;
            at += 10 + colourTable(at + 9);
            // The LZW code size, then the picture's data.
            at += 1;
            if (!skipSubBlocks())
                return false;
            break;
        default:
            return false;
        }
    }
    return false;
}

} // namespace

bool PlanImage::validateImageSize(const QSize &size, SizeInfo &info)
{
    info = SizeInfo();
    const qint64 w = size.width();
    const qint64 h = size.height();
    const qint64 bytes = w * h * 4;
    info.currentWidth = size.width();
    info.currentHeight = size.height();
    info.currentSize = int(qMin<qint64>(bytes, std::numeric_limits<int>::max()));
    return bytes <= info.maxSize && w <= info.maxWidth && h <= info.maxHeight;
}

PlanImage::Result PlanImage::decode(const QString &path)
{
    Result result;
    EndWatchingFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    const QSize announced = reader.size();
    if (announced.isValid() && !validateImageSize(announced, result.sizeInfo)) {
        result.status = TooLarge;
        return result;
    }
    QImage image = reader.read();
    const bool gif = file.seek(0) && file.read(4) == "GIF8";
    if (image.isNull() || (gif ? !gifWhole(file) : file.readPastEnd()) || bmpCut(file))
        return result;
    if (!validateImageSize(image.size(), result.sizeInfo)) {
        result.status = TooLarge;
        return result;
    }
    result.status = Decoded;
    result.image = image;
    return result;
}

} // namespace Tavrin::View3d
