/*
 * Serves the columns of one pipe, with a computed flow text and a fallback between two columns.
 * value() first tries the function table or the plain column, depending on a "(" in the name, and
 * when that yields null it asks the base class again under the equivalent column name.
 */
#include "libreporting/datasources/inspectionsectionlateraldatasource.h"

#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cnodeobject.h"

namespace Tavrin::Reporting {

InspectionSectionLateralDataSource::InspectionSectionLateralDataSource(
        const QSharedPointer<Database::CDomainObject> &object, const QString &id, QObject *parent)
    : CGenericDataSource(id, parent), m_object(object)
{ }

InspectionSectionLateralDataSource::~InspectionSectionLateralDataSource() = default;

const QHash<QString, InspectionSectionLateralDataSource::Function>
        &InspectionSectionLateralDataSource::summaryFunctions()
{
    // Built on the first call; the language guarantees one initialisation of a local static even
    // when threads arrive together. The name is stored without brackets, as value() cuts them off.
    static const QHash<QString, Function> functions{
            {QStringLiteral("OBJ_FlowDir"), &InspectionSectionLateralDataSource::flowDir}};
    return functions;
}

int InspectionSectionLateralDataSource::rowCount() const
{
    return m_object ? 1 : 0;
}

QSharedPointer<Database::CDomainObject> InspectionSectionLateralDataSource::sourceObject() const
{
    return m_object;
}

bool InspectionSectionLateralDataSource::isFunction(const QString &name) const
{
    return name.contains(QLatin1Char('('));
}

QVariant InspectionSectionLateralDataSource::executeFunction(const QString &name) const
{
    const auto &functions = summaryFunctions();
    const auto function = functions.constFind(name);
    return function == functions.cend() ? QVariant() : (this->*function.value())();
}

QString InspectionSectionLateralDataSource::replaceValueWithEquivalent(const QString &column) const
{
    // The swap works both ways, and other names come back unchanged.
    if (column == QLatin1String("OBJ_Locality"))
        return QStringLiteral("OBJ_Situation");
    if (column == QLatin1String("OBJ_Situation"))
        return QStringLiteral("OBJ_Locality");
    return column;
}

QVariant InspectionSectionLateralDataSource::value(const QString &column, bool *ok, int role) const
{
    const QVariant provisional =
            isFunction(column) ? executeFunction(column.left(column.indexOf(QLatin1Char('('))))
                               : CGenericDataSource::value(column, ok, role);
    // A filled column is final, so the equivalent never overrides it: with OBJ_Locality null and
    // OBJ_Situation set, a request for OBJ_Locality prints the situation. For other columns the
    // second lookup repeats the same name.
    if (!provisional.isNull())
        return provisional;
    return CGenericDataSource::value(replaceValueWithEquivalent(column), ok, role);
}

QVariant InspectionSectionLateralDataSource::flowDir() const
{
    const auto pipe = m_object.dynamicCast<Database::CGenericPipeObject>();
    if (!pipe)
        return QVariant(QString());
    // The stored code, not the printed value: a template that lists the flow direction as a
    // value list prints its caption ("From end to start manhole"), which never reads "2".
    const QVariant code = pipe->readValue(QStringLiteral("OBJ_FlowDir"));
    // Comparing as text lets a code stored as the number 2 match as well as the string "2".
    // Another code, or none, gives "->".
    const QString arrow =
            code.toString() == QLatin1String("2") ? QStringLiteral("<-") : QStringLiteral("->");
    const auto from = pipe->fromNode();
    const auto to = pipe->toNode();
    if (!from || !to)
        return QVariant(QString());
    return QVariant(from->name() + arrow + to->name());
}

} // namespace Tavrin::Reporting
