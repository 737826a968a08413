/*
 * Offers template loading and catalog profile selection as properties with change signals. A
 * client sets the catalog id and template id, then follows three separate statuses: one for the
 * template, one for the catalog and one for the match between the catalog and the template's
 * profile. The catalog is looked up only once a template with a profile id is there, so the
 * catalog id is best set before the template id.
 */
#pragma once

#include "libcatmanager/catmanagementerror.h"
#include "libcatmanager/libcatmanager_export.h"
#include "libsharedbase/types/guid.h"

#include <QObject>
#include <QSharedPointer>

namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::CATManagement {

class CTemplateManager;

// Obtains a template through the template manager and applies its catalog profile to a
// catalog, reporting each step as a status. Lives on the main thread.
class LIBCATMANAGER_EXPORT CCatalogAndTemplateLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString templateId READ templateId WRITE setTemplateId NOTIFY templateIdChanged)
    Q_PROPERTY(QString catalogId READ catalogId WRITE setCatalogId NOTIFY catalogIdChanged)
    Q_PROPERTY(TemplateStatus templateStatus READ templateStatus NOTIFY templateStatusChanged)
    Q_PROPERTY(CatalogStatus catalogStatus READ catalogStatus NOTIFY catalogStatusChanged)
    Q_PROPERTY(CatalogProfileStatus catalogProfileStatus READ catalogProfileStatus NOTIFY
                       catalogProfileStatusChanged)

public:
    // A load goes from Loading to Ready or Error; a cached template goes to Ready directly, and an
    // empty id leads back to None.
    enum TemplateStatus {
        TemplateStatusNone = 0,
        TemplateStatusLoading = 1,
        TemplateStatusReady = 2,
        TemplateStatusError = 3
    };
    Q_ENUM(TemplateStatus)
    enum CatalogStatus {
        // Stays in force until the first evaluation with a non-empty profile id.
        CatalogStatusNone = 0,
        CatalogStatusLoading = 1,
        CatalogStatusReady = 2,
        CatalogStatusError = 3
    };
    Q_ENUM(CatalogStatus)
    enum CatalogProfileStatus {
        // The template names no profile, or it could not be loaded.
        CatalogProfileStatusNone = 0,
        // Covers both a catalog that did not load and one that lacks the profile; the catalog
        // status tells them apart.
        CatalogProfileStatusInvalid = 1,
        CatalogProfileStatusValid = 2
    };
    Q_ENUM(CatalogProfileStatus)

    explicit CCatalogAndTemplateLoader(CTemplateManager &templateManager,
                                       QObject *parent = nullptr);
    ~CCatalogAndTemplateLoader() override;

    QString templateId() const { return m_templateId; }
    QString catalogId() const { return m_catalogId; }
    // Has no signal of its own, but is updated before the template status signal that follows a
    // load result.
    QString catalogProfileId() const { return m_catalogProfileId; }
    // Null before the first load, after a failed one and after the id was emptied; while another
    // template is loading, the previous one is still returned.
    QSharedPointer<Templates::CCatalogTemplate> catalogTemplate() const { return m_template; }
    TemplateStatus templateStatus() const { return m_templateStatus; }
    CatalogStatus catalogStatus() const { return m_catalogStatus; }
    CatalogProfileStatus catalogProfileStatus() const { return m_catalogProfileStatus; }

    void setTemplateId(const QString &templateId);
    void setCatalogId(const QString &catalogId);
    // The status setters record the value and signal a change; they start no loading.
    void setTemplateStatus(TemplateStatus status);
    void setCatalogStatus(CatalogStatus status);
    void setCatalogProfileStatus(CatalogProfileStatus status);
    void evaluateCatalogProfileStatus();

signals:
    void templateIdChanged();
    void catalogIdChanged();
    void templateStatusChanged();
    void catalogStatusChanged();
    void catalogProfileStatusChanged();

private slots:
    void onTemplateReady(
            const Tavrin::Base::GUID &templateId,
            const QSharedPointer<Tavrin::Templates::CCatalogTemplate> &catalogTemplate);
    void onTemplateLoadErrorOccurred(const Tavrin::Base::GUID &templateId,
                                     Tavrin::CATManagement::Error error);

private:
    // Not owned: the manager has to outlive every setTemplateId call on this loader.
    CTemplateManager &m_templateManager;
    QSharedPointer<Templates::CCatalogTemplate> m_template;
    QString m_templateId;
    QString m_catalogId;
    QString m_catalogProfileId;
    // The id whose result is awaited, empty when none is; m_templateId, in contrast, keeps its
    // value after the result came.
    QString m_pendingTemplateId;
    TemplateStatus m_templateStatus = TemplateStatusNone;
    CatalogStatus m_catalogStatus = CatalogStatusNone;
    CatalogProfileStatus m_catalogProfileStatus = CatalogProfileStatusNone;
};

} // namespace Tavrin::CATManagement
