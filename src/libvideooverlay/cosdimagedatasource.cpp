#include "libvideooverlay/cosdimagedatasource.h"

#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/overlaylog.h"

#include <QDir>
#include <QFile>

namespace Tavrin::VideoOverlay {

COsdImageDatasource::COsdImageDatasource(CVideoOverlayImage *element, ElementParam &param)
    : COsdElementDatasource(element, param)
{
    element->setScaleFactor(param.value(QStringLiteral("scale")).toDouble());
    element->setVisible(param.value(QStringLiteral("enabled")).toBool());
    const QString path = param.value(QStringLiteral("imagePath")).toString();
    const QFileInfo file(path);
    if (!file.exists()) {
        element->setCaption(file.fileName());
        element->setImageSrc(path);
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

QFileInfo COsdImageDatasource::storeFile(const QFileInfo &file)
{
    const QDir settingsDir(CApplicationDirectories::settingsDirectory());
    if (file.absoluteDir() == settingsDir)
        return file;
    const QString target = settingsDir.filePath(file.fileName());
    QFile::remove(target);
    settingsDir.mkpath(QStringLiteral("."));
    if (!QFile::copy(file.absoluteFilePath(), target)) {
        overlayLog(Logging::CLogger::Error,
                   QStringLiteral("COsdElementDatasource file copy error (")
                           + file.absoluteFilePath() + QStringLiteral(", ") + target);
        return QFileInfo();
    }
    return QFileInfo(target);
}

} // namespace Tavrin::VideoOverlay
