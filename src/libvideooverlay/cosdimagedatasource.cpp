#include "libvideooverlay/cosdimagedatasource.h"

#include "libmisc/capplicationdirectories.h"
#include "libmisc/wholefile.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/overlaylog.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

namespace Tavrin::VideoOverlay {

namespace {

// Far above any logo; a larger file is not copied.
constexpr qint64 maximumPictureBytes = 64 * 1024 * 1024;

// A picture file whose name and contents both say it is a picture Qt reads. The suffix keeps
// the copy from taking the name of a settings or profile file.
bool isPictureFile(const QFileInfo &file)
{
    const QByteArray suffix = file.suffix().toLower().toLatin1();
    if (suffix.isEmpty() || !QImageReader::supportedImageFormats().contains(suffix))
        return false;
    QImageReader reader(file.absoluteFilePath());
    return reader.canRead();
}

bool sameDirectory(const QString &a, const QString &b)
{
    const QString canonicalA = QDir(a).canonicalPath();
    return !canonicalA.isEmpty() && canonicalA == QDir(b).canonicalPath();
}

} // namespace

COsdImageDatasource::COsdImageDatasource(CVideoOverlayImage *element, ElementParam &param)
    : COsdElementDatasource(element, param)
{
    element->setScaleFactor(param.value(QStringLiteral("scale")).toDouble());
    element->setVisible(param.value(QStringLiteral("enabled")).toBool());
    const QString path = param.value(QStringLiteral("imagePath")).toString();
    const QFileInfo file(path);
    if (!file.exists()) {
        // The source first: the element takes its path as caption.
        element->setImageSrc(path);
        element->setCaption(file.fileName());
        overlayLog(Logging::CLogger::Warning, QStringLiteral("COsdElementDatasource ") + path
                                                      + QStringLiteral(" does not exists"));
        return;
    }
    const QFileInfo stored = storeFile(file);
    if (!stored.exists()) {
        overlayLog(Logging::CLogger::Warning, QStringLiteral("COsdElementDatasource ")
                                                      + stored.absoluteFilePath()
                                                      + QStringLiteral(" does not exists"));
        return;
    }
    {
        QMutexLocker locker(element->lock());
        element->getParamObjectRef().insert(QStringLiteral("imagePath"), stored.absoluteFilePath());
    }
    element->setImageSrc(stored.absoluteFilePath());
    element->setCaption(stored.fileName());
}

// A folder of its own: a copied picture replaces a file of its name, which must never be a
// settings or profile file.
QString COsdImageDatasource::imagesDirectory()
{
    return QDir::cleanPath(CApplicationDirectories::settingsDirectory()
                           + QStringLiteral("osd/images"));
}

QFileInfo COsdImageDatasource::storeFile(const QFileInfo &file)
{
    if (!isPictureFile(file)) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("COsdElementDatasource ")
                                                    + file.absoluteFilePath()
                                                    + QStringLiteral(" is not a picture file"));
        return QFileInfo();
    }
    const QString folder = imagesDirectory();
    if (sameDirectory(file.absolutePath(), folder)
        || sameDirectory(file.absolutePath(), CApplicationDirectories::settingsDirectory()))
        return file;
    const QString target = QDir(folder).filePath(file.fileName());
    QFile source(file.absoluteFilePath());
    QByteArray bytes;
    if (source.size() <= maximumPictureBytes && source.open(QIODevice::ReadOnly))
        bytes = source.readAll();
    const bool copied = !bytes.isEmpty() && bytes.size() == source.size() && QDir().mkpath(folder)
                        && Misc::WholeFile::write(target, bytes);
    if (!copied) {
        overlayLog(Logging::CLogger::Error,
                   QStringLiteral("COsdElementDatasource file copy error (")
                           + file.absoluteFilePath() + QStringLiteral(", ") + target);
        return QFileInfo();
    }
    return QFileInfo(target);
}

} // namespace Tavrin::VideoOverlay
