#pragma once

#include "libvideooverlay/templatecaptionresolver.h"

#include <QHash>
#include <QList>
#include <QPair>

namespace Tavrin::CATManagement {
class CCatalogDescriptor;
class CCatalogTemplateRegistry;
} // namespace Tavrin::CATManagement

namespace Tavrin::Database {
class CDomainObject;
}

namespace Tavrin::VideoOverlay {

// Captions of the system texts (speed, counters, date, time, angles, temperatures, pressures)
// from a fixed dictionary, translated into the language of the active project's catalog, or
// into the application's language without one.
class LIBVIDEOOVERLAY_EXPORT DictCaptionResolver : public TemplateCaptionResolver
{
    Q_OBJECT

public:
    explicit DictCaptionResolver(CATManagement::CTemplateManager &templateManager);

    QString getCaption(ElementParam &param) const override;
    CATManagement::CCatalogDescriptor *getCatalogDescriptor(QString catalogId) const;
    bool getLanguageCode(QString &language, QString &country) const;
    void setupTranslation();

protected:
    // Seams to the registry of the core application and to the catalog the project uses.
    virtual CATManagement::CCatalogTemplateRegistry *catalogRegistry() const;
    virtual QString catalogIdOfProject(
            const QSharedPointer<Database::CDomainObject> &project) const;

private:
    QList<QPair<QString, QString>> m_defaultCaptions;
    QHash<QString, QString> m_captions;
};

} // namespace Tavrin::VideoOverlay
