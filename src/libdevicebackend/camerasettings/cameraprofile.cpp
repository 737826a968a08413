#include "libdevicebackend/camerasettings/cameraprofile.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/camerasettings/cameraelement.h"
#include "libdevicebackend/camerasettings/cameraprofilexml.h"
#include "libdevicebackend/camerasettings/camerasettings.h"
#include "libdevicebackend/camerasettings/camerasettingslog.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "liblogging/clogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

using Tavrin::Logging::CLogger;
using Velk::Library::IVelkCamera;

namespace Velk::CameraSettings {

namespace {

CameraProfile::CameraSource &cameraSource()
{
    static CameraProfile::CameraSource source = [] {
        return Library::CVelkLibrary::getCamera();
    };
    return source;
}

bool readBoolText(const QString &text)
{
    return !(text.isEmpty() || text == QLatin1String("0")
             || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

} // namespace

int CameraProfile::renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    // A file system that cannot refuse the replacement itself: the check just before.
    if (::access(to.constData(), F_OK) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

CameraProfile::CameraProfile(QObject *parent)
    : QObject(parent), m_cameraProfileFolder(CameraSettings::cameraProfilePath())
{ }

void CameraProfile::setCameraSource(CameraSource source)
{
    cameraSource() = source ? std::move(source) : [] {
        return Library::CVelkLibrary::getCamera();
    };
}

bool CameraProfile::isSafeCaption(const QString &caption, int maximumLength)
{
    if (caption.isEmpty() || caption.size() > maximumLength)
        return false;
    if (caption.startsWith(QLatin1Char('.')) || caption.contains(QLatin1String("..")))
        return false;
    for (const QChar c : caption) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

QString CameraProfile::pathInFolder(const QString &folder, const QString &caption,
                                    const QString &suffix, int maximumLength)
{
    if (!isSafeCaption(caption, maximumLength))
        return QString();
    const QString absoluteFolder = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = absoluteFolder + QLatin1Char('/') + caption + QLatin1Char('.') + suffix;
    // The file must lie directly in the folder, whatever the caption held.
    if (QFileInfo(path).absolutePath() != absoluteFolder)
        return QString();
    return path;
}

void CameraProfile::setName(const QString &caption)
{
    m_caption = caption;
    emit captionChanged();
}

void CameraProfile::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged();
}

void CameraProfile::setProfileType(ProfileType type)
{
    m_profileType = type;
    emit profileTypeChanged();
}

QString CameraProfile::getProfilePath(ProfileType type) const
{
    return type == Camera ? m_cameraProfileFolder : QString(QLatin1String(""));
}

bool CameraProfile::load(const QString &path)
{
    CameraProfileXmlReader reader;
    QHash<QString, QVariant> header;
    QList<CameraElementParam> elements;
    if (!reader.readHeader(path, header) || !reader.readElements(path, elements))
        return false;
    m_path = path;
    setName(header.value(QStringLiteral("caption")).toString());
    setReadOnly(readBoolText(header.value(QStringLiteral("readonly")).toString()));
    setProfileType(Camera);
    m_elements = elements;
    loadCameraSettings(m_elements);
    return true;
}

bool CameraProfile::loadCameraSettings(const QList<CameraElementParam> &params)
{
    IVelkCamera *camera = cameraSource()();
    if (!camera) {
        logCameraSettingsError(QStringLiteral("CVelkLibrary::getCamera() not available"));
        return false;
    }
    // Modes first: a value only means something in the mode it belongs to.
    for (const CameraElementParam &param : params) {
        const QString parameter = param.readText(Keys::Parameter);
        const int value = param.readInt(Keys::Value);
        if (parameter == QLatin1String("WHITE_BALANCE_MODE")) {
            if (value == IVelkCamera::WhiteBalanceMode_Auto
                || value == IVelkCamera::WhiteBalanceMode_Manual)
                camera->setWhiteBalanceMode(IVelkCamera::WhiteBalanceMode(value));
            else
                logCameraSettingsError(QStringLiteral("Unknown WHITE_BALANCE_MODE."));
        } else if (parameter == QLatin1String("EXPOSURE_MODE")) {
            if (value == IVelkCamera::AE_FullAuto || value == IVelkCamera::AE_Manual
                || value == IVelkCamera::AE_ShutterPriority || value == IVelkCamera::AE_IrisPriority
                || value == IVelkCamera::AE_Bright)
                camera->setAutoExposureMode(IVelkCamera::AutoExposureMode(value));
            else
                logCameraSettingsError(QStringLiteral("Unknown EXPOSURE_MODE."));
        } else if (parameter == QLatin1String("EXPOSURE_COMPENSATION_ON_OFF")) {
            camera->setExposureCompMode(value == IVelkCamera::ExposureCompMode_On
                                                ? IVelkCamera::ExposureCompMode_On
                                                : IVelkCamera::ExposureCompMode_Off);
        }
    }
    for (const CameraElementParam &param : params) {
        const QString parameter = param.readText(Keys::Parameter);
        const int value = param.readInt(Keys::Value);
        if (parameter == QLatin1String("EXPOSURE_VALUE"))
            camera->setExposureCompValue(value);
        else if (parameter == QLatin1String("R_GAIN"))
            camera->setRGainValue(value);
        else if (parameter == QLatin1String("GAIN"))
            camera->setGainValue(value);
        else if (parameter == QLatin1String("B_GAIN"))
            camera->setBGainValue(value);
        else if (parameter == QLatin1String("SHUTTER_MANUAL_CONTROL"))
            camera->setShutterValue(value);
        else if (parameter == QLatin1String("APERTURE_MANUAL_CONTROL"))
            camera->setIrisValue(value);
    }
    return true;
}

bool CameraProfile::save()
{
    QList<CameraElementParam> records;
    if (m_profileType == Camera) {
        for (const CameraElementParam &param : qAsConst(m_elements)) {
            if (CameraElement::readType(param) == CameraElement::CameraText
                && !param.readText(Keys::Parameter).isEmpty())
                records.append(param);
        }
    }
    CameraProfileXmlWriter writer;
    return writer.writeElements(m_path, records);
}

CameraProfile *CameraProfile::clone() const
{
    auto *copy = new CameraProfile;
    copy->m_caption = m_caption;
    copy->m_path = m_path;
    copy->m_readOnly = m_readOnly;
    copy->m_elements = m_elements;
    copy->setProfileType(m_profileType);
    QQmlEngine::setObjectOwnership(copy, QQmlEngine::CppOwnership);
    return copy;
}

bool CameraProfile::rename(const QString &caption)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    const QString newPath = pathInFolder(folder, caption);
    if (newPath.isEmpty()) {
        logCameraSettingsError(QStringLiteral("Refused camera profile name: ") + caption);
        return false;
    }
    if (m_path.isEmpty())
        return false;
    // One step that never replaces a file: after a crash the profile has one of its names.
    const QByteArray from = QFile::encodeName(m_path);
    const QByteArray to = QFile::encodeName(newPath);
    if (const int error = renameWithoutReplacing(from, to)) {
        logCameraSettingsError(
                QStringLiteral("Cannot rename camera profile %1 to %2: %3")
                        .arg(m_path, newPath, QString::fromLocal8Bit(std::strerror(error))));
        return false;
    }
    bool stored = true;
    if (CameraSettings::getDefaultProfile() == m_path
        && !CameraSettings::setDefaultProfile(newPath)) {
        // The startup profile would name a file that is gone: the old name comes back.
        logCameraSettingsError(QStringLiteral("Cannot keep %1 the startup camera profile under "
                                              "its new name %2")
                                       .arg(m_path, newPath));
        if (renameWithoutReplacing(to, from) == 0)
            return false;
        stored = false;
    }
    m_path = newPath;
    m_caption = QFileInfo(newPath).baseName();
    emit captionChanged();
    return stored;
}

} // namespace Velk::CameraSettings
