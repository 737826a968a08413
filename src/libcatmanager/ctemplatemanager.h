#pragma once

#include "libcatmanager/catmanagementerror.h"
#include "libcatmanager/libcatmanager_export.h"
#include "libsharedbase/types/cerrorcode.h"
#include "libsharedbase/types/guid.h"

#include <QObject>
#include <QSharedPointer>

class QThreadPool;

namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::CATManagement {

class CCatalogTemplateRegistry;
class CTemplateManagerPrivate;

// Loads templates by id on the given pool, one read at a time, and keeps the two most recently
// used. Lives on the main thread and signals there; loadTemplate, loadTemplateSync and
// getTemplateFromCache may be called from any thread. The destructor waits for a running read.
class LIBCATMANAGER_EXPORT CTemplateManager : public QObject
{
    Q_OBJECT

public:
    CTemplateManager(QThreadPool &threadPool, const CCatalogTemplateRegistry &registry,
                     const QString &templateDirectory, QObject *parent = nullptr);
    ~CTemplateManager() override;

    // The outcome always arrives later as one signal, also for a cached template.
    void loadTemplate(const Tavrin::Base::GUID &uniqueId);
    QSharedPointer<Templates::CCatalogTemplate> loadTemplateSync(
            const Tavrin::Base::GUID &uniqueId);
    QSharedPointer<Templates::CCatalogTemplate> getTemplateFromCache(
            const Tavrin::Base::GUID &uniqueId);

    static Base::CErrorCode createErrorCode(Error error);

signals:
    void templateReady(const Tavrin::Base::GUID &uniqueId,
                       const QSharedPointer<Tavrin::Templates::CCatalogTemplate> &catalogTemplate);
    void templateLoadErrorOccurred(const Tavrin::Base::GUID &uniqueId,
                                   Tavrin::CATManagement::Error error);

protected:
    void customEvent(QEvent *event) override;

private:
    CTemplateManagerPrivate *d_ptr;
};

} // namespace Tavrin::CATManagement
