#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QString>

namespace Tavrin::Database {

// Base of the commands that keep a parent's control word ("INS_Control", "OBS_Control") in step
// with its children after a save or delete. The word is read from the row inside the running
// transaction, so an earlier command of the same operation is seen; the new word is written
// through a change recorder and reaches the loaded object after the operation succeeded.
class LIBPROJECTDB_EXPORT CAfterControlWordCommand : public CDomainCommand
{
public:
    CAfterControlWordCommand(CDomainOperation &operation, CommandExecution execution,
                             const CDomainObjectPointer &object);
    ~CAfterControlWordCommand() override;

    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

    static constexpr int AbandonedBit = 1;
    static constexpr int CompletedBit = 2;
    static constexpr int VideoBit = 4;
    // Catalog type flags of an observation's code ("OBS_CodeTypeFlags").
    static constexpr int AbandonFlag = 1;
    static constexpr int StopFlag = 4;

    // The slot of a pipe or node observation photo; 0 for anything else.
    static int pictureSlotOf(const CDomainObjectPointer &photo);

protected:
    CDomainObjectPointer object() const;
    // The column as stored now, inside the running transaction; 0 for an empty value.
    int currentWord(const CDomainObjectPointer &target, const QString &column) const;
    // 0 when written (or when the word is unchanged: nothing to write), 1 when writing failed.
    int writeWord(const CDomainObjectPointer &target, const QString &column, int word,
                  int currentWord);

private:
    CDomainObjectPointer m_object;
};

} // namespace Tavrin::Database
