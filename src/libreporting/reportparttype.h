#pragma once

#include <QHash>

namespace Tavrin::Reporting {

// The parts a report is made of; each is laid out by its own layout file.
enum ReportPartType {
    ReportPartTypeProjectInformation = 1,
    ReportPartTypeTableOfContents = 2,
    ReportPartTypeSectionInspection = 3,
    ReportPartTypeLateralInspection = 4,
    ReportPartTypeInclination = 5,
    ReportPartTypeInclinationP91 = 6,
    ReportPartTypePipeInspectionPhotos1 = 7,
    ReportPartTypePipeInspectionPhotos3 = 8,
    ReportPartTypeProjectPhotos1 = 9,
    ReportPartTypeProjectPhotos3 = 10,
    ReportPartTypeSectionSummary = 11,
    ReportPartTypeLateralSummary = 12,
    ReportPartType3D = 13,
    ReportPartTypeValidator = 14,
    ReportPartTypeLegendOfClassSection = 15,
    ReportPartTypeLegendOfClassLateral = 16,
};

inline uint qHash(ReportPartType type, uint seed = 0)
{
    return ::qHash(int(type), seed);
}

} // namespace Tavrin::Reporting
