/*
 * Supplies the fixed strings from which report column names are built and by which they are
 * recognised, so that code composing a name and code taking it apart agree on the spelling.
 */
#include "libreporting/ccolumnnameextensions.h"

namespace Tavrin::Reporting {

QString CColumnNameExtensions::columnCaptionIdentifier()
{
    return QStringLiteral("::CAP");
}

// Can be told apart from the plain caption suffix by an endsWith test: "X::CAP_ALWAYS" does not
// end with "::CAP". The resolver tests for this one first, because it needs no domain object.
QString CColumnNameExtensions::columnCaptionAlwaysIdentifier()
{
    return QStringLiteral("::CAP_ALWAYS");
}

// Splits a name into levels: "INS_Operator_REF/OP_Key" names the column OP_Key of the object that
// INS_Operator_REF refers to.
QString CColumnNameExtensions::columnLevelSeparator()
{
    return QStringLiteral("/");
}

QString CColumnNameExtensions::photoFileName()
{
    return QStringLiteral(":PhotoFileName");
}

QString CColumnNameExtensions::fullPhotoFileName()
{
    return QStringLiteral(":FullPhotoFileName");
}

QString CColumnNameExtensions::photo3DFileName()
{
    return QStringLiteral(":Full3DFileName");
}

QString CColumnNameExtensions::photo3DLegendManhole()
{
    return QStringLiteral(":3DLegendManhole");
}

QString CColumnNameExtensions::photo3DLegendPipe()
{
    return QStringLiteral(":3DLegendPipe");
}

QString CColumnNameExtensions::photo3DLegendCrawler()
{
    return QStringLiteral(":3DLegendCrawler");
}

QString CColumnNameExtensions::photo3DCity()
{
    return QStringLiteral("City");
}

QString CColumnNameExtensions::photo3DStreet()
{
    return QStringLiteral("Street");
}

QString CColumnNameExtensions::photo3DScale()
{
    return QStringLiteral("Scale");
}

QString CColumnNameExtensions::photo3DHouseNr()
{
    return QStringLiteral("HouseNr");
}

QString CColumnNameExtensions::photo3DPlotNr()
{
    return QStringLiteral("PlotNr");
}

QString CColumnNameExtensions::photo3DOperator()
{
    return QStringLiteral("Operator");
}

QString CColumnNameExtensions::planFileName()
{
    return QStringLiteral("PlanFileName");
}

} // namespace Tavrin::Reporting
