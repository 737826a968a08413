/*
 * Gives the legend and as-built plan tests items to store and ways to look at stored files without
 * going through the code under test. The two readers return a marker text where reading fails, so
 * a missing file shows up as a plain mismatch in the comparison.
 */
#pragma once

#include "outsidetools.h"

#include "libmisc/capplicationdirectories.h"
#include "libreporting/legend/profileitem.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

// A profile item with its values given as caption/database value pairs.
inline Tavrin::Reporting::ProfileItem legendItem(const QString &name, const QString &color,
                                                 const QList<QPair<QString, QString>> &values = {})
{
    Tavrin::Reporting::ProfileItem item;
    item.name = name;
    item.defaultColor = color;
    for (const auto &value : values)
        item.values.append({value.first, value.second});
    return item;
}

// What jq reads from a file with the filter, compact.
inline QString jqRead(const QString &path, const QString &filter)
{
    int exitCode = -1;
    const QByteArray out =
            runTool(QStringLiteral("jq"), {QStringLiteral("-c"), filter, path}, &exitCode);
    // runTool() reports -1 when jq did not run to its end, so a program that is not installed and
    // a rejected filter both end here.
    if (exitCode != 0)
        return QStringLiteral("<jq failed>");
    return QString::fromUtf8(out).trimmed();
}

inline QByteArray legendFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    // Opening creates the file but not its folder, so for "a/b/c.json" the folder "a/b" is made
    // first.
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

inline QString legendFolder()
{
    return CApplicationDirectories::settingsDirectory()
           + QStringLiteral("asBuiltPlanLegendProfiles/");
}
