/*
 * Gives the base behaviour of a row source that holds no rows and no columns. The record number
 * m_recno is the shared state: the moves change it and test it against the virtual rowCount(), so
 * a subclass that overrides rowCount() gets working navigation without more code. Column lookups
 * fail until a subclass supplies them.
 */
#include "libreporting/kit/ncreportdatasource.h"

NCReportDataSource::NCReportDataSource(QObject *parent) : QObject(parent) { }

NCReportDataSource::~NCReportDataSource() = default;

int NCReportDataSource::rowCount() const
{
    return 0;
}

int NCReportDataSource::columnCount() const
{
    return 0;
}

bool NCReportDataSource::open()
{
    m_recno = 0;
    m_opened = true;
    return true;
}

bool NCReportDataSource::close()
{
    m_opened = false;
    return true;
}

bool NCReportDataSource::first()
{
    m_recno = 0;
    return rowCount() > 0;
}

bool NCReportDataSource::last()
{
    // With no rows this leaves the record number at -1, which isValid() rejects.
    m_recno = rowCount() - 1;
    return m_recno >= 0;
}

bool NCReportDataSource::next()
{
    // A refused move keeps the record number, so the last row stays readable after the loop over
    // the rows ends.
    if (m_recno + 1 >= rowCount())
        return false;
    ++m_recno;
    return true;
}

bool NCReportDataSource::previous()
{
    if (m_recno - 1 < 0)
        return false;
    --m_recno;
    return true;
}

bool NCReportDataSource::hasNext()
{
    return m_recno + 1 < rowCount();
}

bool NCReportDataSource::seek(int index)
{
    if (index < 0 || index >= rowCount())
        return false;
    m_recno = index;
    return true;
}

int NCReportDataSource::size() const
{
    return rowCount();
}

bool NCReportDataSource::update()
{
    return true;
}

QVariant NCReportDataSource::value(const QString &column, bool *ok, int role) const
{
    // An unknown name becomes index -1 here, so overrides of the index overload must expect it.
    return value(columnIndexByName(column), ok, role);
}

QVariant NCReportDataSource::value(int, bool *ok, int) const
{
    if (ok)
        *ok = false;
    return QVariant();
}

bool NCReportDataSource::isValid() const
{
    return m_opened && m_recno >= 0 && m_recno < rowCount();
}

QString NCReportDataSource::columnName(int) const
{
    return QString();
}

QString NCReportDataSource::columnTitle(int column) const
{
    return columnName(column);
}

int NCReportDataSource::columnIndexByName(const QString &) const
{
    return -1;
}

QString NCReportDataSource::primaryKeyValue() const
{
    return QString::number(m_recno);
}

void NCReportDataSource::addAppearanceRole(int role)
{
    if (!m_appearanceRoles.contains(role))
        m_appearanceRoles.append(role);
}
