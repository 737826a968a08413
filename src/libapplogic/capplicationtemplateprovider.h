#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libcatmanager/catmanagementerror.h"
#include "libreporting/icatalogtemplateprovider.h"
#include "libsharedbase/types/guid.h"

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

namespace Tavrin::CATManagement {
class CTemplateManager;
} // namespace Tavrin::CATManagement

namespace Tavrin::AppLogic {

// The report library's template provider, answering from the template manager. Lives on the
// GUI thread with the manager; getTemplate is for report threads and waits for the manager's
// answer, getTemplateSync loads on the calling thread; both may be called from any thread.
class LIBAPPLOGIC_EXPORT CApplicationTemplateProvider : public QObject,
                                                        public Reporting::ICatalogTemplateProvider
{
    Q_OBJECT
    Q_INTERFACES(Tavrin::Reporting::ICatalogTemplateProvider)

public:
    explicit CApplicationTemplateProvider(CATManagement::CTemplateManager &templateManager,
                                          QObject *parent = nullptr);
    ~CApplicationTemplateProvider() override;

    QSharedPointer<Templates::CCatalogTemplate> getTemplate(const QString &templateId) override;
    QSharedPointer<Templates::CCatalogTemplate> getTemplateSync(const QString &templateId) override;

private slots:
    void onTemplateReady(
            const Tavrin::Base::GUID &templateId,
            const QSharedPointer<Tavrin::Templates::CCatalogTemplate> &catalogTemplate);
    void onTemplateLoadErrorOccurred(const Tavrin::Base::GUID &templateId,
                                     Tavrin::CATManagement::Error error);

private:
    CATManagement::CTemplateManager &m_templateManager;
    QSharedPointer<Templates::CCatalogTemplate> m_deliveredTemplate;
    Base::GUID m_awaitedTemplateId;
    // Set under m_mutex by the slots; the waiter's predicate, so an answer that comes before
    // the wait starts is not missed.
    bool m_waiting = false;
    bool m_answered = false;
    QMutex m_mutex;
    QWaitCondition m_condition;
    // One waiting request at a time: there is one awaited id.
    QMutex m_requestMutex;
};

} // namespace Tavrin::AppLogic
