/*
 * Lists pipes one per row and computes totals over the whole list. A plain column is read from the
 * pipe at recno(), while a name with "(" is cut at the bracket and looked up in the function
 * table. Each total walks m_pipes afresh, and those drawn from inspections loop over the
 * inspections of each pipe inside that walk. No total is stored, so each request reads the objects
 * as they are at that moment.
 */
#include "libreporting/datasources/inspectionsummarydatasource.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"

#include <QtMath>

namespace Tavrin::Reporting {

namespace {

// A value that is no number, or is NaN or infinite, counts as 0.0. One such value would otherwise
// turn the whole sum into NaN or infinity.
double lengthValue(const QSharedPointer<Database::CDomainObject> &object, const QString &column)
{
    bool ok = false;
    const double value = object->readValue(column).toDouble(&ok);
    return ok && qIsFinite(value) ? value : 0.0;
}

QVariant lengthText(double sum)
{
    // Lengths leave as text with two decimals, so 12.5 becomes "12.50" and an empty list gives
    // "0.00".
    return QVariant(QString::number(sum, 'f', 2));
}

const QString LengthColumn = QStringLiteral("OBJ_Length");
const QString InspectedLengthColumn = QStringLiteral("INS_InspectedLength");

} // namespace

// The list must hold no null pointers, because the totals dereference each pipe untested. The
// pipes themselves are shared with the caller, not cloned.
InspectionSummaryDataSource::InspectionSummaryDataSource(const QList<PipePointer> &pipes,
                                                         const QString &id, QObject *parent)
    : CGenericDataSource(id, parent), m_pipes(pipes)
{ }

InspectionSummaryDataSource::~InspectionSummaryDataSource() = default;

const QHash<QString, InspectionSummaryDataSource::Function>
        &InspectionSummaryDataSource::summaryFunctions()
{
    // Built once, then only read by every run's thread.
    static const QHash<QString, Function> functions{
            {QStringLiteral("TotalLength"), &InspectionSummaryDataSource::totalLength},
            {QStringLiteral("NotInspectedLength"),
             &InspectionSummaryDataSource::notInspectedLength},
            {QStringLiteral("InspectedLength"), &InspectionSummaryDataSource::inspectedLength},
            {QStringLiteral("AbandonedInspectionCount"),
             &InspectionSummaryDataSource::abandonedInspectionCount},
            {QStringLiteral("PhotoCount"), &InspectionSummaryDataSource::photoCount},
            {QStringLiteral("VideoCount"), &InspectionSummaryDataSource::videoCount},
            {QStringLiteral("InclinationMesCount"),
             &InspectionSummaryDataSource::inclinationMesCount},
    };
    return functions;
}

int InspectionSummaryDataSource::rowCount() const
{
    return m_pipes.size();
}

QSharedPointer<Database::CDomainObject> InspectionSummaryDataSource::sourceObject() const
{
    const int row = recno();
    // A row outside the list gives a null pointer instead of an out-of-range access.
    return row >= 0 && row < m_pipes.size() ? m_pipes.at(row) : PipePointer();
}

bool InspectionSummaryDataSource::isFunction(const QString &name) const
{
    return name.contains(QLatin1Char('('));
}

QVariant InspectionSummaryDataSource::executeFunction(const QString &name) const
{
    // Bound once so that the find and the end test work on the same hash.
    const auto &functions = summaryFunctions();
    const auto function = functions.constFind(name);
    return function == functions.cend() ? QVariant() : (this->*function.value())();
}

QVariant InspectionSummaryDataSource::value(const QString &column, bool *ok, int role) const
{
    // Functions are answered before the base class sees the name, so recno() plays no part and the
    // same total comes back on each row.
    if (isFunction(column))
        return executeFunction(column.left(column.indexOf(QLatin1Char('('))));
    return CGenericDataSource::value(column, ok, role);
}

// Lengths are summed in double precision: single precision loses centimetres on long networks.
QVariant InspectionSummaryDataSource::totalLength() const
{
    // The sum stays unrounded until lengthText(), so rounding happens once and not per pipe.
    double sum = 0.0;
    for (const PipePointer &pipe : m_pipes)
        sum += lengthValue(pipe, LengthColumn);
    return lengthText(sum);
}

QVariant InspectionSummaryDataSource::inspectedLength() const
{
    double sum = 0.0;
    for (const PipePointer &pipe : m_pipes) {
        // A pipe without inspections adds nothing here, though its length still counts in
        // totalLength().
        for (int i = 0; i < pipe->inspectionCount(); ++i)
            sum += lengthValue(pipe->inspection(i), InspectedLengthColumn);
    }
    return lengthText(sum);
}

QVariant InspectionSummaryDataSource::notInspectedLength() const
{
    // This is totalLength() less inspectedLength() before rounding, taken in one walk: a pipe of
    // length 50 with inspected lengths 20 and 10 leaves "20.00".
    double sum = 0.0;
    for (const PipePointer &pipe : m_pipes) {
        sum += lengthValue(pipe, LengthColumn);
        for (int i = 0; i < pipe->inspectionCount(); ++i)
            sum -= lengthValue(pipe->inspection(i), InspectedLengthColumn);
    }
    return lengthText(sum);
}

QVariant InspectionSummaryDataSource::abandonedInspectionCount() const
{
    int count = 0;
    for (const PipePointer &pipe : m_pipes) {
        for (int i = 0; i < pipe->inspectionCount(); ++i) {
            if (pipe->inspection(i)->controlFlags() == 1)
                ++count;
        }
    }
    return QVariant(count);
}

QVariant InspectionSummaryDataSource::photoCount() const
{
    int count = 0;
    for (const PipePointer &pipe : m_pipes) {
        for (int i = 0; i < pipe->inspectionCount(); ++i) {
            const auto inspection = pipe->inspection(i);
            // The mask tests one bit whatever the others hold: control flags 4 or 5 leave the
            // inspection's photos out, while 0 or 1 let them count.
            if ((inspection->controlFlags() & 4) == 0)
                count += inspection->photoCount();
        }
    }
    return QVariant(count);
}

QVariant InspectionSummaryDataSource::videoCount() const
{
    int count = 0;
    for (const PipePointer &pipe : m_pipes) {
        for (int i = 0; i < pipe->inspectionCount(); ++i) {
            const auto inspection = pipe->inspection(i);
            // The same bit as in photoCount() decides, so both counts cover the same inspections;
            // change the two together.
            if ((inspection->controlFlags() & 4) == 0)
                count += inspection->videoCount();
        }
    }
    return QVariant(count);
}

QVariant InspectionSummaryDataSource::inclinationMesCount() const
{
    // Adds up the measurements of each inspection, so one inspection can raise the count by more
    // than one.
    int count = 0;
    for (const PipePointer &pipe : m_pipes) {
        for (int i = 0; i < pipe->inspectionCount(); ++i)
            count += pipe->inspection(i)->inclinationMeasurementCount();
    }
    return QVariant(count);
}

} // namespace Tavrin::Reporting
