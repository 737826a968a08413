#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include "libsharedbase/types/cerrorcode.h"

#include <QObject>

namespace Tavrin::Database {

// Tells whether a loaded project database was made for this software's schema version. Holds
// nothing between calls; runs on the calling thread with that thread's connection to the file.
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

    // The project database file to check: several projects may be loaded, and the data role
    // names only one of them. An empty name checks the data role's database.
    Q_INVOKABLE Tavrin::Database::DBCheck::ValidationVersionResult validateProjectVersion(
            const QString &databaseFileName);
    Q_INVOKABLE Tavrin::Base::CErrorCode convertResultToErrorCode(
            Tavrin::Database::DBCheck::ValidationVersionResult result);
};

} // namespace Tavrin::Database
