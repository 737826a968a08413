#pragma once

#include "libreporting/libreporting_export.h"

#include <QObject>

namespace Tavrin::Reporting {

class LegendProfilesManager;
class SingleProfileManager;

// Creates the legend profile handlers of one plan preview screen and the two managers that share
// them; owns both managers. GUI thread only.
class LIBREPORTING_EXPORT LegendProfilesManagerBuilder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::Reporting::LegendProfilesManager *allLegendProfilesManager READ
                       getAllLegendProfilesManager NOTIFY allLegendProfilesManagerChanged)
    Q_PROPERTY(Tavrin::Reporting::SingleProfileManager *singleProfileManager READ
                       getSingleProfileManager NOTIFY singleProfileManagerChanged)

public:
    explicit LegendProfilesManagerBuilder(QObject *parent = nullptr);
    ~LegendProfilesManagerBuilder() override;

    LegendProfilesManager *getAllLegendProfilesManager() const { return m_allProfilesManager; }
    SingleProfileManager *getSingleProfileManager() const { return m_singleProfileManager; }

signals:
    void allLegendProfilesManagerChanged();
    void singleProfileManagerChanged();

private:
    LegendProfilesManager *m_allProfilesManager;
    SingleProfileManager *m_singleProfileManager;
};

} // namespace Tavrin::Reporting
