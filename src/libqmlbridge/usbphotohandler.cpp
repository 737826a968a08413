#include "libqmlbridge/usbphotohandler.h"

#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/project/projecttypedetection.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libtranslation/ctranslator.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QStandardPaths>

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

namespace {

const QString usbPhotoContext = QStringLiteral("Tavrin.Merivane.QmlWrapper.USBPhotoHandler");
const QString usbDefaultMime = QStringLiteral("image/jpeg");

bool isUsbSlot(int slot)
{
    return slot == 1 || slot == 2;
}

// True for a readable image within the pixel budget; reads the header only.
bool isAcceptableImage(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    return reader.canRead() && size.isValid()
           && qint64(size.width()) * size.height() <= USBPhotoHandler::maximumPixels;
}

} // namespace

USBPhotoHandler::USBPhotoHandler(QObject *parent) : QObject(parent)
{
    setupStrings();
}

USBPhotoHandler::~USBPhotoHandler()
{
    for (const QString &path : m_pendingTempPaths)
        cleanupTempFile(path);
}

void USBPhotoHandler::setupStrings()
{
    const Translation::CTranslator *translator = Translation::CTranslator::instance();
    const auto text = [translator](const QString &key, const QString &fallback) {
        return translator ? translator->txt(usbPhotoContext, key, fallback) : fallback;
    };
    m_strings.insert(QStringLiteral("UsbPhotoEmpty"),
                     text(QStringLiteral("UsbPhotoEmpty"), QStringLiteral("<empty>")));
    m_strings.insert(
            QStringLiteral("UsbPhotoDisplayName"),
            text(QStringLiteral("UsbPhotoDisplayName"), QStringLiteral("USB Photo (.%1)")));
    m_strings.insert(
            QStringLiteral("UsbPhotoDisplayNameSlot"),
            text(QStringLiteral("UsbPhotoDisplayNameSlot"), QStringLiteral("USB Photo %1 (.%2)")));
    m_strings.insert(QStringLiteral("UsbPhotoCopyError"),
                     text(QStringLiteral("UsbPhotoCopyError"),
                          QStringLiteral("Failed to copy USB photo to temporary location")));
}

void USBPhotoHandler::setActiveProject(const QSharedPointer<CProjectObject> &project)
{
    m_activeProject = project;
}

void USBPhotoHandler::setSection(const QSharedPointer<CDomainObject> &section)
{
    m_section = section;
}

void USBPhotoHandler::setPendingUSBPhotoForSlot(int slot, const QString &usbFilePath)
{
    if (!isUsbSlot(slot))
        return;
    clearPendingUSBPhotoForSlot(slot);
    const int index = slot - 1;
    m_sourceFileNames[index] = QFileInfo(usbFilePath).fileName();
    const QString copy = copyUSBPhotoToTemp(usbFilePath);
    if (copy.isEmpty()) {
        emit photoProcessingError(m_strings.value(QStringLiteral("UsbPhotoCopyError")));
        return;
    }
    m_pendingTempPaths[index] = copy;
    emit pendingUSBPhotoChanged();
}

QString USBPhotoHandler::copyUSBPhotoToTemp(const QString &usbFilePath)
{
    const QFileInfo source(usbFilePath);
    if (!source.isFile() || !isAcceptableImage(usbFilePath))
        return QString();
    const QString target = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                   .absoluteFilePath(createTempFileName(source));
    return QFile::copy(usbFilePath, target) ? target : QString();
}

QString USBPhotoHandler::createTempFileName(const QFileInfo &source)
{
    return QStringLiteral("usb_photo_%1_%2.%3")
            .arg(QDateTime::currentMSecsSinceEpoch())
            .arg(QRandomGenerator::global()->generate())
            .arg(source.suffix());
}

void USBPhotoHandler::cleanupTempFile(const QString &path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
}

QString USBPhotoHandler::getPendingUSBPhotoForSlot(int slot) const
{
    return isUsbSlot(slot) ? m_pendingTempPaths[slot - 1] : QString();
}

bool USBPhotoHandler::hasPendingUSBPhotoForSlot(int slot) const
{
    return !getPendingUSBPhotoForSlot(slot).isEmpty();
}

