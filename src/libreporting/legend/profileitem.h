#pragma once

#include <QList>
#include <QString>

namespace Tavrin::Reporting {

// One value of a legend item: the caption of the value-list item and what the database holds.
struct ItemSingleValue
{
    QString caption;
    QString databaseValue;
};

// One legend item of a colour legend profile.
struct ProfileItem
{
    QString name;
    QString defaultColor; // colour text, stored and handed back unchanged
    QList<ItemSingleValue> values;
};

} // namespace Tavrin::Reporting
