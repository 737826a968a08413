#pragma once

namespace Velk::LoggingDatabase {

// Kind of a record and of its table model; carried by the change notifications.
enum ComponentTypes {
    ComponentCategory = 1,
    ComponentDevice = 2,
    ComponentDeviceType = 3,
    ComponentEvent = 4,
    ComponentEventType = 5,
    ComponentLevel = 6,
    ComponentMessage = 7,
    ComponentUnit = 8,
    ComponentUserResponse = 9,
    ComponentEventValue = 10,
    ComponentValueType = 11,
    ComponentDatabaseVersion = 12,
    ComponentApplicationVersion = 13
};
using ComponentType = ComponentTypes;

enum ComponentChangeReason {
    ChangeReasonAdded = 0,
    ChangeReasonChanged = 1,
    ChangeReasonRemoved = 2
};

// Bits selecting the driver notifications a model subscribes to; 0 selects none.
enum DbTriggerOptions { AddTrigger = 1, ChangeTrigger = 2, RemoveTrigger = 4 };

} // namespace Velk::LoggingDatabase
