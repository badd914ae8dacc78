/*
 * Builds an SVG document as two text buffers: gradient definitions collect in defs_, and shapes
 * and groups collect in body_. Each call appends one element in call order, so later shapes paint
 * over earlier ones. Finish wraps both in the svg root sized by the canvas and puts defs first, so
 * the gradients that body shapes refer to are declared. Every number passes through Num, so the
 * output does not depend on the process locale.
 */
#include "tools/make_icons/svg_writer.h"

#include "platform/conversions.h"

namespace kobri::icons {

// Every number in the document passes through here, so all of them share one form whatever the
// process locale says.
std::string Num(double value) {
    return ShortestDecimal(value);
}

namespace {

// An empty string, a "#..." colour and "none" pass through unchanged. Anything else, such as
// "body", becomes "url(#body)", which only resolves if VerticalGradient defined that id.
std::string Paint(std::string_view colourOrGradient) {
    // A bare name refers to a gradient of the document.
    if (colourOrGradient.empty() || colourOrGradient[0] == '#' || colourOrGradient == "none")
        return std::string(colourOrGradient);
    return "url(#" + std::string(colourOrGradient) + ")";
}

std::string StrokeAttributes(std::string_view stroke, double width) {
    // A stroke of "none" or a width of zero or less adds no stroke attributes at all, so Rect and
    // Path are unstroked by default.
    if (stroke == "none" || width <= 0) return std::string();
    return " stroke=\"" + Paint(stroke) + "\" stroke-width=\"" + Num(width) +
           "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
}

}  // namespace

SvgWriter::SvgWriter(int size) : size_(size) {}

void SvgWriter::VerticalGradient(std::string_view id, std::string_view top,
                                 std::string_view bottom) {
    defs_ += "    <linearGradient id=\"" + std::string(id) +
             "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
             "      <stop offset=\"0\" stop-color=\"" + std::string(top) + "\"/>\n"
             "      <stop offset=\"1\" stop-color=\"" + std::string(bottom) + "\"/>\n"
             "    </linearGradient>\n";
}

void SvgWriter::Rect(double x, double y, double w, double h, double radius,
                     std::string_view fill, std::string_view stroke, double strokeWidth) {
    body_ += "  <rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) +
             "\" height=\"" + Num(h) + "\"";
    // rx is written only when radius > 0, so a radius of 0 gives square corners.
    if (radius > 0) body_ += " rx=\"" + Num(radius) + "\"";
    body_ += " fill=\"" + Paint(fill) + "\"" + StrokeAttributes(stroke, strokeWidth) + "/>\n";
}

void SvgWriter::Circle(double cx, double cy, double r, std::string_view fill) {
    body_ += "  <circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) +
             "\" fill=\"" + Paint(fill) + "\"/>\n";
}

void SvgWriter::Ellipse(double cx, double cy, double rx, double ry, std::string_view fill) {
    body_ += "  <ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) +
             "\" ry=\"" + Num(ry) + "\" fill=\"" + Paint(fill) + "\"/>\n";
}

void SvgWriter::Path(std::string_view d, std::string_view fill, std::string_view stroke,
                     double strokeWidth) {
    body_ += "  <path d=\"" + std::string(d) + "\" fill=\"" + Paint(fill) + "\"" +
             StrokeAttributes(stroke, strokeWidth) + "/>\n";
}

void SvgWriter::BeginGroup(double dx, double dy, double degrees) {
    body_ += "  <g transform=\"translate(" + Num(dx) + " " + Num(dy) + ")";
    // An angle of 0 adds no rotate, which leaves a plain translate.
    if (degrees != 0) body_ += " rotate(" + Num(degrees) + ")";
    body_ += "\">\n";
}

// This must pair with an earlier BeginGroup; nothing here checks the nesting.
void SvgWriter::EndGroup() { body_ += "  </g>\n"; }

std::string SvgWriter::Finish() {
    // The one size serves as width, height and viewBox, so one user unit is one pixel at the
    // nominal size; 128 gives viewBox "0 0 128 128".
    const std::string n = std::to_string(size_);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n +
                      "\" height=\"" + n + "\" viewBox=\"0 0 " + n + " " + n + "\">\n";
    // With no gradient defined, the defs element is left out entirely.
    if (!defs_.empty()) out += "  <defs>\n" + defs_ + "  </defs>\n";
    out += body_ + "</svg>\n";
    return out;
}

}  // namespace kobri::icons
