#pragma once

#include "libreporting/reportparttype.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace Tavrin::Reporting {

class CReportPartSetup;

class CReportPartSetupPrivate
{
public:
    CReportPartSetupPrivate(ReportPartType type, const QString &layoutFileName,
                            const QString &companyHeaderText, const QString &companyLogoFilePath,
                            const QMap<QString, QVariant> &sectionTypeColorPaletteMap = {},
                            int indexOfThePhoto = 0);
    virtual ~CReportPartSetupPrivate();

    QList<CReportPartSetup *> subReportParts;
    QString layoutFileName;
    QString companyHeaderText;
    QString companyLogoFilePath;
    QMap<QString, QVariant> sectionTypeColorPaletteMap;
    ReportPartType type;
    int indexOfThePhoto;
};

} // namespace Tavrin::Reporting
