#pragma once

#include "libcatalog/icatalogfilenameprovider.h"
#include "libcatmanager/ccatalogdescriptor.h"
#include "libcatmanager/ccatalogtemplatemap.h"
#include "libcatmanager/ctemplatedescriptor.h"
#include "libcatmanager/libcatmanager_export.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Tavrin::CATManagement {

// The directory of catalogs and templates on the unit, which pair, and which are allowed for a
// country and language. Filled completely by its constructor (on the GUI thread at start-up);
// afterwards only read, and every lookup may run on any thread without a lock.
class LIBCATMANAGER_EXPORT CCatalogTemplateRegistry : public ICatalogFileNameProvider
{
public:
    struct JoiningCatTpl
    {
        QString catalogId;
        QString defaultTpl;
    };
    using CatalogHash = QHash<QString, CCatalogDescriptor *>;
    using TemplateHash = QHash<QString, CTemplateDescriptor *>;
    using MappingList = QList<CCatalogTemplateMap *>;
    using JoiningTable = QMultiHash<QString, JoiningCatTpl>;

    // No catalogs, templates or mappings; the allowed set and joining table are still filled.
    CCatalogTemplateRegistry();
    // Takes ownership of the pointed-to descriptors and mappings.
    CCatalogTemplateRegistry(const CatalogHash &catalogs, const TemplateHash &templates,
                             const MappingList &mappings);
    ~CCatalogTemplateRegistry() override;
    CCatalogTemplateRegistry(const CCatalogTemplateRegistry &) = delete;
    CCatalogTemplateRegistry &operator=(const CCatalogTemplateRegistry &) = delete;

    QString findCatalogFileName(const QString &catalogId) override;

    CCatalogDescriptor *catalogByUniqueId(const QString &catalogId) const;
    CTemplateDescriptor *templateByUniqueId(const QString &templateId) const;
    bool isCatAllowed(const QString &countryCode, const QString &languageCode,
                      const QString &catalogId) const;
    QList<CCatalogDescriptor *> getCatalogsFor(const QString &countryCode,
                                               const QString &languageCode,
                                               CCatalogDescriptor::ObjectTypes objectTypes,
                                               bool only3D) const;
    QStringList availableCountries() const;
    QStringList languagesForCountry(const QString &countryCode) const;
    QList<CTemplateDescriptor *> templatesForCatalog(const QString &catalogId) const;
    // The joining key is the project's country + "_" + language.
    CTemplateDescriptor *defaultTemplateForCatalog(const QString &catalogId,
                                                   const QString &joiningKey) const;
    int mappingCount() const;
    const CCatalogTemplateMap *mappingByIndex(int index) const;
    CCatalogTemplateMap *mappingByIndex(int index);

    // The enabled keys of an allowed-catalogs file; with fromResource the name is looked up in
    // the compiled-in resources.
    QSet<QString> loadAllowedCatalogs(const QString &fileName, bool fromResource) const;
    void setupAllowedCatalogs();
    void setupPlumberCatalogs();

    // The joining table and allowed set as built, for diagnostics.
    const JoiningTable &joiningTable() const { return m_joining; }
    const QSet<QString> &allowedCatalogs() const { return m_allowedCatalogs; }

    // The English catalog offered in every country that has any allowed catalog.
    static const char PlumberCatalogId[];

private:
    void setupTables();

    CatalogHash m_catalogs;
    TemplateHash m_templates;
    MappingList m_mappings;
    JoiningTable m_joining;
    QSet<QString> m_allowedCatalogs;
};

} // namespace Tavrin::CATManagement
