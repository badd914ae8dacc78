#pragma once
// Has Graphviz's dot draw the route graph as SVG.

#include <string>

#include "tools/routes/route_report.h"

namespace kobri::routes {

// Graphs above this many nodes take dot minutes to lay out and no reader
// can follow them; the page then shows the tables alone.
inline constexpr size_t kMaxDrawnNodes = 1500;

// Runs `dot -Tsvg dotFile -o svgFile` (dot found on PATH), at most
// timeoutMs of real time, and returns the SVG, or why there is none.
HtmlGraph DrawWithDot(const std::string& dotFile, const std::string& svgFile, int timeoutMs);

}  // namespace kobri::routes
