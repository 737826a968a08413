#pragma once

#include "libdevicebackend/camerasettings/cameraelementparam.h"
#include "libdevicebackend/libdevicebackend_export.h"

#include <QList>
#include <QObject>

#include <functional>

namespace Velk::Library {
class IVelkCamera;
}

namespace Velk::CameraSettings {

// One camera profile: a named set of camera image parameters kept in one file of the profile
// folder. Loading applies it to the camera at once.
class LIBDEVICEBACKEND_EXPORT CameraProfile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ getName WRITE rename NOTIFY captionChanged)
    Q_PROPERTY(bool readonly READ getReadOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(ProfileType profileType READ getProfileType WRITE setProfileType NOTIFY
                       profileTypeChanged)

public:
    enum ProfileType { Unknown = 0, Overlay = 1, Camera = 2 };
    Q_ENUM(ProfileType)

    // The longest caption the screens accept.
    static constexpr int MaximumCaptionLength = 54;
    // A copy's caption is the source's with a copy count added, so it may be longer; the file
    // name with its hidden scratch form stays within what a file system takes.
    static constexpr int MaximumCopyCaptionLength = 200;

    explicit CameraProfile(QObject *parent = nullptr);

    // Where the camera interface comes from; the device system's camera unless replaced.
    using CameraSource = std::function<Library::IVelkCamera *()>;
    static void setCameraSource(CameraSource source);

    // A caption that can become a file name of the folder: 1 to 54 characters, no separator,
    // no leading dot, no "..", no control character.
    static bool isSafeCaption(const QString &caption, int maximumLength = MaximumCaptionLength);
    // The folder's file for the caption, or an empty text when it would lie elsewhere.
    static QString pathInFolder(const QString &folder, const QString &caption,
                                const QString &suffix = QStringLiteral("xml"),
                                int maximumLength = MaximumCaptionLength);

    // Renames in one step and never replaces a file; 0 or the error number.
    static int renameWithoutReplacing(const QByteArray &from, const QByteArray &to);

    QString getName() const { return m_caption; }
    void setName(const QString &caption);
    QString getPath() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    bool getReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    ProfileType getProfileType() const { return m_profileType; }
    void setProfileType(ProfileType type);
    QString getProfilePath(ProfileType type) const;

    Q_INVOKABLE bool load(const QString &path);
    Q_INVOKABLE bool loadCameraSettings(
            const QList<Velk::CameraSettings::CameraElementParam> &params);
    Q_INVOKABLE bool save();
    Q_INVOKABLE Velk::CameraSettings::CameraProfile *clone() const;
    Q_INVOKABLE bool rename(const QString &caption);

    // Read and replaced directly by the builder and the model.
    QList<CameraElementParam> m_elements;

signals:
    void captionChanged();
    void readOnlyChanged();
    void profileTypeChanged();

private:
    QString m_caption;
    QString m_path;
    bool m_readOnly = false;
    ProfileType m_profileType = Unknown;
    QString m_cameraProfileFolder;
};

} // namespace Velk::CameraSettings

Q_DECLARE_METATYPE(Velk::CameraSettings::CameraProfile *)
