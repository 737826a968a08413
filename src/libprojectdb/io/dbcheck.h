#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include "libsharedbase/types/cerrorcode.h"

#include <QObject>

#include <memory>

namespace Tavrin::Database {

// Tells whether a loaded project database was made for this software's schema version.
class LIBPROJECTDB_EXPORT DBCheck : public QObject
{
    Q_OBJECT

public:
    enum ValidationVersionResult {
        ValidationVersionResultOk = 0,
        ValidationVersionResultToOld = 1,
        ValidationVersionResultToNew = 2,
        ValidationVersionResultInvalid = 3
    };
    Q_ENUM(ValidationVersionResult)

    explicit DBCheck(QObject *parent = nullptr);
    ~DBCheck() override;

    // Runs on the calling thread with that thread's connection to the file. The project
    // database file to check: several projects may be loaded, and the data role names only one
    // of them. An empty name checks the data role's database.
    static ValidationVersionResult validateProjectVersion(const QString &databaseFileName);

    // The screens ask this one, not the reading call above, which would open a connection on
    // their thread and hold them while it reads: the check reads on the shared pool and
    // versionChecked comes on this object's thread once it is done; nothing comes after this
    // object is gone.
    Q_INVOKABLE void startVersionCheck(const QString &databaseFileName);
    Q_INVOKABLE Tavrin::Base::CErrorCode convertResultToErrorCode(
            Tavrin::Database::DBCheck::ValidationVersionResult result);

signals:
    void versionChecked(const QString &databaseFileName,
                        Tavrin::Database::DBCheck::ValidationVersionResult result);

private:
    struct Owner;
    std::shared_ptr<Owner> m_owner;
};

} // namespace Tavrin::Database
