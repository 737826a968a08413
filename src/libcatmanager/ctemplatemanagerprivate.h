#pragma once

#include "libcatmanager/cabstractmanagerprivate.h"

#include <QObject>

namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::CATManagement {

class CCatalogTemplateRegistry;
class CTemplateManager;

class CTemplateManagerPrivate : public QObject,
                                public CAbstractManagerPrivate<Templates::CCatalogTemplate>
{
    Q_OBJECT

public:
    CTemplateManagerPrivate(CTemplateManager &manager, QThreadPool &threadPool,
                            const CCatalogTemplateRegistry &registry,
                            const QString &templateDirectory);
    ~CTemplateManagerPrivate() override;

    QString findFileNameById(const QString &id) const override;
    CFileReaderRunnable<Templates::CCatalogTemplate> *createRunnable(const QString &path) override;
    void notifyErrorOccurred(const QString &id, Error error) override;
    void notifyItemReady(const QString &id,
                         const QSharedPointer<Templates::CCatalogTemplate> &item) override;

    QSharedPointer<Templates::CCatalogTemplate> loadItemSync(const QString &id);

private:
    const CCatalogTemplateRegistry &m_registry;
    CTemplateManager *m_manager;
};

} // namespace Tavrin::CATManagement
