#pragma once

#include <QString>

namespace cad {

// Release number of a host: the numeric value of the leading number of its Version text
// ("14.01" -> 14.01, "15.0s (LMS Tech)" -> 15.0); a text that does not begin with a number
// gives 0.
double releaseNumber(const QString& version);

}  // namespace cad
