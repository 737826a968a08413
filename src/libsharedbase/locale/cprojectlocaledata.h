#pragma once

#include "libsharedbase/libsharedbase_export.h"
#include "libsharedbase/types/guid.h"
#include "libsharedbase/units/distanceunit.h"

#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>

namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::CATManagement {
class CTemplateManager;
class CCatalogTemplateRegistry;
} // namespace Tavrin::CATManagement

namespace Tavrin::Shared {

// The locale and distance unit of the open project. One object per process, created on
// first use; changed and signalling only in the GUI thread. localeCopy and
// distanceUnitType may be read from any thread.
class LIBSHAREDBASE_EXPORT CProjectLocaleData : public QObject
{
    Q_OBJECT
public:
    static CProjectLocaleData *instance();
    ~CProjectLocaleData() override;

    void setUnitType(Tavrin::Base::DistanceUnit unitType);
    Tavrin::Base::DistanceUnit distanceUnitType() const;
    const QLocale &locale() const { return m_locale; }
    QLocale localeCopy() const;
    bool localeValid() const;
    void setLocale(const QString &countryCode, const QString &languageCode);
    void unsetLocale();
    QString requestTemplateColumnUnit(const QString &boundColumn) const;

    // The core of onNewTemplateLoaded once the template and the descriptor were looked up.
    void takeLoadedTemplate(
            const QSharedPointer<Tavrin::Templates::CCatalogTemplate> &catalogTemplate,
            bool catalogDescriptorFound, const QString &catalogId, const QString &countryCode,
            const QString &langCode);

    static Tavrin::Base::DistanceUnit unitFromText(const QString &unit);

public slots:
    // Takes unit, template and locale of a newly loaded project template.
    void onNewTemplateLoaded(Tavrin::Base::GUID templateId,
                             Tavrin::CATManagement::CTemplateManager &templateManager,
                             const Tavrin::CATManagement::CCatalogTemplateRegistry &catTplRegistry,
                             const QString &catalogId, const QString &countryCode,
                             const QString &langCode);

signals:
    void localeChanged();
    void projectDistanceUnitChanged();

private:
    CProjectLocaleData();
    void logLocale();

    static CProjectLocaleData *m_pInstance;

    Tavrin::Base::DistanceUnit m_unitType = Tavrin::Base::Unknown;
    QLocale m_locale;
    bool m_localeValid = false;
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> m_template;
    // Guards the fields above against readers in other threads.
    mutable QMutex m_mutex;
};

} // namespace Tavrin::Shared