void USBPhotoHandler::clearPendingUSBPhotoForSlot(int slot)
{
    if (!hasPendingUSBPhotoForSlot(slot))
        return;
    const int index = slot - 1;
    cleanupTempFile(m_pendingTempPaths[index]);
    m_pendingTempPaths[index].clear();
    m_sourceFileNames[index].clear();
    emit pendingUSBPhotoChanged();
}

QString USBPhotoHandler::generateDisplayNameForSlot(int slot) const
{
    if (!hasPendingUSBPhotoForSlot(slot))
        return m_strings.value(QStringLiteral("UsbPhotoEmpty"));
    const int index = slot - 1;
    if (!m_sourceFileNames[index].isEmpty())
        return m_sourceFileNames[index];
    const QString suffix = QFileInfo(m_pendingTempPaths[index]).suffix().toUpper();
    if (slot == 1)
        return m_strings.value(QStringLiteral("UsbPhotoDisplayName")).arg(suffix);
    return m_strings.value(QStringLiteral("UsbPhotoDisplayNameSlot")).arg(2).arg(suffix);
}

QString USBPhotoHandler::imageFileExtension(const QString &mimeName)
{
    const QString fallback = QStringLiteral(".jpg");
    if (mimeName == usbDefaultMime)
        return fallback;
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeName);
    if (!type.isValid())
        return fallback;
    QString suffix = type.suffixes().contains(QStringLiteral("jpg")) ? QStringLiteral("jpg")
                                                                     : type.preferredSuffix();
    if (suffix.isEmpty())
        return fallback;
    if (!suffix.startsWith(QLatin1Char('.')))
        suffix.prepend(QLatin1Char('.'));
    return suffix;
}

QString USBPhotoHandler::getImageFileExtension() const
{
    return imageFileExtension(CApplicationSettings::instance()->getCustomSetting(
            QStringLiteral("IMAGE_CODEC"), usbDefaultMime));
}

QString USBPhotoHandler::getStructurePrefix() const
{
    if (!m_section)
        return QString();
    if (m_section->objectType() == ObjectTypeNode)
        return m_section.staticCast<CNodeObject>()->name();
    if (auto pipe = m_section.dynamicCast<CGenericPipeObject>())
        return pipe->name();
    return QString();
}

QString USBPhotoHandler::getProjectDocumentationPath() const
{
    if (!m_activeProject)
        return QString();
    const bool node = m_section && m_section->objectType() == ObjectTypeNode;
    return m_activeProject->projectPath() + CFileSystemNames::picturePathPart()
           + (node ? CFileSystemNames::nodePathPart() : CFileSystemNames::sectionPathPart());
}

QString USBPhotoHandler::createProjectFileName()
{
    const QString extension = getImageFileExtension().mid(1);
    if (m_activeProject && isGlenmarProject(m_activeProject)) {
        return Tavrin::Shared::CFileSystemHelper::createUniqueMediaFileName(
                getProjectDocumentationPath(), getStructurePrefix(), extension, true, false);
    }
    return QStringLiteral("usb_photo_%1.%2")
            .arg(QDateTime::currentMSecsSinceEpoch())
            .arg(extension);
}

QString USBPhotoHandler::generateProjectFileName()
{
    const QString name = createProjectFileName();
    if (!m_activeProject || name.isEmpty())
        return name;
    return QDir(getProjectDocumentationPath()).absoluteFilePath(name);
}

bool USBPhotoHandler::ensureDirectoryExists(const QString &path)
{
    return QDir().mkpath(path);
}

QString USBPhotoHandler::moveUSBPhotoToProject(const QString &tempPath)
{
    if (!QFileInfo(tempPath).isFile() || !m_activeProject)
        return QString();
    const QString folder = getProjectDocumentationPath();
    if (!ensureDirectoryExists(folder))
        return QString();
    const QString name = createProjectFileName();
    if (name.isEmpty())
        return QString();
    const QString target = QDir(folder).absoluteFilePath(name);
    return QFile::rename(tempPath, target) ? target : QString();
}

} // namespace Tavrin::QmlWrapper
