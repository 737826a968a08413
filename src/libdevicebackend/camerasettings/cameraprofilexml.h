#pragma once

#include "libdevicebackend/camerasettings/cameraelementparam.h"
#include "libdevicebackend/libdevicebackend_export.h"

#include <QColor>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QObject>

class QXmlStreamWriter;

namespace Velk::CameraSettings {

// Reads a camera profile file. Records are read only from files of the camera profile folder.
class LIBDEVICEBACKEND_EXPORT CameraProfileXmlReader : public QObject
{
    Q_OBJECT

public:
    explicit CameraProfileXmlReader(QObject *parent = nullptr);

    bool readHeader(const QString &path, QHash<QString, QVariant> &header);
    bool readElements(const QString &path, QList<CameraElementParam> &elements);
    CameraElementParam parseCameraText(const QDomNode &node) const;
    static bool isValid(const QDomElement &element);
};

// Writes a camera profile file in one rename: a failed write keeps the old file.
class LIBDEVICEBACKEND_EXPORT CameraProfileXmlWriter : public QObject
{
    Q_OBJECT

public:
    explicit CameraProfileXmlWriter(QObject *parent = nullptr);

    bool writeElements(const QString &path, const QList<CameraElementParam> &elements);
    void prepareCameraText(QXmlStreamWriter &writer, const CameraElementParam &param);

    static void createTextElement(QXmlStreamWriter &writer, const QString &name,
                                  const QString &value);
    static void createTextElement(QXmlStreamWriter &writer, const QString &name, int value);
    static void createTextElement(QXmlStreamWriter &writer, const QString &name, bool value);
    static void createTextElement(QXmlStreamWriter &writer, const QString &name,
                                  const QColor &value);
    static void createTextElement(QXmlStreamWriter &writer, const QString &name, double value);
};

// True when the file lies directly in the camera profile folder.
LIBDEVICEBACKEND_EXPORT bool inCameraProfileFolder(const QString &path);

} // namespace Velk::CameraSettings
