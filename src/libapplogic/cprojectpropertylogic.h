#pragma once

#include "libapplogic/cpropertylistitem.h"
#include "libapplogic/libapplogic_export.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/io/record.h"

#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QVector>

namespace Tavrin::CATManagement {
class CCatalogTemplateRegistry;
}

namespace Tavrin::Database {
class CJobObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::AppLogic {

class CProjectPropertyLogicPrivate;

// The rules of the project form: the chained choice of project type, country, language,
// standard, catalogs and templates; the project's names, texts, date, coordinate system and
// participants; loading a project and its job, and the change set that writes them back.
// Setters return whether the stored value changed. GUI thread; nothing here writes a database.
class LIBAPPLOGIC_EXPORT CProjectPropertyLogic : public QObject
{
    Q_OBJECT

public:
    // Reads the core application's registry.
    explicit CProjectPropertyLogic(QObject *parent = nullptr);
    CProjectPropertyLogic(CATManagement::CCatalogTemplateRegistry *registry, QObject *parent);
    ~CProjectPropertyLogic() override;

    QString projectName() const;
    bool setProjectName(const QString &name);
    QString glenmarPrefix() const;
    bool setGlenmarPrefix(const QString &prefix);
    QString glenmarMiddle() const;
    bool setGlenmarMiddle(const QString &middle);
    QString glenmarSuffix() const;
    bool setGlenmarSuffix(const QString &suffix);
    QString glenmarFullName() const;
    bool hasGlenmarData() const;
    // False while the date text is set but reads as no ISO 8601 date: the change set then
    // leaves the stored date alone, and the form shows the row as invalid.
    bool isProjectDateValid() const;
    QString projectReference() const;
    bool setProjectReference(const QString &text);
    QString projectSummary() const;
    bool setProjectSummary(const QString &text);
    QString projectStudy() const;
    bool setProjectStudy(const QString &text);
    QString projectDate() const;
    bool setProjectDate(const QString &text);
    QString projectComment() const;
    bool setProjectComment(const QString &text);
    QString projectDescription() const;
    bool setProjectDescription(const QString &text);
    QString coordSystem() const;
    bool setCoordSystem(const QString &text);

    Database::Record clientRecord() const;
    Database::Record contractorRecord() const;
    Database::Record managerRecord() const;
    bool setClientRecord(const QVariant &values);
    bool setContractorRecord(const QVariant &values);
    bool setManagerRecord(const QVariant &values);

    Database::CDomainObjectChangeSet getChangeSet() const;
    void setProjectAndJobData(const QSharedPointer<Database::CProjectObject> &project,
                              const QSharedPointer<Database::CJobObject> &job);

    QString countryCode() const;
    QString languageCode() const;
    QString standard() const;
    QString projectType() const;
    QString sectionCatalogId() const;
    QString lateralCatalogId() const;
    QString nodeCatalogId() const;
    QString sectionTemplateId() const;
    QString lateralTemplateId() const;
    QString nodeTemplateId() const;
    bool setCountryCode(const QString &code);
    bool setLanguageCode(const QString &code);
    bool setStandard(const QString &key);
    bool setProjectType(const QString &code);
    bool setSectionCatalogId(const QString &id);
    bool setLateralCatalogId(const QString &id);
    bool setNodeCatalogId(const QString &id);
    bool setSectionTemplateId(const QString &id);
    bool setLateralTemplateId(const QString &id);
    bool setNodeTemplateId(const QString &id);

    QVector<CPropertyListItem> countryList() const;
    QVector<CPropertyListItem> languageList() const;
    QVector<CPropertyListItem> standardList() const;
    // The text the operator sees for a standard key, also for one the list does not offer.
    QString standardName(const QString &key) const;
    // The name of a catalog of the registry (its key), or the id when the registry lacks it.
    QString catalogName(const QString &catalogId) const;
    QVector<CPropertyListItem> sectionCatalogList() const;
    QVector<CPropertyListItem> sectionTemplateList() const;
    QVector<CPropertyListItem> lateralCatalogList() const;
    QVector<CPropertyListItem> lateralTemplateList() const;
    QVector<CPropertyListItem> nodeCatalogList() const;
    QVector<CPropertyListItem> nodeTemplateList() const;
    bool isCountryListAvailable() const;
    bool isLanguageListAvailable() const;
    bool isStandardListAvailable() const;
    bool isSectionCatalogListAvailable() const;
    bool isSectionTemplateListAvailable() const;
    bool isLateralCatalogListAvailable() const;
    bool isLateralTemplateListAvailable() const;
    bool isNodeCatalogListAvailable() const;
    bool isNodeTemplateListAvailable() const;

    QVector<CPropertyListItem> projectTypeList(bool simpleOnly, bool with3d, bool withSimple) const;
    CPropertyListItem projectTypeSimple() const;
    CPropertyListItem projectTypeStandard() const;
    CPropertyListItem projectType3d() const;
    QString getProjectTypeString() const;

signals:
    void projectNameChanged();
    void glenmarPrefixChanged();
    void glenmarMiddleChanged();
    void glenmarSuffixChanged();
    void glenmarFullNameChanged();
    void projectReferenceChanged();
    void projectSummaryChanged();
    void projectStudyChanged();
    void projectDateChanged();
    void projectCommentChanged();
    void projectDescriptionChanged();
    void countryCodeChanged();
    void languageCodeChanged();
    void standardChanged();
    void projectTypeChanged();
    void projectionChanged();
    void clientChanged();
    void contractorChanged();
    void managerChanged();
    void sectionCatalogIdChanged();
    void sectionTemplateIdChanged();
    void lateralCatalogIdChanged();
    void lateralTemplateIdChanged();
    void nodeCatalogIdChanged();
    void nodeTemplateIdChanged();
    void countryListChanged();
    void languageListChanged();
    void standardListChanged();
    void sectionCatalogListChanged();
    void sectionTemplateListChanged();
    void lateralCatalogListChanged();
    void lateralTemplateListChanged();
    void nodeCatalogListChanged();
    void nodeTemplateListChanged();

private:
    friend class CProjectPropertyLogicPrivate;
    QScopedPointer<CProjectPropertyLogicPrivate> d_ptr;
};

} // namespace Tavrin::AppLogic
