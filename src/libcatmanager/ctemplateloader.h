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

// Follows one template for the user interface: its id, loading status and the loaded template.
// Lives on the manager's thread.
class LIBCATMANAGER_EXPORT CTemplateLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString templateId READ templateId WRITE setTemplateId NOTIFY templateIdChanged)
    Q_PROPERTY(TemplateStatus templateStatus READ templateStatus NOTIFY templateStatusChanged)

public:
    enum TemplateStatus {
        TemplateStatusNone = 0,
        TemplateStatusLoading = 1,
        TemplateStatusReady = 2,
        TemplateStatusError = 3
    };
    Q_ENUM(TemplateStatus)

    explicit CTemplateLoader(CTemplateManager &manager, QObject *parent = nullptr);

    QString templateId() const;
    void setTemplateId(const QString &templateId);
    TemplateStatus templateStatus() const;
    void setTemplateStatus(TemplateStatus status);
    // While a new template loads, still the one loaded before. A switch to another template
    // that is ready at once announces itself with templateStatusChanged although the status
    // stays ready.
    QSharedPointer<Templates::CCatalogTemplate> catalogTemplate() const;

signals:
    void templateIdChanged();
    void templateStatusChanged();

private slots:
    void onTemplateReady(
            const Tavrin::Base::GUID &uniqueId,
            const QSharedPointer<Tavrin::Templates::CCatalogTemplate> &catalogTemplate);
    void onTemplateLoadErrorOccurred(const Tavrin::Base::GUID &uniqueId,
                                     Tavrin::CATManagement::Error error);

private:
    CTemplateManager &m_manager;
    QSharedPointer<Templates::CCatalogTemplate> m_template;
    QString m_templateId;
    QString m_awaitedId;
    TemplateStatus m_status = TemplateStatusNone;
};

} // namespace Tavrin::CATManagement
