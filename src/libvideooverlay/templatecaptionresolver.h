#pragma once

#include "libvideooverlay/captionresolver.h"

namespace Tavrin::CATManagement {
class CTemplateManager;
}

namespace Tavrin::Templates {
class CTemplateColumn;
}

namespace Tavrin::VideoOverlay {

// Captions of texts bound to a database column: the column's caption in the data template of
// the active project, which follows every template load the application state announces.
class LIBVIDEOOVERLAY_EXPORT TemplateCaptionResolver : public CaptionResolver
{
    Q_OBJECT

public:
    explicit TemplateCaptionResolver(CATManagement::CTemplateManager &templateManager);

    QString getCaption(ElementParam &param) const override;
    Templates::CTemplateColumn *getColumn(const QString &boundColumn,
                                          const QString &tableName) const;
    // The template last set; empty until one was.
    QSharedPointer<Templates::CCatalogTemplate> currentTemplate() const
    {
        return m_currentTemplate;
    }

signals:
    void resolverReady();
    void templateReady();

private slots:
    void setTemplate(
            const Tavrin::Base::GUID &uniqueId,
            const QSharedPointer<Tavrin::Templates::CCatalogTemplate> &catalogTemplate) override;
    void templateLoadCompleted(const Tavrin::Base::GUID &templateId);

private:
    QSharedPointer<Templates::CCatalogTemplate> m_currentTemplate;
    CATManagement::CTemplateManager &m_templateManager;
};

} // namespace Tavrin::VideoOverlay
