/*
 * Holds the editable state behind CProjectPropertyLogic: texts, participant records and a chain of
 * choices running from country and language through standard and catalogs to templates. Each
 * choice in that chain pairs a current id or code with a vector of items to pick from. The text
 * and participant setters are handed a member function of the public object, which ties a field to
 * its own notification. A loaded project's selection is kept apart from the current one, so the
 * two can be compared position by position.
 */
#pragma once

#include "libapplogic/cpropertylistitem.h"
#include "libprojectdb/io/record.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace Tavrin::CATManagement {
class CCatalogTemplateRegistry;
}

namespace Tavrin::AppLogic {

class CProjectPropertyLogic;

class CProjectPropertyLogicPrivate : public QObject
{
    Q_OBJECT

public:
    // These are QString objects initialised outside the class, so initialisers of statics in other
    // source files must not read them: the order between source files is not fixed.
    static const QString typeSimpleProjectStr;
    static const QString typeStandardProjectStr;
    static const QString type3dprojectStr;
    static const QString typeZDprojectStr;
    static const QString typeLegacy3dprojectStr;
    // The selectable project types.
    static const QSet<QString> &getProjectTypes();

    CProjectPropertyLogicPrivate(CProjectPropertyLogic &q,
                                 CATManagement::CCatalogTemplateRegistry *registry);

    // Names and texts.
    bool setName(QString &field, const QString &text, void (CProjectPropertyLogic::*changed)(),
                 bool partOfFullName);
    // One setter serves many fields: the caller passes the field by reference together with the
    // member of the public object that belongs to it. The types cannot tell one QString field from
    // another, so a mismatched pair still compiles.
    bool setText(QString &field, const QString &text, void (CProjectPropertyLogic::*changed)());
    // No field holds a full name; the prefix, middle and suffix are stored separately.
    QString glenmarFullName() const;
    bool setParticipant(const QVariant &values, Database::Record &record,
                        void (CProjectPropertyLogic::*changed)());
    QDateTime normalizeDateTime(const QDateTime &dateTime) const;
    void parseGlenmarFieldsFromMetaDatabase(const QString &metaDatabase);

    // Selection.
    void updateTranslations();
    void buildCountryList();
    // The updateDependants parameter recurs in the setters for country, language, standard and
    // catalogs, but not in the template setters, which sit at the end of the chain.
    bool setCountryCode(const QString &code, bool updateDependants);
    bool setLanguageCode(const QString &code, bool updateDependants);
    void updateStandardsAndCatalogs(bool updateDependants);
    // Being const and returning a new vector, this leaves m_standardList untouched; storing the
    // result is up to the caller.
    QVector<CPropertyListItem> getStandardsFor(const QString &countryCode,
                                               const QString &languageCode, int objectTypes,
                                               bool only3d) const;
    QString getStandardFor(const QString &sectionCatalogId, const QString &lateralCatalogId,
                           const QString &countryCode, const QString &languageCode) const;
    QString getDefaultStandard(const QString &countryCode, const QString &languageCode) const;
    QString standardName(const QString &key) const;
    QString defaultStandard() const;
    bool setStandardAndUpdateCatalogs(const QString &key, bool updateDependants);
    void setCatalogs();
    void updateDependentProperties(const QVector<CPropertyListItem> &pipeCatalogList);
    bool setSectionCatalogId(const QString &id, bool updateDependants);
    bool setLateralCatalogId(const QString &id, bool updateDependants);
    bool setNodeCatalogId(const QString &id, bool updateDependants);
    bool setSectionTemplateId(const QString &id);
    bool setLateralTemplateId(const QString &id);
    bool setNodeTemplateId(const QString &id);
    bool setProjectType(const QString &code);
    QString getDefaultSectionCatalog() const;
    QString getDefaultLateralCatalog() const;
    QString getDefaultNodeCatalog() const;
    QVector<CPropertyListItem> templatesForCatalog(const QString &catalogId) const;
    QString getDefaultTemplateForCatalog(const QString &catalogId) const;
    QString getDefaultSectionTemplate() const;
    QString getDefaultLateralTemplate() const;
    QString getDefaultNodeTemplate() const;
    CPropertyListItem projectTypeItem(const QString &code, const QString &key) const;

    // Static, so it sees no members: the list passed in is the only state it is given to change.
    static void insertSortedByText(QVector<CPropertyListItem> &list, const CPropertyListItem &item);

    QVector<CPropertyListItem> m_countryList;
    QVector<CPropertyListItem> m_languageList;
    QVector<CPropertyListItem> m_standardList;
    QVector<CPropertyListItem> m_sectionCatalogList;
    QVector<CPropertyListItem> m_sectionTemplateList;
    QVector<CPropertyListItem> m_lateralCatalogList;
    QVector<CPropertyListItem> m_lateralTemplateList;
    QVector<CPropertyListItem> m_nodeCatalogList;
    QVector<CPropertyListItem> m_nodeTemplateList;
    // QHash keeps no order, so these serve lookups by key; display order has to come from the
    // vectors.
    QHash<QString, QString> m_projectTypeNames;
    QHash<QString, QString> m_countryNames;
    QHash<QString, QString> m_languageNames;
    QString m_projectName;
    QString m_glenmarPrefix;
    QString m_glenmarMiddle;
    QString m_glenmarSuffix;
    QString m_projectType;
    QString m_coordSystem;
    QString m_projectReference;
    QString m_projectSummary;
    QString m_projectStudy;
    // Kept as text, whereas normalizeDateTime works on QDateTime, so moving between the two needs
    // a conversion.
    QString m_projectDate;
    QString m_projectComment;
    QString m_projectDescription;
    QString m_countryCode;
    QString m_languageCode;
    QString m_standard;
    QString m_sectionCatalogId;
    QString m_lateralCatalogId;
    QString m_nodeCatalogId;
    QString m_sectionTemplateId;
    QString m_lateralTemplateId;
    QString m_nodeTemplateId;
    QString m_defaultSectionCatalogId;
    QString m_defaultLateralCatalogId;
    QString m_defaultNodeCatalogId;
    Database::Record m_clientRecord;
    Database::Record m_contractorRecord;
    Database::Record m_managerRecord;
    // Both pointers are raw and the class declares no destructor, so its own destruction deletes
    // neither object.
    CProjectPropertyLogic *q_ptr;
    CATManagement::CCatalogTemplateRegistry *m_registry;
    // The catalog and template choice as a stored project was loaded (country, language,
    // standard, three catalogs, three templates); empty while no project is loaded. A loaded
    // project keeps the stored columns of every choice the operator left as it was.
    QStringList m_loadedSelection;
    // The places of the choices in a selection; the job's columns follow from Standard on.
    enum Choice { CountryChoice, LanguageChoice, StandardChoice, SectionTemplateChoice = 6 };
    // The order must match Choice and m_loadedSelection: country 0, language 1, standard 2,
    // catalogs 3 to 5, templates 6 to 8. That is why SectionTemplateChoice is set to 6 explicitly,
    // skipping the catalogs after StandardChoice.
    QStringList selection() const;

private slots:
    void onTranslationChanged();
};

} // namespace Tavrin::AppLogic
