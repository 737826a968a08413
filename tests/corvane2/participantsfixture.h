#pragma once

#include "libqmlbridge/testapplication.h"

#include "libmisc/capplicationdirectories.h"

// The template registry of the core application, as the program has it.
namespace ParticipantsFixture {

// A registry with one data template whose participant form shows the given columns, in order;
// then the core application's init.
inline bool installTemplate(const QString &id, const QStringList &participantColumns)
{
    QList<QPair<QString, bool>> columns;
    for (const QString &column : participantColumns)
        columns.append({column, false});
    return installTemplatesAndInit({{id, QStringLiteral("tpl_participants"), QString()}})
           && writeTestFile(CApplicationDirectories::templateDirectory()
                                    + QStringLiteral("tpl_participants.xml"),
                            templateWithColumns(id, QStringLiteral("detail_participant"),
                                                QStringLiteral("PARTICIPANT"), columns));
}

} // namespace ParticipantsFixture
