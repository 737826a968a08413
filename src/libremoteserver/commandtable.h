#pragma once

#include "libremoteserver/datamanager.h"
#include "libremoteserver/libremoteserver_export.h"

#include <QList>

namespace Velk::Pelagon::CommandTable {

// The command class byte of a frame.
enum Class : quint8 { Execute = 0, Read = 1, Write = 2 };

// What a code does to the overlay item or status line it names.
enum class Role : quint8 {
    None,
    Show,
    Hide,
    Toggle,
    ReadValue,
    ReadState,
    WriteValue,
    WritePosition,
    WriteFormat,
    Action,
};

// Commands that name no item, or that take their item or line from the payload.
enum class Action : quint8 {
    None,
    OverlayOn,
    OverlayOff,
    ClearCustomTexts,
    Measurement3DMainPipe,
    Measurement3DLateral,
    Measurement3DOff,
    ReadTextCodec,
    ReadStatusLineText,
    ReadStatusLineState,
    ReadLine,
    Read3DValues,
    ReadHelicalScan,
    ReadLaserCalibration,
    ReadSoftwareId,
    WriteTextCodec,
    WriteCursorPosition,
    WriteStatusLineText,
    WriteLineColors,
    WriteTextAtCursor,
    WriteLine,
    WriteStatusLineColors,
    Write3DPosition,
    Write3DOrientation,
    WriteLineTexts,
    WriteElementColors,
};

// One code of one class: an item's role (item set, statusLine 0), a status line's (item
// ItemCount, statusLine 1 to 4) or an action. A code without an entry has role None.
struct Entry
{
    Role role = Role::None;
    DataManager::Item item = DataManager::ItemCount;
    int statusLine = 0;
    Action action = Action::None;
};

LIBREMOTESERVER_EXPORT const Entry &lookup(Class commandClass, quint8 code);

// The code of an item's read or write role, of an execute item's show code, or of an action;
// 0 when it has none.
LIBREMOTESERVER_EXPORT quint8 codeOf(DataManager::Item item, Role role);
LIBREMOTESERVER_EXPORT quint8 codeOf(Action action);

// The item whose colours element number `element` of the colour command sets; ItemCount for a
// number without one.
LIBREMOTESERVER_EXPORT DataManager::Item itemOfColorElement(int element);

// Codes that the table gives twice within one class, as "class/0xNN"; empty when it is sound.
LIBREMOTESERVER_EXPORT QList<QString> clashes();

} // namespace Velk::Pelagon::CommandTable
