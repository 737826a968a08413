// Writes a placeholder image of the listed size for every resource image path of the user
// interface, and the resource list that compiles them in. The drawings themselves are not part
// of the program's sources; each placeholder is a flat colour derived from its path with a frame.
// The pan/tilt dial's parts are the exception: the overlay lays them over one another and turns
// them, so each is a simple drawing on a transparent ground that stays telling when combined.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

QColor colourOf(const QString &path)
{
    // Bar backgrounds stay dark so the screen reads as it will on the unit.
    if (path.startsWith(QLatin1String("/statusbar/statusbar_")))
        return QColor(QStringLiteral("#2b2b2b"));
    if (path.startsWith(QLatin1String("/general/menubar_")))
        return QColor(QStringLiteral("#202020"));
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    return QColor(64 + quint8(hash[0]) % 160, 64 + quint8(hash[1]) % 160,
                  64 + quint8(hash[2]) % 160);
}

QByteArray pinDrawing(const QString &fill)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                          "viewBox=\"0 0 64 64\"><path fill=\"%1\" fill-rule=\"evenodd\" "
                          "d=\"M32 52 L18 38 A17 17 0 1 1 46 38 Z M32 17.5 A11 11 0 1 0 32 39.5 "
                          "A11 11 0 1 0 32 17.5 Z\"/></svg>\n")
            .arg(fill)
            .toUtf8();
}

// Dark disc with a light ring; a pointer at the top (white for the vertical camera, yellow for
// the horizontal one); a red dot in the middle for the head's position.
QImage dialPart(const QString &resource, int width, int height)
{
    const QString prefix = QStringLiteral("/extra-areas/camPanTilt_");
    if (!resource.startsWith(prefix))
        return QImage();
    const QString part = resource.mid(prefix.size());
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The middle of the middle pixel, so that quarter turns map the drawing onto itself.
    const QPointF centre(width / 2.0, height / 2.0);
    const qreal radius = qMin(width, height) / 2.0 - 1;
    if (part == QLatin1String("background.png")) {
        painter.setBrush(QColor(0x30, 0x30, 0x30));
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 2));
        painter.drawEllipse(centre, radius, radius);
    } else if (part == QLatin1String("rotation_V.png") || part == QLatin1String("rotation_H.png")) {
        painter.setBrush(part == QLatin1String("rotation_V.png") ? QColor(Qt::white)
                                                                 : QColor(0xff, 0xd0, 0x00));
        const qreal top = centre.y() - radius + 2;
        const QPointF pointer[] = {{centre.x(), top},
                                   {centre.x() - radius * 0.15, top + radius * 0.28},
                                   {centre.x() + radius * 0.15, top + radius * 0.28}};
        painter.drawPolygon(pointer, 3);
    } else if (part == QLatin1String("pos.png")) {
        painter.setBrush(QColor(0xff, 0x20, 0x20));
        painter.drawEllipse(centre, radius * 0.13, radius * 0.13);
    }
    painter.end();
    return image;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(content) == content.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
    qputenv("QT_QPA_PLATFORM", "minimal");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        fprintf(stderr, "usage: imagegen LIST OUTPUT_FOLDER\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fprintf(stderr, "imagegen: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    QString qrc = QStringLiteral("<RCC>\n<qresource prefix=\"/\">\n");
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool widthOk = false;
        bool heightOk = false;
        const int width = fields.value(0).toInt(&widthOk);
        const int height = fields.value(1).toInt(&heightOk);
        const QString resource = fields.value(2);
        if (fields.size() != 3 || !widthOk || !heightOk || width <= 0 || height <= 0
            || !resource.startsWith(QLatin1Char('/')) || resource.contains(QLatin1String(".."))) {
            fprintf(stderr, "imagegen: bad line: %s\n", qPrintable(line));
            return 1;
        }
        const QString file = output.filePath(resource.mid(1));
        QDir().mkpath(QFileInfo(file).absolutePath());
        bool written = false;
        if (resource.endsWith(QLatin1String(".svg"))) {
            const QString fill =
                    resource.contains(QLatin1String("_marked"))  ? QStringLiteral("#0000d9")
                    : resource.contains(QLatin1String("_error")) ? QStringLiteral("#d92019")
                                                                 : QStringLiteral("#000000");
            written = writeFile(file, pinDrawing(fill));
        } else if (const QImage dial = dialPart(resource, width, height); !dial.isNull()) {
            written = dial.save(file, "PNG");
        } else {
            QImage image(width, height, QImage::Format_ARGB32);
            image.fill(colourOf(resource));
            QPainter painter(&image);
            painter.setPen(QPen(colourOf(resource).lighter(150), 2));
            painter.drawRect(QRectF(1, 1, width - 2, height - 2));
            painter.end();
            written = image.save(file, "PNG");
        }
        if (!written) {
            fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(file));
            return 1;
        }
        qrc += QStringLiteral("<file alias=\"%1\">%2</file>\n")
                       .arg(resource.mid(1).toHtmlEscaped(), file.toHtmlEscaped());
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    if (!writeFile(output.filePath(QStringLiteral("images.qrc")), qrc.toUtf8())) {
        fprintf(stderr, "imagegen: cannot write the resource list\n");
        return 1;
    }
    return 0;
}
