#include "libprojectdb/project/cprojectxmlreader.h"

#include "libprojectdb/project/cprojecttokenizer.h"
#include "libprojectdb/project/cprojectxmldata.h"

#include <QDateTime>
#include <QScopeGuard>

namespace Tavrin::Database {

CProjectXMLReader::CProjectXMLReader() : m_reader(Misc::XmlLimits{MaxFileSize, MaxDepth}) { }

CProjectXMLReader::~CProjectXMLReader() = default;

bool CProjectXMLReader::nextToken()
{
    m_reader.readNext();
    return !m_reader.hasError() && !m_reader.atEnd();
}

bool CProjectXMLReader::readFile(const QString &fileName, CProjectXMLData &data)
{
    m_file.setFileName(fileName);
    m_data = &data;
    data.clear();
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    // The file stays open while the reader walks it; every return closes it.
    const auto closeFile = qScopeGuard([this] {
        m_reader.clear();
        m_file.close();
    });
    m_reader.setDevice(&m_file);
    bool rootSeen = false;
    bool creationRead = false;
    bool projectRead = false;
    while (nextToken()) {
        if (!m_reader.isStartElement())
            continue;
        switch (CProjectTokenizer::stringToProjectToken(m_reader.name())) {
        case CProjectTokenizer::TokenFile:
            rootSeen = true;
            break;
        case CProjectTokenizer::TokenCreated:
            if (!readCreationInfo())
                return false;
            creationRead = true;
            break;
        case CProjectTokenizer::TokenProject:
            if (!readProjectInfo())
                return false;
            projectRead = true;
            break;
        default:
            m_reader.skipCurrentElement();
            break;
        }
    }
    return !m_reader.hasError() && rootSeen && creationRead && projectRead;
}

bool CProjectXMLReader::readCreationInfo()
{
    return readSection(false);
}

bool CProjectXMLReader::readProjectInfo()
{
    return readSection(true);
}

bool CProjectXMLReader::readSection(bool projectSection)
{
    int depth = 0;
    int current = 0;
    bool textTaken = true;
    while (nextToken()) {
        if (m_reader.isStartElement()) {
            ++depth;
            textTaken = false;
            if (!projectSection) {
                current = CProjectTokenizer::stringToCreationInfoToken(m_reader.name());
                continue;
            }
            current = CProjectTokenizer::stringToProjectInfoToken(m_reader.name());
            if (current != CProjectTokenizer::ProjectName)
                continue;
            for (const QXmlStreamAttribute &attribute : m_reader.attributes()) {
                if (CProjectTokenizer::stringToProjectInfoToken(attribute.name())
                    == CProjectTokenizer::ProjectNameId)
                    m_data->setProjectId(attribute.value().toString());
            }
        } else if (m_reader.isEndElement()) {
            textTaken = true;
            if (--depth < 0)
                return true;
        } else if (m_reader.isCharacters() && !textTaken) {
            // Only the first piece of text after a start tag is the element's value.
            textTaken = true;
            const QString text = m_reader.text().toString();
            if (!projectSection) {
                switch (current) {
                case CProjectTokenizer::CreationDate:
                    m_data->setFileCreationDate(QDateTime::fromString(text, Qt::ISODate));
                    break;
                case CProjectTokenizer::CreationApplication:
                    m_data->setApplicationName(text);
                    break;
                case CProjectTokenizer::CreationVersion:
                    m_data->setApplicationVersion(text);
                    break;
                case CProjectTokenizer::CreationMachine:
                    m_data->setMachineName(text);
                    break;
                case CProjectTokenizer::CreationUser:
                    m_data->setUserName(text);
                    break;
                case CProjectTokenizer::CreationType:
                    m_data->setFileType(text);
                    break;
                default:
                    break;
                }
                continue;
            }
            switch (current) {
            case CProjectTokenizer::ProjectName:
                m_data->setProjectName(text);
                break;
            case CProjectTokenizer::ProjectDescription:
                m_data->setDescription(text);
                break;
            case CProjectTokenizer::ProjectClient:
                m_data->setClientName(text);
                break;
            case CProjectTokenizer::ProjectContractor:
                m_data->setContractorName(text);
                break;
            case CProjectTokenizer::ProjectCreationDate:
                m_data->setProjectCreationDate(QDateTime::fromString(text, Qt::ISODate));
                break;
            case CProjectTokenizer::ProjectDataFilePath:
                m_data->setDataFilePath(text);
                break;
            case CProjectTokenizer::ProjectProjectPath:
                m_data->setProjectPath(text);
                break;
            case CProjectTokenizer::ProjectVersion:
                m_data->setProjectVersion(text);
                break;
            case CProjectTokenizer::ProjectLogin:
                m_data->setLoginData(text);
                break;
            case CProjectTokenizer::ProjectKtSys:
                m_data->setTavrinSysDatabasePath(text);
                break;
            case CProjectTokenizer::ProjectKtUser:
                m_data->setTavrinUserDatabasePath(text);
                break;
            case CProjectTokenizer::ProjectAutoNamingFormat:
                m_data->setAutoNamingFormat(text);
                break;
            case CProjectTokenizer::ProjectAutoNamingSection:
                m_data->setAutonamingCustomSectionFormat(text);
                break;
            case CProjectTokenizer::ProjectAutoNamingNode:
                m_data->setAutonamingCustomNodeFormat(text);
                break;
            default:
                break;
            }
        }
    }
    return false;
}

} // namespace Tavrin::Database
