#pragma once

#include "libremoteserver/commandmessage.h"
#include "libremoteserver/libremoteserver_export.h"

#include <QObject>

namespace Velk::Pelagon {

class DataManager;

// Execute commands: switches named by the code alone (the payload is never read). Three codes
// in a row show, hide and toggle one overlay item in the data manager; a few more switch the
// overlay, clear the controller's texts or drive the remote 3D measurement. Unknown codes do
// nothing. GUI thread.
class LIBREMOTESERVER_EXPORT ExecuteCommandParser : public QObject
{
    Q_OBJECT

public:
    ExecuteCommandParser(DataManager *dataManager, QObject *parent = nullptr);

public slots:
    void parseCommandMessage(Velk::Pelagon::CommandMessage message);

signals:
    void executeScreenOverlayOn();
    void executeScreenOverlayOff();
    void executeScreenOverlayClearEdit();
    void execute3dMeasurementMainPipeActivate();
    void execute3dMeasurementLateralActivate();
    void execute3dMeasurementDeactivate();

private:
    DataManager *m_dataManager;
};

} // namespace Velk::Pelagon
