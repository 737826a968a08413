#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QStringView>

#include <cstdint>

namespace Tavrin::Database {

// Maps the names of the project file to small numbers, one table per context; 0 for a name the
// table does not hold. Set up by initialize() before any use and only read afterwards, so any
// thread may look up; names compare exactly, without allocating.
class LIBPROJECTDB_EXPORT CProjectTokenizer
{
public:
    enum ProjectToken : int32_t {
        TokenUnknown = 0,
        TokenFile = 1,
        TokenCreated = 2,
        TokenProject = 3
    };
    enum CreationInfoToken : int32_t {
        CreationUnknown = 0,
        CreationDate = 1,
        CreationApplication = 2,
        CreationVersion = 3,
        CreationMachine = 4,
        CreationUser = 5,
        CreationType = 6
    };
    enum ProjectInfoToken : int32_t {
        ProjectUnknown = 0,
        ProjectName = 1,
        ProjectNameId = 2,
        ProjectDescription = 3,
        ProjectClient = 4,
        ProjectContractor = 5,
        ProjectCreationDate = 6,
        ProjectDataFilePath = 7,
        ProjectProjectPath = 8,
        ProjectVersion = 9,
        ProjectLogin = 10,
        ProjectKtSys = 11,
        ProjectKtUser = 12,
        ProjectAutoNamingFormat = 13,
        ProjectAutoNamingSection = 14,
        ProjectAutoNamingNode = 15
    };

    CProjectTokenizer() = delete;

    static void initialize();
    static void finalize();
    static bool isInitialized();

    static ProjectToken stringToProjectToken(QStringView name);
    static CreationInfoToken stringToCreationInfoToken(QStringView name);
    static ProjectInfoToken stringToProjectInfoToken(QStringView name);
};

} // namespace Tavrin::Database
