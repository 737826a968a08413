#pragma once

#include "libmisc/libmisc_export.h"

#include <QString>

// The user and project base directories; empty means "not set".
LIBMISC_EXPORT QString &getUserDir();
LIBMISC_EXPORT QString &getProjectDir();

// Where the application's files lie. Every result ends in "/". Nothing is cached: each call
// derives its result from the two base directories, the executable's location and the home folder.
// The base directories are set once during start-up, before other threads use them.
class LIBMISC_EXPORT CApplicationDirectories
{
public:
    CApplicationDirectories() = delete;

    static void setUserDir(const QString &dir);
    static void setProjectDir(const QString &dir);

    static QString applicationDirectory();
    static QString templateDirectory();
    static QString catalogDirectory();
    static QString dataValidatorDirectory();
    static QString readonlyConfigDirectory();
    static QString defaultReportLayoutDirectory();
    static QString translationDirectory();
    static QString sildraDirectory();
    static QString sildraLauncherDirectory();
    static QString settingsDirectory();
    static QString logsDirectory();
    static QString projectDirectory();
    static QString globalLogosDirectory();
    static QString tempDirectory();

    // The application directory for an executable in the given folder.
    static QString applicationDirectoryFor(const QString &executableDir);
    static QString withTrailingSlash(const QString &path);
};
