/*
 * Creates one settings handler and one template handler and gives the same pair to both managers,
 * then loads the profile list. The handlers are held by shared pointers, so they outlive the
 * constructor for as long as a manager keeps a copy.
 */
#include "libreporting/legend/legendprofilesmanagerbuilder.h"

#include "libreporting/legend/legendprofilesjsonhandler.h"
#include "libreporting/legend/legendprofilesmanager.h"
#include "libreporting/legend/legendprofilestemplatehandler.h"
#include "libreporting/legend/singleprofilemanager.h"

namespace Tavrin::Reporting {

LegendProfilesManagerBuilder::LegendProfilesManagerBuilder(QObject *parent)
    : QObject(parent),
      m_allProfilesManager(new LegendProfilesManager),
      m_singleProfileManager(new SingleProfileManager)
{
    const QSharedPointer<AbstractLegendProfilesSettingsHandler> settingsHandler(
            new LegendProfilesJSONHandler);
    const QSharedPointer<LegendProfilesTemplateHandler> templateHandler(
            new LegendProfilesTemplateHandler);
    m_allProfilesManager->setSettingsHandlers(settingsHandler, templateHandler);
    m_singleProfileManager->setSettingsHandlers(settingsHandler, templateHandler);
    // The handlers have to be set before this call, because initialize reads the profile list
    // through them.
    m_allProfilesManager->initialize();
    emit allLegendProfilesManagerChanged();
    emit singleProfileManagerChanged();
}

LegendProfilesManagerBuilder::~LegendProfilesManagerBuilder()
{
    // The destructor of this manager may still write colours through the settings handler, which
    // its own shared pointer keeps alive.
    delete m_allProfilesManager;
    delete m_singleProfileManager;
}

} // namespace Tavrin::Reporting
