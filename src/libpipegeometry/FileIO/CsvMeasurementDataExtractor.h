#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "CsvOutputFileGenerator.h"
#include "MeasurementDataExtractor.h"
#include "libpipegeometry/RobotData/RobotLiveDataPoint.h"

#include <vector>

namespace Tavrin::Torvik::Input {

// Reads the robot CSV (7 columns) into robot data points, all of them Valid.
class LIBPIPEGEOMETRY_EXPORT CsvMeasurementDataExtractor
    : public CsvDataExtractor<std::vector<RobotData::RobotLiveDataPoint>, 7>
{
public:
    explicit CsvMeasurementDataExtractor(const Path &path);
    ~CsvMeasurementDataExtractor() override;

    RobotData::RobotLiveDataPoint extractEntryFromLine(const std::string &line) override;
};

} // namespace Tavrin::Torvik::Input
