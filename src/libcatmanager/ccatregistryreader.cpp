#include "libcatmanager/ccatregistryreader.h"

#include "libcatmanager/ccatregistrytokenizer.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"

#include <QFile>

namespace Tavrin::CATManagement {

using Tavrin::Logging::CLogger;
using T = CCATRegistryTokenizer;

namespace {

const char logSource[] = "CATManagementLibrary";

QString replacedCustomType(const QString &text)
{
    return text.trimmed() == QLatin1String("DWA-M149") ? QStringLiteral("DWA-M149 2006") : text;
}

QString replacedDescription(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("DWA M 149-2"))
        return QStringLiteral("DWA M 149-2 2006");
    if (trimmed == QLatin1String("Svensk Vatten T25 2012"))
        return QStringLiteral("Svensk Vatten T25 2022");
    return text;
}

CCatalogDescriptor::ObjectTypes objectTypeOf(const QString &text)
{
    if (text == QLatin1String("SEC"))
        return CCatalogDescriptor::ObjectTypeSection;
    if (text == QLatin1String("LAT"))
        return CCatalogDescriptor::ObjectTypeLateral;
    if (text == QLatin1String("NOD"))
        return CCatalogDescriptor::ObjectTypeNode;
    return {};
}

CTemplateDescriptor::Unit unitOf(const QString &text)
{
    if (text == QLatin1String("m"))
        return CTemplateDescriptor::UnitMetric;
    if (text == QLatin1String("ft"))
        return CTemplateDescriptor::UnitImperial;
    return CTemplateDescriptor::UnitNone;
}

} // namespace

CCATRegistryReader::CCATRegistryReader() : m_reader(new Misc::BoundedXmlReader) { }

CCATRegistryReader::~CCATRegistryReader()
{
    clear();
    delete m_reader;
}

void CCATRegistryReader::clear()
{
    qDeleteAll(m_catalogs);
    qDeleteAll(m_templates);
    qDeleteAll(m_mappings);
    m_catalogs.clear();
    m_templates.clear();
    m_mappings.clear();
}

bool CCATRegistryReader::readRegistryFile(const QString &path, CCatalogTemplateRegistry *&registry)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        registry = new CCatalogTemplateRegistry();
        CLogger::logMessage(CLogger::Error, QLatin1String(logSource),
                            QStringLiteral("CatalogTemplateRegsitry.xml not found."));
        return false;
    }

    m_reader->clear();
    m_reader->setDevice(&file);
    while (!m_reader->atEnd()) {
        m_reader->readNext();
        if (!m_reader->isStartElement())
            continue;
        switch (T::stringRefToNodeToken(m_reader->name())) {
        case T::NodeCatalog: {
            CCatalogDescriptor *catalog = readCatalog();
            delete m_catalogs.value(catalog->id(), nullptr); // a later row takes its place
            m_catalogs.insert(catalog->id(), catalog);
            break;
        }
        case T::NodeTemplate: {
            CTemplateDescriptor *descriptor = readTemplate();
            delete m_templates.value(descriptor->id(), nullptr);
            m_templates.insert(descriptor->id(), descriptor);
            break;
        }
        case T::NodeMapping:
            m_mappings.append(readCatalogTemplateMap());
            break;
        default:
            break; // enclosing elements play no part; their rows are read
        }
    }

    if (m_reader->hasError()) {
        registry = new CCatalogTemplateRegistry();
        // Line and column follow the message, so that a broken row can be found in the file.
        const QVariant where[] = {QStringLiteral("line"), m_reader->lineNumber(),
                                  QStringLiteral("column"), m_reader->columnNumber()};
        CLogger::logMessage(CLogger::Error, QLatin1String(logSource),
                            QStringLiteral("CATRegistryReader::readRegistryFile(...): \n")
                                    + m_reader->errorString(),
                            where, 4);
        m_reader->clear();
        return false;
    }
    m_reader->clear();
    registry = new CCatalogTemplateRegistry(m_catalogs, m_templates, m_mappings);
    m_catalogs.clear();
    m_templates.clear();
    m_mappings.clear();
    return true;
}

CCatalogDescriptor *CCATRegistryReader::readCatalog()
{
    auto *catalog = new CCatalogDescriptor;
    while (m_reader->readNextStartElement()) {
        const int column = T::stringRefToCatalogElement(m_reader->name());
        if (column == 0) {
            m_reader->skipCurrentElement();
            continue;
        }
        const QString text = m_reader->readElementText();
        switch (column) {
        case T::CDIR_PK:
            catalog->setId(text);
            break;
        case T::CDIR_Key:
            catalog->setKey(text);
            break;
        case T::CDIR_BaseType:
            catalog->setBaseType(text);
            break;
        case T::CDIR_CustomType:
            catalog->setCustomType(replacedCustomType(text));
            break;
        case T::CDIR_Country:
            catalog->setCountryCode(text);
            break;
        case T::CDIR_Language:
            catalog->setLanguageCode(text);
            break;
        case T::CDIR_ObjectType:
            catalog->setObjectType(objectTypeOf(text));
            break;
        case T::CDIR_Description:
            catalog->setDescription(replacedDescription(text));
            break;
        case T::CDIR_SortOrder:
            catalog->setSortOrder(text.toInt(nullptr, 10));
            break;
        }
    }
    return catalog;
}

CTemplateDescriptor *CCATRegistryReader::readTemplate()
{
    auto *descriptor = new CTemplateDescriptor;
    while (m_reader->readNextStartElement()) {
        const int column = T::stringRefToTemplateElement(m_reader->name());
        if (column == 0) {
            m_reader->skipCurrentElement();
            continue;
        }
        const QString text = m_reader->readElementText();
        switch (column) {
        case T::TPL_PK:
            descriptor->setId(text);
            break;
        case T::TPL_Key:
            descriptor->setKey(text);
            break;
        case T::TPL_Type:
            descriptor->setType(text);
            break;
        case T::TPL_Description:
            descriptor->setDescription(text);
            break;
        case T::TPL_Unit:
            descriptor->setUnit(unitOf(text));
            break;
        case T::TPL_Version:
            descriptor->setVersion(text);
            break;
        case T::TPL_SortOrder:
            descriptor->setSortOrder(text.toInt(nullptr, 10));
            break;
        }
    }
    return descriptor;
}

CCatalogTemplateMap *CCATRegistryReader::readCatalogTemplateMap()
{
    QString id;
    QString catalogId;
    QString templateId;
    bool isDefault = false;
    while (m_reader->readNextStartElement()) {
        const int column = T::stringRefToCatTplMapElement(m_reader->name());
        if (column == 0) {
            m_reader->skipCurrentElement();
            continue;
        }
        const QString text = m_reader->readElementText();
        switch (column) {
        case T::CTX_PK:
            id = text;
            break;
        case T::CTX_CatalogDir_FK:
            catalogId = text;
            break;
        case T::CTX_Template_FK:
            templateId = text;
            break;
        case T::CTX_IsStart:
            isDefault = text == QLatin1String("true");
            break;
        }
    }
    return new CCatalogTemplateMap(id, catalogId, templateId, isDefault);
}

} // namespace Tavrin::CATManagement
