/*
 * Gives camera profile tests a disposable folder to work in and a camera to talk to. Constructing
 * a CameraTree points process-wide state (an environment variable, the user directory and the
 * camera source) at itself, and destroying it resets all three, so two trees must not be alive at
 * once. writeProfile puts entries on disk as XML, while entry builds a single one in memory with
 * the same default limits and camera reference.
 */
#pragma once

#include "interfacefakes.h"

#include "libdevicebackend/camerasettings/cameraelement.h"
#include "libdevicebackend/camerasettings/cameraprofile.h"
#include "libdevicebackend/camerasettings/camerasettings.h"
#include "libmisc/capplicationdirectories.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using Velk::CameraSettings::CameraElement;
using Velk::CameraSettings::CameraElementParam;

// A unit tree of its own: the user directory (settings and the camera profile folder) lies
// under a temporary root, and the camera is a recording fake.
struct CameraTree
{
    // Deleted with its contents only after the destructor body has reset the paths that lead into
    // it.
    QTemporaryDir root;
    FakeIVelkCamera camera;

    CameraTree()
    {
        qputenv("CORVANE_ROOT", QFile::encodeName(root.path()));
        CApplicationDirectories::setUserDir(userDir());
        // Creates the missing parents too; writeProfile needs the folder, since opening a file
        // does not create it.
        QDir().mkpath(folder());
        // The lambda keeps this tree's address, so the destructor has to replace the source before
        // the camera member goes.
        Velk::CameraSettings::CameraProfile::setCameraSource([this] { return &camera; });
    }
    ~CameraTree()
    {
        Velk::CameraSettings::CameraProfile::setCameraSource(nullptr);
        CApplicationDirectories::setUserDir(QString());
        qunsetenv("CORVANE_ROOT");
    }
    QString userDir() const { return root.path() + QStringLiteral("/media/userdata/"); }
    QString folder() const { return root.path() + QStringLiteral("/media/userdata/camera"); }
    QString file(const QString &name) const { return folder() + QLatin1Char('/') + name; }

    // A profile file in the folder with the given entries (parameter, value).
    QString writeProfile(const QString &name, const QList<QPair<QString, int>> &entries,
                         const QString &readOnly = QStringLiteral("false")) const
    {
        // Text goes in without XML escaping, so readOnly and the parameter names must not contain
        // markup characters.
        QByteArray text = "<?xml version=\"1.0\"?>\n<PROFILE readonly=\"" + readOnly.toUtf8()
                          + "\" name=\"\">\n";
        for (const auto &entry : entries)
            text += "<CAMERATEXT><VALUE>" + QByteArray::number(entry.second)
                    + "</VALUE><CAMERAREF>cam</CAMERAREF><PARAMETER>" + entry.first.toUtf8()
                    + "</PARAMETER><MINIMUM_VALUE>0</MINIMUM_VALUE>"
                      "<MAXIMUM_VALUE>255</MAXIMUM_VALUE></CAMERATEXT>\n";
        text += "</PROFILE>\n";
        QFile out(file(name));
        out.open(QIODevice::WriteOnly);
        out.write(text);
        // The file is flushed and closed as out leaves scope, so the caller gets the path of a
        // complete file.
        return out.fileName();
    }
};

inline CameraElementParam entry(const QString &parameter, int value, int minimum = 0,
                                int maximum = 255, const QString &camera = QStringLiteral("cam"))
{
    CameraElementParam param;
    param.insert(QStringLiteral("type"), QVariant::fromValue(CameraElement::CameraText));
    param.insert(QStringLiteral("parameter"), parameter);
    param.insert(QStringLiteral("value"), value);
    param.insert(QStringLiteral("minimum_value"), minimum);
    param.insert(QStringLiteral("maximum_value"), maximum);
    param.insert(QStringLiteral("cameraref"), camera);
    return param;
}
