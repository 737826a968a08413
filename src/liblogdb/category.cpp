/*
 * Implements the Category record: its component name, its kind and a comparison by value.
 */
#include "liblogdb/category.h"

namespace Velk::LoggingDatabase {

const char Category::ComponentName[] = "category";

Category::Category(int id) : AbstractDbTable(id), m_type(0), m_name(QLatin1String("")) { }

Category::~Category() = default;

QString Category::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes Category::type() const
{
    return ComponentCategory;
}

// The base class part is compared through isSame(), then type and name; a new field has to be
// added here, or records differing only in it would count as equal.
bool operator==(const Category &left, const Category &right)
{
    return left.isSame(right) && left.getType() == right.getType()
           && left.getName() == right.getName();
}

bool operator!=(const Category &left, const Category &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
