#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A projects folder whose path, ending with "/", is exactly as long in bytes as the unit's
// "/media/sdcard/Tavrin-Projects/" (30): the folder lengths that bound project names. Made in a
// temporary folder of its own directly in /tmp, since a test's own temporary location is longer
// than that; empty when it cannot be made.
class UnitProjectsFolder
{
public:
    static constexpr int Bytes = 30;

    UnitProjectsFolder() : m_dir(QStringLiteral("/tmp/pf-XXXXXX"))
    {
        if (!m_dir.isValid())
            return;
        // As the file system names it: links resolved.
        const QString base = QFileInfo(m_dir.path()).canonicalFilePath() + QLatin1Char('/');
        const int padding = Bytes - base.toUtf8().size() - 1;
        if (padding < 1)
            return;
        const QString folder = base + QString(padding, QLatin1Char('P')) + QLatin1Char('/');
        if (QDir().mkpath(folder))
            m_path = folder;
    }

    // Ends with "/"; empty when it could not be made.
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace TestSupport
