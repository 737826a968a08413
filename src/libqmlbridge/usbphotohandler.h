#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class QFileInfo;

namespace Tavrin::Database {
class CDomainObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::QmlWrapper {

// Keeps the temporary copies of the photos chosen on a USB drive for the two photo slots of the
// observation being entered, and moves a copy into the project's picture folder. Only image
// files within a fixed pixel budget are taken: the copy is decoded later on the GUI thread.
// GUI thread only.
class LIBQMLBRIDGE_EXPORT USBPhotoHandler : public QObject
{
    Q_OBJECT

public:
    // Larger pictures are refused before they are copied or decoded.
    static constexpr qint64 maximumPixels = 64LL * 1024 * 1024;

    explicit USBPhotoHandler(QObject *parent = nullptr);
    ~USBPhotoHandler() override;

    void setActiveProject(const QSharedPointer<Tavrin::Database::CProjectObject> &project);
    void setSection(const QSharedPointer<Tavrin::Database::CDomainObject> &section);

    void setPendingUSBPhotoForSlot(int slot, const QString &usbFilePath);
    QString getPendingUSBPhotoForSlot(int slot) const;
    bool hasPendingUSBPhotoForSlot(int slot) const;
    void clearPendingUSBPhotoForSlot(int slot);
    QString generateDisplayNameForSlot(int slot) const;
    Q_INVOKABLE QString moveUSBPhotoToProject(const QString &tempPath);
    QString generateProjectFileName();

    // The extension of project photos for the "IMAGE_CODEC" setting, with its dot.
    static QString imageFileExtension(const QString &mimeName);

signals:
    void pendingUSBPhotoChanged();
    void photoProcessingError(QString error);

private:
    QString copyUSBPhotoToTemp(const QString &usbFilePath);
    static QString createTempFileName(const QFileInfo &source);
    static void cleanupTempFile(const QString &path);
    QString getImageFileExtension() const;
    QString getStructurePrefix() const;
    QString getProjectDocumentationPath() const;
    QString createProjectFileName();
    static bool ensureDirectoryExists(const QString &path);
    void setupStrings();

    QString m_pendingTempPaths[2];
    QString m_sourceFileNames[2];
    QSharedPointer<Tavrin::Database::CProjectObject> m_activeProject;
    QSharedPointer<Tavrin::Database::CDomainObject> m_section;
    QHash<QString, QString> m_strings;
};

} // namespace Tavrin::QmlWrapper
