#pragma once
// The build setting that chooses the metric or the imperial defaults of the settings (import
// scale, units of new documents). This build is metric.

inline constexpr bool gMetric = true;
