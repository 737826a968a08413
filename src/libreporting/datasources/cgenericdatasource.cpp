/*
 * Keeps a row position and turns a request for a column into a lookup on the domain object of that
 * row. open() starts at row 0, the moves change recno(), and value() asks the subclass's
 * sourceObject() for the object and hands it to CColumnNameResolver. rowCount() bounds next(),
 * previous() and seek(), while open(), first() and last() set the position unchecked, so a
 * sourceObject() has to cope with a position that has no row.
 */
#include "libreporting/datasources/cgenericdatasource.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libsharedbase/locale/clocalesupport.h"

#include <QLocale>
#include <QtMath>

#include <cmath>

namespace Tavrin::Reporting {

CGenericDataSource::CGenericDataSource(const QString &id, QObject *parent)
    : NCReportDataSource(parent)
{
    setID(id);
    setUseApiOnly(true);
}

CGenericDataSource::~CGenericDataSource() = default;

int CGenericDataSource::columnCount() const
{
    return 0;
}

bool CGenericDataSource::open()
{
    setRecno(0);
    setOpened(true);
    return true;
}

bool CGenericDataSource::close()
{
    setOpened(false);
    return true;
}

bool CGenericDataSource::first()
{
    setRecno(0);
    return true;
}

bool CGenericDataSource::last()
{
    setRecno(rowCount() - 1);
    return true;
}

bool CGenericDataSource::next()
{
    return seek(recno() + 1);
}

bool CGenericDataSource::previous()
{
    return seek(recno() - 1);
}

bool CGenericDataSource::hasNext()
{
    return false;
}

bool CGenericDataSource::seek(int index)
{
    // A refused move leaves the position alone: with three rows and recno() at 2, next() asks for
    // 3, gets false and stays on the last row.
    if (index < 0 || index >= rowCount())
        return false;
    setRecno(index);
    return true;
}

int CGenericDataSource::size() const
{
    return rowCount();
}

bool CGenericDataSource::update()
{
    return true;
}

QVariant CGenericDataSource::value(const QString &column, bool *ok, int) const
{
    return CColumnNameResolver::valueFromColumn(sourceObject(), column, id(), ok);
}

QVariant CGenericDataSource::value(int column, bool *ok, int role) const
{
    // Goes through the virtual columnName() and value() by name, so a subclass that overrides
    // those serves both kinds of request.
    return value(columnName(column), ok, role);
}

bool CGenericDataSource::isValid() const
{
    return isOpened();
}

QString CGenericDataSource::columnName(int) const
{
    return QString();
}

QString CGenericDataSource::columnTitle(int column) const
{
    return columnName(column);
}

int CGenericDataSource::columnIndexByName(const QString &) const
{
    return -2;
}

QString CGenericDataSource::primaryKeyValue() const
{
    const QSharedPointer<Database::CDomainObject> object = sourceObject();
    return object ? object->id() : QString();
}

QVariant CGenericDataSource::roundValueToTheNumberOfPlaces(const QVariant &value, int places) const
{
    if (!value.isValid())
        return value;
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // The places do not apply to integers: 7 gives "7".
        return QVariant(value.toString());
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!qIsFinite(number))
            return value;
        // Thousandths come first, then the places: 2.3456 becomes 2.346 and prints as "2.35" with
        // two. NaN and infinity have already left as plain doubles.
        const double rounded = std::round(number * 1000.0) / 1000.0;
        QString text;
        text.setNum(rounded, 'f', places);
        return QVariant(text);
    }
    default:
        return value;
    }
}

QVariant CGenericDataSource::distanceText(const QVariant &value) const
{
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        break;
    default:
        // Only values that are neither integer nor double arrive here, and they come back
        // unchanged, even a text that reads as a number.
        return roundValueToTheNumberOfPlaces(value, 2);
    }
    if (!isNumber || !qIsFinite(number))
        return value;
    // Printed in the locale's number form, rounded as roundValueToTheNumberOfPlaces rounds.
    return QVariant(CColumnNameResolver::numberLocale().toString(
            std::round(number * 1000.0) / 1000.0, 'f', 2));
}

} // namespace Tavrin::Reporting
