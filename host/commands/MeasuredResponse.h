/*
 * Carries one measurement from measureAndPlot to the report: the text of the settings in force and
 * the points drawn in the plot.
 */
#pragma once

// The response command's measurement, plot and numbers, which the demo writes too.

#include "Response.h"
#include "Settings.h"
#include "UnitInstance.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tovrix::host::cli
{

struct MeasuredResponse
{
  std::string settings;
  std::vector<ResponsePoint> points;

  // Needs at least one point, because the iterator max_element returns is dereferenced. Among
  // equal levels the first point wins.
  const ResponsePoint& peak() const
  {
    return *std::max_element(points.begin(), points.end(),
                             [](const ResponsePoint& a, const ResponsePoint& b)
                             { return a.db < b.db; });
  }
};

MeasuredResponse measureAndPlot(const std::string& bundle, Door door, const Settings& settings,
                                double rate, const std::string& pngPath,
                                const std::string& csvPath);

} // namespace tovrix::host::cli
