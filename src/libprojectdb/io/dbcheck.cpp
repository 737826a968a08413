#include "libprojectdb/io/dbcheck.h"

#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/sql/poolreads.h"
#include "libprojectdb/sql/sqlusertask.h"

#include "libsharedbase/types/cversioncomparer.h"

#include <mutex>

namespace Tavrin::Database {

namespace {

// Module 11, component 3; the result is the detail code.
constexpr unsigned int versionCheckErrorBase = 0xB0300;

} // namespace

// Cleared when the check goes, so a read still running hands its answer to no one.
struct DBCheck::Owner
{
    std::mutex mutex;
    DBCheck *check = nullptr;
};

DBCheck::DBCheck(QObject *parent) : QObject(parent), m_owner(std::make_shared<Owner>())
{
    m_owner->check = this;
    // Its answer may be queued or watched by type.
    qRegisterMetaType<ValidationVersionResult>();
}

DBCheck::~DBCheck()
{
    std::lock_guard<std::mutex> lock(m_owner->mutex);
    m_owner->check = nullptr;
}

void DBCheck::startVersionCheck(const QString &databaseFileName)
{
    std::shared_ptr<Owner> owner = m_owner;
    PoolReads::start([owner, databaseFileName] {
        const ValidationVersionResult result = validateProjectVersion(databaseFileName);
        std::lock_guard<std::mutex> lock(owner->mutex);
        if (DBCheck *check = owner->check) {
            // Queued to the check itself: an answer still waiting when it goes is dropped.
            QMetaObject::invokeMethod(
                    check,
                    [check, databaseFileName, result] {
                        emit check->versionChecked(databaseFileName, result);
                    },
                    Qt::QueuedConnection);
        }
    });
}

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
