#pragma once

#include "screenroute.h"

#include "libmisc/capplicationdirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The screens opened by the link buttons beside the rows of an object's form: the node
// selection in the 3D view from a pipe's node reference, the geo position tool from its address.
// The walk's project is a 3D project, left open by the routes before, whose 3D page the 3D
// routes showed. The fixture gives the project's pipes a data template with those rows.

// The form of the walk's pipe whose nodes have places, from the inspections overview.
inline QStringList linkPipeForm()
{
    return {QStringLiteral("menu:0"),
            QStringLiteral("tap:openProjectOverviewButton"),
            QStringLiteral("screen:ProjectOverview::ProjectOverviewScreen"),
            QStringLiteral("text:V3D-Pipe"),
            QStringLiteral("tap:editButton"),
            QStringLiteral("screen:ProjectOverview::EditObjectScreen")};
}

inline QList<Route> linkRoutes()
{
    return {
            {QStringLiteral("View3d::NodeSelectionScreen"),
             linkPipeForm() + QStringList{QStringLiteral("tap:linkButton_OBJ_ToNode_REF")}},
            {QStringLiteral("View3d::GeoPosTool"),
             linkPipeForm() + QStringList{QStringLiteral("tap:linkButton_OBJ_Street")}},
    };
}

// The pipes' data template: the unit reads the new-form templates (the report routes put one
// there), so the pipe form's template is one of those, under a template id the registry holds.
inline QByteArray linkPipeTemplate()
{
    auto column = [](int ordinal, const char *type, const char *property, const char *caption) {
        return QStringLiteral("<Column DataType=\"%1\" Ordinal=\"%2\"><BoundProperty "
                              "PropertyName=\"%3\" ObjectName=\"SECTION\"/><Caption><TextItem>%4"
                              "</TextItem></Caption><VisibilityRestriction/></Column>")
                .arg(QLatin1String(type))
                .arg(ordinal)
                .arg(QLatin1String(property), QLatin1String(caption));
    };
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><DataTemplate>"
                           "<TemplateIdentifier Id=\"T-a\" Description=\"Link walk pipes\" "
                           "SystemOfUnits=\"Metric\"><Name>tpl a</Name><Version>1.0</Version>"
                           "</TemplateIdentifier><Views><View Id=\"detail_s\" Name=\"detail_s\" "
                           "Kind=\"Detail\"><Columns>")
            + column(1, "Text", "OBJ_Key", "Section name")
            + column(2, "Text", "OBJ_FromNode_REF", "Upstream node")
            + column(3, "Text", "OBJ_ToNode_REF", "Downstream node")
            + column(4, "Integer", "OBJ_Size1", "Height")
            + column(5, "Text", "OBJ_Street", "Street") + column(6, "Text", "OBJ_City", "City")
            + column(7, "Text", "OBJ_Country", "Country")
            + QStringLiteral("</Columns></View></Views></DataTemplate>"))
            .toUtf8();
}

inline QString linkFixtureRows()
{
    const QString application = CApplicationDirectories::applicationDirectoryFor(
            QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    QFile file(application + QStringLiteral("templates_new/tpl a.xml"));
    if (!QDir().mkpath(application + QStringLiteral("templates_new"))
        || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(linkPipeTemplate()) <= 0)
        qWarning("link routes: the pipes' template was not written");
    return QStringLiteral("UPDATE JOB SET JOB_DefSectionTpl_REF = 'T-a';");
}
