/*
 * Turns a received code into a visibility change or a signal, depending on the role in its command
 * table entry. Show, hide and toggle write straight to the data manager, while an action is only
 * announced by a signal and left to whatever is connected to it.
 */
#include "libremoteserver/executecommandparser.h"

#include "libremoteserver/commandtable.h"
#include "libremoteserver/datamanager.h"

namespace Velk::Pelagon {

// The data manager is not owned and is used without a null check, so it has to outlive this
// object.
ExecuteCommandParser::ExecuteCommandParser(DataManager *dataManager, QObject *parent)
    : QObject(parent), m_dataManager(dataManager)
{ }

void ExecuteCommandParser::parseCommandMessage(CommandMessage message)
{
    using CommandTable::Action;
    using CommandTable::Role;
    const CommandTable::Entry &entry = CommandTable::lookup(CommandTable::Execute, message.cmdId);
    switch (entry.role) {
    case Role::Show:
    case Role::Hide:
    case Role::Toggle: {
        const bool current = entry.statusLine > 0
                                     ? m_dataManager->statusVisible(entry.statusLine - 1)
                                     : m_dataManager->itemVisible(entry.item);
        // Only a toggle depends on the value just read; show and hide give the same result when
        // repeated.
        const bool visible = entry.role == Role::Show   ? true
                             : entry.role == Role::Hide ? false
                                                        : !current;
        if (entry.statusLine > 0)
            m_dataManager->setStatusVisible(entry.statusLine - 1, visible);
        else
            m_dataManager->setItemVisible(entry.item, visible);
        break;
    }
    case Role::Action:
        switch (entry.action) {
        case Action::OverlayOn:
            emit executeScreenOverlayOn();
            break;
        case Action::OverlayOff:
            emit executeScreenOverlayOff();
            break;
        case Action::ClearCustomTexts:
            emit executeScreenOverlayClearEdit();
            break;
        case Action::Measurement3DMainPipe:
            emit execute3dMeasurementMainPipeActivate();
            break;
        case Action::Measurement3DLateral:
            emit execute3dMeasurementLateralActivate();
            break;
        case Action::Measurement3DOff:
            emit execute3dMeasurementDeactivate();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace Velk::Pelagon
