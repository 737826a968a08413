#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/schema/objecttype.h"

#include <QString>

namespace Tavrin::Database {

class CDBChangeRecorder;

// Gives every observation photo of the project the key of one consistent numbering: observations
// with photos are numbered in the order of their pipes or nodes, inspections and positions, and
// a photo's key is its observation's number, with "b" for the second picture slot. Only keys that
// differ change; files are not touched. Runs on the executor thread.
class LIBPROJECTDB_EXPORT CRegenerateObservationPictureNumberingCommand : public CDomainCommand
{
public:
    CRegenerateObservationPictureNumberingCommand(CDomainOperation &operation,
                                                  CommandExecution execution);
    ~CRegenerateObservationPictureNumberingCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return true; }
    bool needsMetaDBTransaction() const override { return false; }

    // n in bijective base 26 with the letters a to z; empty for n <= 0.
    static QString alphabeticSuffix(int n);
    static QString suffixForPhoto(int photoIndex);
    static QString keyForPhoto(int observationNumber, int photoIndex);

    bool appendPhotoChanges(const QString &statement, ObjectType photoType,
                            const QString &keyColumn, CDBChangeRecorder &recorder);
    bool appendSectionPhotoChanges(CDBChangeRecorder &recorder);
    bool appendNodePhotoChanges(CDBChangeRecorder &recorder);
};

} // namespace Tavrin::Database
