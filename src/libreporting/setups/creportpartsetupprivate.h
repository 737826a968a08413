/*
 * Holds the data behind the report part set-ups, out of the exported classes that hand it out. A
 * set-up reaches it through a pointer to the base class, and a subclass adds the fields that one
 * kind of part needs. The project and the inspection are held by shared pointers, so they live at
 * least as long as this data.
 */
#pragma once

#include "libreporting/reportparttype.h"

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {
class CPipeInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class CReportPartSetup;

class CReportPartSetupPrivate
{
public:
    CReportPartSetupPrivate(ReportPartType type, const QString &layoutFileName,
                            const QString &companyHeaderText, const QString &companyLogoFilePath,
                            const QSharedPointer<Database::CProjectObject> &project,
                            const QMap<QString, QVariant> &sectionTypeColorPaletteMap = {},
                            int indexOfThePhoto = 0);
    // Virtual because the set-up knows its data only by the base pointer: a delete through it must
    // also release the fields a subclass added.
    virtual ~CReportPartSetupPrivate();

    // Raw pointers: clearing or destroying the list frees no part, that is left to the owner.
    QList<CReportPartSetup *> subReportParts;
    QString layoutFileName;
    QString companyHeaderText;
    QString companyLogoFilePath;
    QMap<QString, QVariant> sectionTypeColorPaletteMap;
    QSharedPointer<Database::CProjectObject> project;
    ReportPartType type;
    int indexOfThePhoto;
};

class CInspectionPartSetupPrivate : public CReportPartSetupPrivate
{
public:
    // Passes neither a palette nor a photo index, so an inspection part has an empty map and index
    // 0.
    CInspectionPartSetupPrivate(ReportPartType type, const QString &layoutFileName,
                                const QString &companyHeaderText,
                                const QString &companyLogoFilePath,
                                const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                                const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(type, layoutFileName, companyHeaderText, companyLogoFilePath,
                                  project),
          inspection(inspection)
    { }

    QSharedPointer<Database::CPipeInspectionObject> inspection;
};

} // namespace Tavrin::Reporting
