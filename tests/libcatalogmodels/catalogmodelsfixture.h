#pragma once

#include "../libcatalog/catalogfixture.h"

#include "libcatalog/catalogconfigdata.h"

#include <QTemporaryDir>

// Catalog files installed into a folder of their own under chosen ids, read by the real catalog
// manager through the test's file name provider.
class CatalogFiles
{
public:
    CatalogFiles()
    {
        Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(&m_provider);
        Tavrin::Catalogs::CatalogConfigData::setCatalogFolderPath(m_dir.path() + QLatin1Char('/'));
    }
    ~CatalogFiles() { Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(nullptr); }
    CatalogFiles(const CatalogFiles &) = delete;
    CatalogFiles &operator=(const CatalogFiles &) = delete;

    bool install(const QString &catalogId, const QString &fixture)
    {
        const QString xml = readFixture(fixture);
        const QString fileName = catalogId + QStringLiteral(".xml");
        if (xml.isEmpty() || !writeCatalogFile(m_dir.filePath(fileName), xml))
            return false;
        m_provider.add(catalogId, fileName);
        return true;
    }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    TestFileNameProvider m_provider;
};
