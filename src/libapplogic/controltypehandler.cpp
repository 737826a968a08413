/*
 * Turns a value edited in a column into the value to store, depending on the column's type.
 * DataColumnValueProvider converts Boolean and Decimal values, only checks Integer ones, and
 * passes others through, except for the participant's logo column, where it has
 * takeLogoIntoProject copy a file into the active project. Refusals travel through the optional
 * accepted flag, and logo failures are logged as well.
 */
#include "libapplogic/controltypehandler.h"

#include "liblogging/clogger.h"
#include "libmisc/wholefile.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libsettings/appstate.h"
#include "libsharedbase/units/cbasetypeconversion.h"
#include "libtemplates/ctemplatecolumn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace Tavrin::AppLogic::ControlTypeHandler {

namespace {

const QString logSource = QStringLiteral("ControlTypeHandler");

void logFailure(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Error, logSource, text);
}

bool readsAsInteger(const QVariant &value)
{
    bool ok = false;
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        value.toString().trimmed().toLongLong(&ok);
        return ok;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Infinity equals its own truncation, so without the finite test it would pass as a whole
        // number.
        return std::isfinite(number) && std::trunc(number) == number;
    }
    default:
        value.toLongLong(&ok);
        return ok;
    }
}

bool isEmptyText(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
}

QString activeProjectPath()
{
    const auto project = AppState::instance()->getActiveProject();
    // staticCast checks nothing at run time, so the type has to be tested before the cast.
    if (!project || project->objectType() != Database::ObjectTypeProject)
        return QString();
    return project.staticCast<Database::CProjectObject>()->projectPath();
}

} // namespace

void convVariantToDouble(QVariant &result, const QVariant &value)
{
    bool ok = false;
    // "3,5" becomes "3.5" and gives 3.5; "1.234,5" becomes "1.234.5", does not parse and comes
    // back unchanged.
    const double number = QLocale::c().toDouble(
            value.toString().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    result = ok && std::isfinite(number) ? QVariant(number) : value;
}

QString takeLogoIntoProject(const QString &sourcePath, const QString &projectPath)
{
    // Without a slash lastIndexOf gives -1, so the whole text is the name; a path ending in a
    // slash leaves an empty name and is refused.
    const QString name = sourcePath.mid(sourcePath.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        logFailure(QStringLiteral("Logo file refused, no plain file name: ") + sourcePath);
        return QString();
    }
    if (projectPath.isEmpty()) {
        logFailure(QStringLiteral("Logo file not taken, no active project: ") + sourcePath);
        return QString();
    }
    const QString folder = projectPath + Database::CFileSystemNames::logoPathPart();
    const QString targetPath = folder + name;
    // The canonical path of a missing file is empty, hence the empty test below: two missing files
    // must not count as the same one.
    const QString canonicalSource = QFileInfo(sourcePath).canonicalFilePath();
    // Picking the logo that already lies in the project must not touch it.
    if (!canonicalSource.isEmpty() && canonicalSource == QFileInfo(targetPath).canonicalFilePath())
        return name;
    if (!QDir().mkpath(folder) || !Misc::WholeFile::copy(sourcePath, targetPath)) {
        logFailure(QStringLiteral("Logo file could not be copied: ") + sourcePath
                   + QStringLiteral(" to ") + targetPath);
        return QString();
    }
    return name;
}

QVariant DataColumnValueProvider(const QVariant &value, const Templates::CTemplateColumn &column,
                                 bool *accepted)
{
    if (accepted)
        *accepted = true;
    switch (column.columnType()) {
    case Templates::CTemplateColumn::Boolean:
        return Base::CBaseTypeConversion::boolToTavrinBool(value.toBool());
    case Templates::CTemplateColumn::Decimal: {
        QVariant result;
        convVariantToDouble(result, value);
        return result;
    }
    case Templates::CTemplateColumn::Integer:
        // The value is only checked, so the text "42" is returned as text, not as a number.
        if (readsAsInteger(value))
            return value;
        // A typo must not erase the stored number; only an empty text clears it.
        if (accepted && !isEmptyText(value))
            *accepted = false;
        return QVariant();
    default:
        break;
    }
    if (column.boundColumn() != Database::PARTICIPANT_LOGOFILE_COLUMN)
        return value;
    const QString name = takeLogoIntoProject(value.toString(), activeProjectPath());
    if (name.isEmpty()) {
        if (accepted)
            *accepted = false;
        return QVariant();
    }
    return name;
}

} // namespace Tavrin::AppLogic::ControlTypeHandler
