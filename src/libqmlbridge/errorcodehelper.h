/*
 * Gives QML its error codes in two ways. The fixed ones are constant properties, each backed by a
 * static getter that returns a literal. Copy and deletion failures go through the two invokable
 * methods instead, which take the controller's error as an int and leave the making of the code to
 * that controller. Apart from the three repeats, a literal reads as 0x8016, then a byte for the
 * operation and a byte for the cause, and a cause keeps its byte from one operation to the next.
 */
#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include "libsharedbase/types/cerrorcode.h"

#include <QObject>

namespace Tavrin::QmlWrapper {

// The codes that screens attach to the messages they raise themselves (module 22). Three of them
// repeat other values on purpose: they only tag a message with a number. Stateless.
class LIBQMLBRIDGE_EXPORT ErrorCodeHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::Base::CErrorCode exportProjectNotEnoughSpaceErrorCode READ
                       getExportProjectNotEnoughSpaceErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode exportProjectDuplicatedNameErrorCode READ
                       getExportProjectDuplicatedNameErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode exportProjectTooBigFileErrorCode READ
                       getExportProjectTooBigFileErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode exportToSildraNotEnoughSpaceErrorCode READ
                       getExportToSildraNotEnoughSpaceErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode exportToSildraDuplicatedNameErrorCode READ
                       getExportToSildraDuplicatedNameErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode exportToSildraTooBigFileErrorCode READ
                       getExportToSildraTooBigFileErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode importProjectNotEnoughSpaceErrorCode READ
                       getImportProjectNotEnoughSpaceErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode importProjectDuplicatedNameErrorCode READ
                       getImportProjectDuplicatedNameErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode importProjectDuplicatedInterNameErrorCode READ
                       getImportProjectDuplicatedInterNameErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode importProjectMissingDatabaseErrorCode READ
                       getImportProjectMissingDatabaseErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode fixProjectDatabaseEmptyErrorCode READ
                       getFixProjectDatabaseEmptyErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode projectManagementNoInternetConnectionErrorCode READ
                       getProjectManagementNoInternetConnectionErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode inputDelegateOutOfRangeErrorCode READ
                       getInputDelegateOutOfRangeErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode logoFileHandlerReadErrorCode READ
                       getLogoFileHandlerReadErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode exportReportNotEnoughSpaceErrorCode READ
                       getExportReportNotEnoughSpaceErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode exportReportDuplicatedNameErrorCode READ
                       getExportReportDuplicatedNameErrorCode CONSTANT)
    Q_PROPERTY(Tavrin::Base::CErrorCode exportReportTooBigFileErrorCode READ
                       getExportReportTooBigFileErrorCode CONSTANT)

public:
    explicit ErrorCodeHelper(QObject *parent = nullptr);
    ~ErrorCodeHelper() override;

    // The code of a failed file copy (CFileCopyController::Error) that a screen reports.
    Q_INVOKABLE Tavrin::Base::CErrorCode fileCopyErrorCode(int copyError) const;
    // The code of a failed deletion (CFileDeleteController::Error) that a command reports.
    Q_INVOKABLE Tavrin::Base::CErrorCode fileDeleteErrorCode(int deleteError) const;

    // The second byte, 0x16, is 22, the module. The third is 00 for the project export and the
    // last is 01 for missing space. The literal is returned without a cast, so CErrorCode has to
    // accept an unsigned value implicitly.
    static Tavrin::Base::CErrorCode getExportProjectNotEnoughSpaceErrorCode()
    {
        return 0x80160001u;
    }
    static Tavrin::Base::CErrorCode getExportProjectDuplicatedNameErrorCode()
    {
        return 0x80160002u;
    }
    static Tavrin::Base::CErrorCode getExportProjectTooBigFileErrorCode() { return 0x80160004u; }
    // The export to Sildra sets the operation byte to 01 and keeps the cause bytes of the project
    // export: 0x80160001 for missing space becomes 0x80160101, and causes 02 and 04 follow in the
    // same way.
    static Tavrin::Base::CErrorCode getExportToSildraNotEnoughSpaceErrorCode()
    {
        return 0x80160101u;
    }
    static Tavrin::Base::CErrorCode getExportToSildraDuplicatedNameErrorCode()
    {
        return 0x80160102u;
    }
    static Tavrin::Base::CErrorCode getExportToSildraTooBigFileErrorCode() { return 0x80160104u; }
    // Import codes carry operation byte 02. Causes 01 and 02 match those of the exports.
    static Tavrin::Base::CErrorCode getImportProjectNotEnoughSpaceErrorCode()
    {
        return 0x80160201u;
    }
    static Tavrin::Base::CErrorCode getImportProjectDuplicatedNameErrorCode()
    {
        return 0x80160202u;
    }
    // Cause 03 is separate from the 02 of a duplicated name, so 0x80160203 and 0x80160202 tell the
    // two import clashes apart.
    static Tavrin::Base::CErrorCode getImportProjectDuplicatedInterNameErrorCode()
    {
        return 0x80160203u;
    }
    // Cause 05 leaves out 04, which the exports use for a file that is too big, so the last byte
    // does not take on a second meaning here.
    static Tavrin::Base::CErrorCode getImportProjectMissingDatabaseErrorCode()
    {
        return 0x80160205u;
    }
    // Causes are numbered on across operations instead of starting again at 01: operation 03 has
    // this one code, with cause 06, which gives 0x80160306.
    static Tavrin::Base::CErrorCode getFixProjectDatabaseEmptyErrorCode() { return 0x80160306u; }
    // Equal to the project export's code for missing space, so comparing values cannot tell the
    // two apart; only the message it tags can.
    static Tavrin::Base::CErrorCode getProjectManagementNoInternetConnectionErrorCode()
    {
        return 0x80160001u;
    }
    // The third getter to return 0x80160001, so that number cannot serve as a key to look up a
    // cause.
    static Tavrin::Base::CErrorCode getInputDelegateOutOfRangeErrorCode() { return 0x80160001u; }
    // Repeats the value for missing space in the Sildra export, 0x80160101; its operation byte 01
    // says nothing about logos.
    static Tavrin::Base::CErrorCode getLogoFileHandlerReadErrorCode() { return 0x80160101u; }
    // The report export has operation byte 04, not to be mixed up with cause 04 in the last byte:
    // 0x80160404 is a report file that is too big.
    static Tavrin::Base::CErrorCode getExportReportNotEnoughSpaceErrorCode() { return 0x80160401u; }
    static Tavrin::Base::CErrorCode getExportReportDuplicatedNameErrorCode() { return 0x80160402u; }
    static Tavrin::Base::CErrorCode getExportReportTooBigFileErrorCode() { return 0x80160404u; }
};

} // namespace Tavrin::QmlWrapper
