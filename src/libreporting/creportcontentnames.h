/*
 * Collects the text keys shared between the code that supplies report data and the layouts that
 * read it, as compile-time constants. Each constant is a QLatin1String, a pointer and a length
 * over a string literal, so defining one allocates nothing. Renaming a constant touches just C++
 * code, but changing a text also means changing the layouts that use it.
 */
#pragma once

#include <QLatin1String>

namespace Tavrin::Reporting {

// The names under which a report part's data sources and parameters are handed to its report;
// the layout files address them by the same texts.
class CReportContentNames
{
public:
    // Makes the class a mere scope for the constants; no object of it can be constructed this way.
    CReportContentNames() = delete;

    // Texts fixed at compile time rather than QString objects, so that no other library's
    // start-up can read one before it is built. With their lengths: clang takes no strlen()
    // in a constant expression.
    static constexpr QLatin1String PROJECT_DATA_SOURCE_ID{"Project", sizeof("Project") - 1};
    // sizeof counts the closing zero byte, hence the minus one: sizeof("Job") is 4 and the length
    // is 3.
    static constexpr QLatin1String JOB_DATA_SOURCE_ID{"Job", sizeof("Job") - 1};
    static constexpr QLatin1String SECTION_DATA_SOURCE_ID{"Section", sizeof("Section") - 1};
    static constexpr QLatin1String LATERAL_DATA_SOURCE_ID{"Lateral", sizeof("Lateral") - 1};
    // The literal stands twice and both copies must agree: a shorter one in sizeof would cut the
    // key, a longer one would run past the text.
    static constexpr QLatin1String PIPE_INSPECTION_DATA_SOURCE_ID{"PipeInspection",
                                                                  sizeof("PipeInspection") - 1};
    static constexpr QLatin1String SECTION_INSPECTION_DATA_SOURCE_ID{
            "SectionInspection", sizeof("SectionInspection") - 1};
    static constexpr QLatin1String LATERAL_INSPECTION_DATA_SOURCE_ID{
            "LateralInspection", sizeof("LateralInspection") - 1};
    static constexpr QLatin1String PIPE_OBSERVATION_DATA_SOURCE_ID{"PipeObservation",
                                                                   sizeof("PipeObservation") - 1};
    // Begins with the whole of the previous key, so keys have to be compared in full, not by
    // prefix.
    static constexpr QLatin1String PIPE_OBSERVATION_PHOTO_DATA_SOURCE_ID{
            "PipeObservationPhoto", sizeof("PipeObservationPhoto") - 1};
    static constexpr QLatin1String PROJECT_PHOTO_DATA_SOURCE_ID{"ProjectPhoto",
                                                                sizeof("ProjectPhoto") - 1};
    // An identifier cannot start with a digit, but the text can: it is "3DPhoto", seven
    // characters, without the "Project" of the constant's name.
    static constexpr QLatin1String PROJECT_3DPHOTO_DATA_SOURCE_ID{"3DPhoto", sizeof("3DPhoto") - 1};
    static constexpr QLatin1String PROJECT_3DPHOTO_LEGEND_DATA_SOURCE_ID{
            "3DPhotoLegend", sizeof("3DPhotoLegend") - 1};
    static constexpr QLatin1String INCLINATION_TOLERANCE_DATA_SOURCE_ID{
            "InclinationTolerance", sizeof("InclinationTolerance") - 1};
    static constexpr QLatin1String INCLINATION_DATA_SOURCE_ID{"Inclination",
                                                              sizeof("Inclination") - 1};
    static constexpr QLatin1String SECTION_SUMMARY_DATA_SOURCE_ID{"SectionSummary",
                                                                  sizeof("SectionSummary") - 1};
    static constexpr QLatin1String LATERAL_SUMMARY_DATA_SOURCE_ID{"LateralSummary",
                                                                  sizeof("LateralSummary") - 1};
    static constexpr QLatin1String PARTICIPANT_CLIENT_DATA_SOURCE_ID{
            "ParticipantClient", sizeof("ParticipantClient") - 1};
    static constexpr QLatin1String PARTICIPANT_CONTRACTOR_DATA_SOURCE_ID{
            "ParticipantContractor", sizeof("ParticipantContractor") - 1};
    static constexpr QLatin1String PARTICIPANT_MANAGER_DATA_SOURCE_ID{
            "ParticipantManager", sizeof("ParticipantManager") - 1};
    // Lower case, unlike the other keys; QLatin1String compares case-sensitively with ==, so "TOC"
    // would not match.
    static constexpr QLatin1String TABLE_OF_CONTENTS_DATA_SOURCE_ID{"toc", sizeof("toc") - 1};
    static constexpr QLatin1String TRANSLATIONS_DATA_SOURCE_ID{"Translations",
                                                               sizeof("Translations") - 1};
    // This key and the next name parameters, not data sources; the hyphen is part of the text.
    static constexpr QLatin1String COMPANY_HEADER_TEXT_PARAMETER_ID{"Company-Text",
                                                                    sizeof("Company-Text") - 1};
    static constexpr QLatin1String COMPANY_LOGO_PARAMETER_ID{"Company-Logo",
                                                             sizeof("Company-Logo") - 1};
    // The text is shorter than the constant's name suggests: there is no "Project" in front.
    static constexpr QLatin1String PROJECT_LEGEND_DATA_SOURCE_ID{"Legend", sizeof("Legend") - 1};
    static constexpr QLatin1String PROJECT_VALIDATOR_DATA_SOURCE_ID{"Validator",
                                                                    sizeof("Validator") - 1};
};

} // namespace Tavrin::Reporting
