#pragma once

#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"
#include "libvideooverlay/removedtemplateparamscache.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSharedPointer>

namespace Tavrin::CATManagement {
class CTemplateManager;
}

namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::VideoOverlay {

class CAbstractOsdDatasourceFactory;
class COsdElementDatasource;
class CVideoOverlayElement;
class CVideoOverlayManager;
class Profile;
class TemplateCaptionResolver;

// Turns an overlay profile into elements of the overlay manager, each with its data source, and
// keeps the profile's inspection texts in step with the columns of the current template. One
// per process; lives and runs on the GUI thread. Walks of the manager's element list hold the
// manager's mutex.
class LIBVIDEOOVERLAY_EXPORT COsdBuilder : public QObject
{
    Q_OBJECT

public:
    static COsdBuilder *instance();
    // Sets up the caption resolver over the template manager and remembers the overlay
    // manager; called once at start-up, before load.
    static COsdBuilder *initialize(CATManagement::CTemplateManager &templateManager,
                                   CVideoOverlayManager &overlayManager);

    // Factories are asked in registration order; the builder never deletes them.
    COsdBuilder *registerFactory(CAbstractOsdDatasourceFactory *factory);
    void unregisterFactory(CAbstractOsdDatasourceFactory *factory);
    QSharedPointer<TemplateCaptionResolver> captionResolver() const { return m_captionResolver; }

    // The profile to load at start-up from "OsdSettings.xml"; a null string when unreadable.
    QString getDefaultProfilePath();
    void hideInspTextsForSimpleProjectOrNoActiveProject();
    void templateChanged();
    void createElements(CVideoOverlayManager &manager, QList<ElementParam> &records);
    COsdElementDatasource *constructDatasource(CVideoOverlayElement *element, ElementParam &record);

    // Template columns of the current profile.
    void loadInspectionTexts();
    QSet<QString> getAllOsdColumnsForTemplate(const Templates::CCatalogTemplate &catalogTemplate);
    static QString generateOsdColumnsKey(const QString &table, const QString &column, int kind);
    void createLookupHashFromExistingColumns(Profile *profile,
                                             QHash<QString, ElementParam> &lookup);
    void overridingWithNewColumns(const QSet<QString> &columnKeys,
                                  const QHash<QString, ElementParam> &lookup, Profile *profile);
    bool restoreRemovedColumn(Profile *profile, const QString &columnKey);
    void removeUnusedElements(Profile *profile, const QHash<QString, ElementParam> &lookup,
                              const QSet<QString> &columnKeys);

public slots:
    void load(Tavrin::VideoOverlay::Profile *profile);

signals:
    void profileLoaded();

private:
    COsdBuilder();
    // A text element for a record the profile now holds at its head.
    void addInspectionText(Profile *profile, const ElementParam &record);

    QSharedPointer<TemplateCaptionResolver> m_captionResolver;
    CVideoOverlayManager *m_overlayManager = nullptr;
    QList<CAbstractOsdDatasourceFactory *> m_factories;
    RemovedTemplateParamsCache m_removedColumns;
};

} // namespace Tavrin::VideoOverlay
