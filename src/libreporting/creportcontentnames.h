#pragma once

#include <QLatin1String>

namespace Tavrin::Reporting {

// The names under which a report part's data sources and parameters are handed to its report;
// the layout files address them by the same texts.
class CReportContentNames
{
public:
    CReportContentNames() = delete;

    static constexpr QLatin1String PROJECT_DATA_SOURCE_ID{"Project"};
    static constexpr QLatin1String JOB_DATA_SOURCE_ID{"Job"};
    static constexpr QLatin1String SECTION_DATA_SOURCE_ID{"Section"};
    static constexpr QLatin1String LATERAL_DATA_SOURCE_ID{"Lateral"};
    static constexpr QLatin1String PIPE_INSPECTION_DATA_SOURCE_ID{"PipeInspection"};
    static constexpr QLatin1String SECTION_INSPECTION_DATA_SOURCE_ID{"SectionInspection"};
    static constexpr QLatin1String LATERAL_INSPECTION_DATA_SOURCE_ID{"LateralInspection"};
    static constexpr QLatin1String PIPE_OBSERVATION_DATA_SOURCE_ID{"PipeObservation"};
    static constexpr QLatin1String PIPE_OBSERVATION_PHOTO_DATA_SOURCE_ID{"PipeObservationPhoto"};
    static constexpr QLatin1String PROJECT_PHOTO_DATA_SOURCE_ID{"ProjectPhoto"};
    static constexpr QLatin1String PROJECT_3DPHOTO_DATA_SOURCE_ID{"3DPhoto"};
    static constexpr QLatin1String PROJECT_3DPHOTO_LEGEND_DATA_SOURCE_ID{"3DPhotoLegend"};
    static constexpr QLatin1String INCLINATION_TOLERANCE_DATA_SOURCE_ID{"InclinationTolerance"};
    static constexpr QLatin1String INCLINATION_DATA_SOURCE_ID{"Inclination"};
    static constexpr QLatin1String SECTION_SUMMARY_DATA_SOURCE_ID{"SectionSummary"};
    static constexpr QLatin1String LATERAL_SUMMARY_DATA_SOURCE_ID{"LateralSummary"};
    static constexpr QLatin1String PARTICIPANT_CLIENT_DATA_SOURCE_ID{"ParticipantClient"};
    static constexpr QLatin1String PARTICIPANT_CONTRACTOR_DATA_SOURCE_ID{"ParticipantContractor"};
    static constexpr QLatin1String PARTICIPANT_MANAGER_DATA_SOURCE_ID{"ParticipantManager"};
    static constexpr QLatin1String TABLE_OF_CONTENTS_DATA_SOURCE_ID{"toc"};
    static constexpr QLatin1String TRANSLATIONS_DATA_SOURCE_ID{"Translations"};
    static constexpr QLatin1String COMPANY_HEADER_TEXT_PARAMETER_ID{"Company-Text"};
    static constexpr QLatin1String COMPANY_LOGO_PARAMETER_ID{"Company-Logo"};
    static constexpr QLatin1String PROJECT_LEGEND_DATA_SOURCE_ID{"Legend"};
    static constexpr QLatin1String PROJECT_VALIDATOR_DATA_SOURCE_ID{"Validator"};
};

} // namespace Tavrin::Reporting
