#pragma once

// The unit's files and commands for one test: recording OS actions over a root folder of its
// own, installed for as long as the object lives.

#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class UnitFiles
{
public:
    UnitFiles() : os(dir.path()) { Velk::Library::CVelkOsDefinitions::setOsActions(&os); }
    ~UnitFiles() { Velk::Library::CVelkOsDefinitions::setOsActions(nullptr); }
    UnitFiles(const UnitFiles &) = delete;
    UnitFiles &operator=(const UnitFiles &) = delete;

    // Writes the file at the unit's path under the root; false when it cannot.
    bool write(const QString &unitPath, const QByteArray &content)
    {
        const QString path = os.hostPath(unitPath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && file.write(content) == content.size();
    }

    QByteArray read(const QString &unitPath) const
    {
        QFile file(os.hostPath(unitPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    Velk::Library::RecordingOsActions os;
};
