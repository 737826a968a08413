#include "libprojectdb/project/cprojectxmlwriter.h"

#include "libmisc/wholefile.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace Tavrin::Database {

namespace {

QString projectFileDate(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(Qt::ISODate) : QString();
}

bool writeDocument(QIODevice &file, const CProjectXMLData &data)
{
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(TKN_FILE);
    writer.writeStartElement(TKN_CREATED);
    writer.writeTextElement(TKN_CREATED_DATE, projectFileDate(data.fileCreationDate()));
    writer.writeTextElement(TKN_CREATED_APP, data.applicationName());
    writer.writeTextElement(TKN_CREATED_VERSION, data.applicationVersion());
    writer.writeTextElement(TKN_CREATED_MACHINE, data.machineName());
    writer.writeTextElement(TKN_CREATED_USER, data.userName());
    writer.writeTextElement(TKN_CREATED_TYPE, data.fileType());
    writer.writeEndElement();
    writer.writeStartElement(TKN_PROJECT);
    writer.writeStartElement(TKN_PROJECT_NAME);
    writer.writeAttribute(TKN_PROJECT_NAME_ID, data.projectId());
    writer.writeCharacters(data.projectName());
    writer.writeEndElement();
    writer.writeTextElement(TKN_PROJECT_DESCRIPTION, data.description());
    writer.writeTextElement(TKN_PROJECT_CLIENT, data.clientName());
    writer.writeTextElement(TKN_PROJECT_CONTRACTOR, data.contractorName());
    writer.writeTextElement(TKN_PROJECT_CREATION_DATE, projectFileDate(data.projectCreationDate()));
    writer.writeTextElement(TKN_PROJECT_DATA_FILE_PATH, data.dataFilePath());
    writer.writeTextElement(TKN_PROJECT_PROJECT_PATH, data.projectPath());
    writer.writeTextElement(TKN_PROJECT_VERSION, data.projectVersion());
    writer.writeTextElement(TKN_PROJECT_LOGIN, data.loginData());
    writer.writeTextElement(TKN_PROJECT_KTSYS, data.tavrinSysDatabasePath());
    writer.writeTextElement(TKN_PROJECT_KTUSER, data.tavrinUserDatabasePath());
    writer.writeTextElement(TKN_PROJECT_AUTONAMING_FORMAT, data.autoNamingFormat());
    writer.writeTextElement(TKN_PROJECT_AUTONAMING_SECTION, data.autonamingCustomSectionFormat());
    writer.writeTextElement(TKN_PROJECT_AUTONAMING_NODE, data.autonamingCustomNodeFormat());
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError();
}

} // namespace

CProjectXMLWriter::CProjectXMLWriter() = default;

CProjectXMLWriter::~CProjectXMLWriter() = default;

bool CProjectXMLWriter::writeFile(const QString &fileName, const CProjectXMLData &data)
{
    // Nothing replaces the old file unless every byte was written.
    return bool(Misc::WholeFile::save(
            fileName, [&data](QSaveFile &file) { return writeDocument(file, data); }));
}

bool CProjectXMLWriter::writeNewFile(const QString &fileName, const CProjectXMLData &data)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::NewOnly))
        return false;
    const bool written = writeDocument(file, data);
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool CProjectXMLWriter::updateProjectZDFile(DBTableType tableType,
                                            const CDomainObjectChangeSetPrivate &changeSet,
                                            const QString &projectPath)
{
    if (tableType != DBTableTypeProject && tableType != DBTableTypeJob)
        return true;
    const QString fileName = CDBFileSystemUtils::projectXMLFileNameFromProjectPath(projectPath);
    const QString lockFileName = fileName + QStringLiteral(".lock");
    QLockFile lock(lockFileName);
    if (!lockProjectFile(lock, lockFileName))
        return false;
    CProjectXMLData data;
    if (!CProjectXMLReader().readFile(fileName, data))
        return false;
    if (tableType == DBTableTypeJob)
        return true;
    bool changed = false;
    const QString nameKey = MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_NAME1_COLUMN);
    for (DBTableType table : {DBTableTypeProject, DBTableTypeParticipant}) {
        const QHash<QString, QVariant> *values = changeSet.dataForTable(table);
        if (!values)
            continue;
        if (values->contains(PROJECT_DESCRIPTION_COLUMN)) {
            data.setDescription(values->value(PROJECT_DESCRIPTION_COLUMN).toString());
            changed = true;
        }
        if (values->contains(V_CLIENT_REF)) {
            data.setClientName(values->value(V_CLIENT_REF).toMap().value(nameKey).toString());
            changed = true;
        }
        if (values->contains(V_CONTRACTOR_REF)) {
            data.setContractorName(
                    values->value(V_CONTRACTOR_REF).toMap().value(nameKey).toString());
            changed = true;
        }
    }
    return !changed || CProjectXMLWriter().writeFile(fileName, data);
}

bool CProjectXMLWriter::lockProjectFile(QLockFile &lock, const QString &lockFileName)
{
    // A process killed between creating the lock file and writing its name into it leaves the
    // file empty, which QLockFile takes for stale only once it is 30 s old. A live owner, in
    // this process too, writes its name at once: only an empty file some seconds old is stale.
    while (!lock.tryLock(100)) {
        if (lock.error() != QLockFile::LockFailedError)
            return false;
        const QFileInfo file(lockFileName);
        if (file.exists() && file.size() == 0
            && file.lastModified().msecsTo(QDateTime::currentDateTime()) > EmptyLockStaleMs)
            lock.removeStaleLockFile();
    }
    return true;
}

} // namespace Tavrin::Database
