#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QObject>

// Makes sure, once per program start, that the global contact database "Meta.db3" and the
// global logos folder exist in the projects folder; an existing database is never touched.
// Something of that name that does not open as the contact database is moved aside and the
// prototype copied in its place. GUI thread, during start-up.
class LIBQMLBRIDGE_EXPORT ContactManagementController : public QObject
{
public:
    ContactManagementController() = delete;

    static bool initialize();
    // A sound SQLite file with the participants' table: a contact book the unit can use.
    // With `recover`, a write the unit left unfinished (a hot journal) is rolled back first, as
    // at its next use; without it the file is only read.
    static bool isContactDatabase(const QString &path, bool recover = false);
    static bool copyContactDatabase();
    // The same for a given projects folder, logos folder and prototype meta database.
    static bool copyContactDatabase(const QString &projectsRootPath, const QString &logosDirectory,
                                    const QString &prototypeMetaDatabase);
};
