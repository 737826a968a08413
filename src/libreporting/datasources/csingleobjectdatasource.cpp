/*
 * Serves the columns of one domain object and adds computed ones for pipe inspections. value()
 * splits the two by the "(" in the name: a call is looked up in the function table without its
 * brackets, and other names go to the base class. The direction functions climb from the
 * inspection to its parent pipe and the pipe's two nodes, and answer with an empty string when a
 * link of that chain is missing. The cleaned and operator functions read ordinary columns through
 * the base class instead.
 */
#include "libreporting/datasources/csingleobjectdatasource.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libreporting/ccolumnnameresolver.h"

namespace Tavrin::Reporting {

namespace {

using Database::CGenericPipeObject;
using Database::CPipeInspectionObject;

// The dynamic cast gives null for an object of another type, such as a project, so the result has
// to be tested before use.
QSharedPointer<CPipeInspectionObject> inspectionOf(
        const QSharedPointer<Database::CDomainObject> &object)
{
    return qSharedPointerDynamicCast<CPipeInspectionObject>(object);
}

// A missing inspection, a missing parent and a parent that is no pipe all end in the same null
// pointer, which leaves callers one case to test.
QSharedPointer<CGenericPipeObject> pipeOf(const QSharedPointer<CPipeInspectionObject> &inspection)
{
    return inspection ? qSharedPointerDynamicCast<CGenericPipeObject>(inspection->parentObject())
                      : QSharedPointer<CGenericPipeObject>();
}

// The names of the pipe's from and to node; false when the pipe or either node is missing.
bool nodeNames(const QSharedPointer<CGenericPipeObject> &pipe, QString *from, QString *to)
{
    const auto fromNode = pipe ? pipe->fromNode() : nullptr;
    const auto toNode = pipe ? pipe->toNode() : nullptr;
    // Both nodes are checked before either output is written, so a false result leaves the
    // caller's strings as they were.
    if (!fromNode || !toNode)
        return false;
    *from = fromNode->name();
    *to = toNode->name();
    return true;
}

} // namespace

const QHash<QString, CSingleObjectDataSource::Function> &CSingleObjectDataSource::summaryFunctions()
{
    // Built once, then only read: report runs on several threads look names up at once.
    static const QHash<QString, Function> functions{
            {QStringLiteral("INS_Cleaned"), &CSingleObjectDataSource::insCleaned},
            {QStringLiteral("INS_InspectionDir"), &CSingleObjectDataSource::insDirection},
            {QStringLiteral("INS_FlowDir"), &CSingleObjectDataSource::insFlowDir},
            {QStringLiteral("INS_VideoName"), &CSingleObjectDataSource::insVideoName},
            {QStringLiteral("INS_Operator_REF"), &CSingleObjectDataSource::operatorName},
    };
    return functions;
}

CSingleObjectDataSource::CSingleObjectDataSource(
        const QSharedPointer<Database::CDomainObject> &object, const QString &id, QObject *parent)
    : CGenericDataSource(id, parent), m_object(object)
{ }

CSingleObjectDataSource::~CSingleObjectDataSource() = default;

int CSingleObjectDataSource::rowCount() const
{
    return m_object ? 1 : 0;
}

QSharedPointer<Database::CDomainObject> CSingleObjectDataSource::sourceObject() const
{
    return m_object;
}

bool CSingleObjectDataSource::isFunction(const QString &name) const
{
    return name.contains(QLatin1Char('('));
}

QVariant CSingleObjectDataSource::executeFunction(const QString &name) const
{
    // Both calls return the same static hash, which is what makes the two iterators comparable.
    const auto found = summaryFunctions().constFind(name);
    if (found == summaryFunctions().constEnd())
        return QVariant();
    return (this->*found.value())();
}

QVariant CSingleObjectDataSource::value(const QString &column, bool *ok, int role) const
{
    // The bracket tells a function from a column of the same name: "INS_Cleaned()" runs
    // insCleaned(), while "INS_Cleaned" reads the plain column. Whatever follows the "(" is
    // dropped, so functions take no arguments.
    if (isFunction(column))
        return executeFunction(column.left(column.indexOf(QLatin1Char('('))));
    return CGenericDataSource::value(column, ok, role);
}

QVariant CSingleObjectDataSource::insDirection() const
{
    const QSharedPointer<CPipeInspectionObject> inspection = inspectionOf(m_object);
    QString from, to;
    if (!nodeNames(pipeOf(inspection), &from, &to))
        return QVariant(QString());
    const QString arrow = QStringLiteral("->");
    // nodeNames() succeeds only with a pipe, and pipeOf() finds one only through an inspection, so
    // the pointer is set here.
    const int direction = inspection->inspectionDirection();
    if (direction == 1)
        return QVariant(from + arrow + to);
    // No direction chosen (0): the report claims none rather than upstream.
    if (direction != 2)
        return QVariant(QString());
    return QVariant(to + arrow + from);
}

QVariant CSingleObjectDataSource::insFlowDir() const
{
    const QSharedPointer<CGenericPipeObject> pipe = pipeOf(inspectionOf(m_object));
    // Read through the base class under the plain column name, as the brackets were cut off before
    // this function was called.
    QVariant flow = CGenericDataSource::value(QStringLiteral("OBJ_FlowDir"));
    // An inspection has no flow direction of its own: the pipe's counts.
    if ((!flow.isValid() || flow.isNull()) && pipe)
        flow = pipe->readValue(QStringLiteral("OBJ_FlowDir"));
    const QString arrow =
            flow == QVariant(QStringLiteral("2")) ? QStringLiteral("<-") : QStringLiteral("->");
    // The names stay in from-to order and only the arrow turns, giving "S12<-S13"; insDirection()
    // swaps the names and keeps the arrow.
    QString from, to;
    if (!nodeNames(pipe, &from, &to))
        return QVariant(QString());
    return QVariant(from + arrow + to);
}

QVariant CSingleObjectDataSource::insVideoName() const
{
    const QSharedPointer<CPipeInspectionObject> inspection = inspectionOf(m_object);
    QString names;
    if (!inspection)
        return QVariant(names);
    const int count = inspection->videoCount();
    for (int i = 0; i < count; ++i) {
        const auto video = inspection->video(i);
        if (video)
            names += video->fileName();
        // The line feed is added for a missing video too, which leaves a blank line in its place.
        // Two files print as "a.mpg", "b.mpg", each ended by a line feed.
        names += QLatin1Char('\n');
    }
    return QVariant(names);
}

QVariant CSingleObjectDataSource::insCleaned() const
{
    const QVariant cleaned = CGenericDataSource::value(QStringLiteral("INS_Cleaned"));
    // The cleaned column wins over the method; the method is read only when the first is null.
    if (!cleaned.isNull())
        return cleaned;
    const QVariant method = CGenericDataSource::value(QStringLiteral("INS_CleanedMethod"));
    if (!method.isNull())
        return method;
    return QVariant();
}

QVariant CSingleObjectDataSource::operatorName() const
{
    const CColumnNameResolver::TemplatePointer catalogTemplate =
            CColumnNameResolver::getTemplate(m_object);
    // Without a template the test stops before the catalog lookup, and the operator is printed by
    // name. The key is printed only when the template has the operator key column.
    const bool hasKey = catalogTemplate
                        && CColumnNameResolver::getColumnFromObjectTypeAndCatalog(
                                Database::OPERATOR_KEY_COLUMN, Database::ObjectTypeOperator,
                                catalogTemplate, QString());
    return CGenericDataSource::value(hasKey ? QStringLiteral("INS_Operator_REF/OP_Key")
                                            : QStringLiteral("INS_Operator_REF/OP_Name1"));
}

} // namespace Tavrin::Reporting
