#include "libremoteserver/commandtable.h"

#include <array>

namespace Velk::Pelagon::CommandTable {

namespace {

using Item = DataManager::Item;

// Every code of the protocol is written here once; the parsers and the read responder look
// their codes up in the index built from it. 0 means "no such code".
//
// Per overlay item: execute show (hide and toggle follow it), read value and state, write
// value, position and format, and its element number in the colour command (-1: none). An
// item's read and write codes are not always its execute codes: meter counter 3 reads at 0x3B,
// the external temperature's state at 0xF8.
struct ItemRow
{
    Item item;
    int statusLine;
    quint8 show;
    quint8 readValue;
    quint8 readState;
    quint8 writeValue;
    quint8 writePosition;
    quint8 writeFormat;
    int colorElement;
};

constexpr Item NoItem = DataManager::ItemCount;

// clang-format off
const ItemRow itemRows[] = {
    // item                              line  show  value  state  write  place  format colour
    {DataManager::MeterCounter1,        0,    0x30, 0x30,  0x31,  0x30,  0x32,  0,     0},
    {DataManager::MeterCounter2,        0,    0x36, 0x36,  0x37,  0x36,  0x38,  0,     1},
    {DataManager::MeterCounter3,        0,    0x39, 0x3B,  0x3C,  0x3C,  0x3E,  0,     21},
    {DataManager::Date,                 0,    0x40, 0x40,  0x41,  0x40,  0x42,  0,     3},
    {DataManager::Time,                 0,    0x50, 0x50,  0x51,  0x50,  0x52,  0,     2},
    {DataManager::VideoCounter,         0,    0x70, 0x70,  0x71,  0x70,  0x72,  0,     12},
    {NoItem,                            1,    0x90, 0,     0,     0,     0,     0,     -1},
    {NoItem,                            2,    0x93, 0,     0,     0,     0,     0,     -1},
    {NoItem,                            3,    0x96, 0,     0,     0,     0,     0,     -1},
    {NoItem,                            4,    0x99, 0,     0,     0,     0,     0,     -1},
    {DataManager::CrawlerTemperature,   0,    0xB8, 0xC0,  0xC1,  0,     0xC0,  0,     17},
    {DataManager::CrawlerPressure,      0,    0xBB, 0xC2,  0xC3,  0,     0xC2,  0,     18},
    {DataManager::CableSpeed,           0,    0xCC, 0xC6,  0xC7,  0,     0xC6,  0,     20},
    {DataManager::ExtTemperature,       0,    0xDA, 0xF5,  0xF8,  0,     0xFB,  0xF5,  16},
    {DataManager::CrawlerRoll,          0,    0xDD, 0xC4,  0xC5,  0,     0xC4,  0,     19},
    {DataManager::Pan,                  0,    0xF0, 0xF0,  0xF1,  0,     0xF0,  0,     10},
    {DataManager::Tilt,                 0,    0xF3, 0xF3,  0xF4,  0,     0xF3,  0,     11},
    {DataManager::CameraTemperature,    0,    0xF6, 0xF6,  0xF7,  0,     0xF6,  0,     13},
    {DataManager::Pressure,             0,    0xF9, 0xF9,  0xFA,  0,     0xF9,  0,     15},
    {DataManager::Inclination,          0,    0xFC, 0xFB,  0xFC,  0,     0xFC,  0xFD,  14},
};
// clang-format on

struct ActionRow
{
    Class commandClass;
    quint8 code;
    Action action;
};

const ActionRow actionRows[] = {
        {Execute, 0x80, Action::OverlayOn},
        {Execute, 0x81, Action::OverlayOff},
        {Execute, 0x88, Action::ClearCustomTexts},
        {Execute, 0xD4, Action::Measurement3DMainPipe},
        {Execute, 0xD5, Action::Measurement3DLateral},
        {Execute, 0xD6, Action::Measurement3DOff},
        {Read, 0x01, Action::ReadTextCodec},
        {Read, 0x90, Action::ReadStatusLineText},
        {Read, 0x92, Action::ReadStatusLineState},
        {Read, 0x98, Action::ReadLine},
        {Read, 0xD4, Action::Read3DValues},
        {Read, 0xE2, Action::ReadHelicalScan},
        {Read, 0xFD, Action::ReadLaserCalibration},
        {Read, 0xFF, Action::ReadSoftwareId},
        {Write, 0x01, Action::WriteTextCodec},
        {Write, 0x62, Action::WriteCursorPosition},
        {Write, 0x90, Action::WriteStatusLineText},
        {Write, 0x92, Action::WriteLineColors},
        {Write, 0x95, Action::WriteTextAtCursor},
        {Write, 0x98, Action::WriteLine},
        {Write, 0x99, Action::WriteStatusLineColors},
        {Write, 0xD4, Action::Write3DPosition},
        {Write, 0xD5, Action::Write3DOrientation},
        {Write, 0xD7, Action::WriteLineTexts},
        {Write, 0xE5, Action::WriteElementColors},
};

struct Index
{
    std::array<std::array<Entry, 256>, 3> entries;
    QList<QString> clashes;

