#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include "libsharedbase/types/cerrorcode.h"

#include <QObject>

namespace Tavrin::Database {

// Tells whether the loaded project database was made for this software's schema version. Holds
// nothing between calls; runs on the calling thread with that thread's project connection.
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

    Q_INVOKABLE Tavrin::Database::DBCheck::ValidationVersionResult validateProjectVersion();
    Q_INVOKABLE Tavrin::Base::CErrorCode convertResultToErrorCode(
            Tavrin::Database::DBCheck::ValidationVersionResult result);
};

} // namespace Tavrin::Database
