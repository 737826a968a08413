#include "libprojectdb/io/dbcheck.h"

#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/sql/sqlusertask.h"

#include "libsharedbase/types/cversioncomparer.h"

namespace Tavrin::Database {

namespace {

// Module 11, component 3; the result is the detail code.
constexpr unsigned int versionCheckErrorBase = 0xB0300;

} // namespace

DBCheck::DBCheck(QObject *parent) : QObject(parent) { }

DBCheck::~DBCheck() = default;

DBCheck::ValidationVersionResult DBCheck::validateProjectVersion(const QString &databaseFileName)
{
    SqlUserTask task(QStringLiteral("SELECT VER_Version FROM USRVER LIMIT 1"), {},
                     databaseFileName);
    task.executeNow();
    const QString databaseVersion = task.getStringResult(0, 0);
    bool ok = false;
    const int comparison = Tavrin::Shared::CVersionComparer::compare(
            CDatabaseLibrary::getCodeDatabaseVersion(), databaseVersion, ok);
    if (!ok)
        return ValidationVersionResultInvalid;
    if (comparison > 0)
        return ValidationVersionResultToOld;
    if (comparison < 0)
        return ValidationVersionResultToNew;
    return ValidationVersionResultOk;
}

Tavrin::Base::CErrorCode DBCheck::convertResultToErrorCode(ValidationVersionResult result)
{
    return Tavrin::Base::CErrorCode(versionCheckErrorBase | static_cast<unsigned int>(result));
}

} // namespace Tavrin::Database