    void put(Class commandClass, quint8 code, const Entry &entry)
    {
        if (code == 0)
            return;
        Entry &slot = entries[commandClass][code];
        if (slot.role != Role::None)
            clashes << QStringLiteral("%1/0x%2")
                               .arg(int(commandClass))
                               .arg(code, 2, 16, QLatin1Char('0'));
        slot = entry;
    }

    Index()
    {
        for (const ItemRow &row : itemRows) {
            const auto entry = [&row](Role role) {
                return Entry{role, row.item, row.statusLine, Action::None};
            };
            put(Execute, row.show, entry(Role::Show));
            put(Execute, quint8(row.show + 1), entry(Role::Hide));
            put(Execute, quint8(row.show + 2), entry(Role::Toggle));
            put(Read, row.readValue, entry(Role::ReadValue));
            put(Read, row.readState, entry(Role::ReadState));
            put(Write, row.writeValue, entry(Role::WriteValue));
            put(Write, row.writePosition, entry(Role::WritePosition));
            put(Write, row.writeFormat, entry(Role::WriteFormat));
        }
        for (const ActionRow &row : actionRows)
            put(row.commandClass, row.code, Entry{Role::Action, NoItem, 0, row.action});
    }
};

const Index &index()
{
    static const Index built;
    return built;
}

const ItemRow *rowOf(Item item)
{
    for (const ItemRow &row : itemRows) {
        if (row.item == item && row.statusLine == 0)
            return &row;
    }
    return nullptr;
}

} // namespace

const Entry &lookup(Class commandClass, quint8 code)
{
    static const Entry none;
    if (commandClass > Write)
        return none;
    return index().entries[commandClass][code];
}

quint8 codeOf(DataManager::Item item, Role role)
{
    const ItemRow *row = rowOf(item);
    if (!row)
        return 0;
    switch (role) {
    case Role::Show:
        return row->show;
    case Role::ReadValue:
        return row->readValue;
    case Role::ReadState:
        return row->readState;
    case Role::WriteValue:
        return row->writeValue;
    case Role::WritePosition:
        return row->writePosition;
    case Role::WriteFormat:
        return row->writeFormat;
    default:
        return 0;
    }
}

quint8 codeOf(Action action)
{
    for (const ActionRow &row : actionRows) {
        if (row.action == action)
            return row.code;
    }
    return 0;
}

DataManager::Item itemOfColorElement(int element)
{
    for (const ItemRow &row : itemRows) {
        if (row.colorElement >= 0 && row.colorElement == element)
            return row.item;
    }
    return NoItem;
}

QList<QString> clashes()
{
    return index().clashes;
}

} // namespace Velk::Pelagon::CommandTable
