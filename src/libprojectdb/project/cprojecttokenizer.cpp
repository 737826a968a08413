#include "libprojectdb/project/cprojecttokenizer.h"

#include "libprojectdb/schema/databaseconstants.h"

#include <QList>
#include <QPair>

#include <atomic>

namespace Tavrin::Database {

namespace {

using ProjectTokenTable = QList<QPair<QLatin1String, int>>;

struct ProjectTokenTables
{
    ProjectTokenTable project;
    ProjectTokenTable creation;
    ProjectTokenTable projectInfo;
};

std::atomic<ProjectTokenTables *> projectTokenTables{nullptr};

// Fifteen names at most: comparing the stream's view with each constant in turn allocates
// nothing and is as quick as hashing the view would be.
int lookUpProjectToken(const ProjectTokenTable ProjectTokenTables::*table, QStringView name)
{
    const ProjectTokenTables *tables = projectTokenTables.load();
    if (!tables)
        return 0;
    for (const auto &entry : tables->*table) {
        if (name == entry.first)
            return entry.second;
    }
    return 0;
}

} // namespace

void CProjectTokenizer::initialize()
{
    if (projectTokenTables.load())
        return;
    auto *tables = new ProjectTokenTables;
    tables->project = {
            {TKN_FILE, TokenFile}, {TKN_CREATED, TokenCreated}, {TKN_PROJECT, TokenProject}};
    tables->creation = {
            {TKN_CREATED_DATE, CreationDate},       {TKN_CREATED_APP, CreationApplication},
            {TKN_CREATED_VERSION, CreationVersion}, {TKN_CREATED_MACHINE, CreationMachine},
            {TKN_CREATED_USER, CreationUser},       {TKN_CREATED_TYPE, CreationType}};
    tables->projectInfo = {{TKN_PROJECT_NAME, ProjectName},
                           {TKN_PROJECT_NAME_ID, ProjectNameId},
                           {TKN_PROJECT_DESCRIPTION, ProjectDescription},
                           {TKN_PROJECT_CLIENT, ProjectClient},
                           {TKN_PROJECT_CONTRACTOR, ProjectContractor},
                           {TKN_PROJECT_CREATION_DATE, ProjectCreationDate},
                           {TKN_PROJECT_DATA_FILE_PATH, ProjectDataFilePath},
                           {TKN_PROJECT_PROJECT_PATH, ProjectProjectPath},
                           {TKN_PROJECT_VERSION, ProjectVersion},
                           {TKN_PROJECT_LOGIN, ProjectLogin},
                           {TKN_PROJECT_KTSYS, ProjectKtSys},
                           {TKN_PROJECT_KTUSER, ProjectKtUser},
                           {TKN_PROJECT_AUTONAMING_FORMAT, ProjectAutoNamingFormat},
                           {TKN_PROJECT_AUTONAMING_SECTION, ProjectAutoNamingSection},
                           {TKN_PROJECT_AUTONAMING_NODE, ProjectAutoNamingNode}};
    projectTokenTables.store(tables);
}

void CProjectTokenizer::finalize()
{
    delete projectTokenTables.exchange(nullptr);
}

bool CProjectTokenizer::isInitialized()
{
    return projectTokenTables.load() != nullptr;
}

CProjectTokenizer::ProjectToken CProjectTokenizer::stringToProjectToken(QStringView name)
{
    return ProjectToken(lookUpProjectToken(&ProjectTokenTables::project, name));
}

CProjectTokenizer::CreationInfoToken CProjectTokenizer::stringToCreationInfoToken(QStringView name)
{
    return CreationInfoToken(lookUpProjectToken(&ProjectTokenTables::creation, name));
}

CProjectTokenizer::ProjectInfoToken CProjectTokenizer::stringToProjectInfoToken(QStringView name)
{
    return ProjectInfoToken(lookUpProjectToken(&ProjectTokenTables::projectInfo, name));
}

} // namespace Tavrin::Database
