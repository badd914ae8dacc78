#pragma once
// A small writer of SVG documents for the kit's icons: shapes, gradients and
// groups appended as text, every number written without the process locale.

#include <string>
#include <string_view>

namespace kobri::icons {

class SvgWriter {
  public:
    explicit SvgWriter(int size);  // a square canvas of size x size units

    // A vertical linear gradient from top to bottom colour ("#rrggbb").
    void VerticalGradient(std::string_view id, std::string_view top, std::string_view bottom);

    void Rect(double x, double y, double w, double h, double radius, std::string_view fill,
              std::string_view stroke = "none", double strokeWidth = 0);
    void Circle(double cx, double cy, double r, std::string_view fill);
    void Ellipse(double cx, double cy, double rx, double ry, std::string_view fill);
    // d is SVG path data; numbers in it are the caller's own text.
    void Path(std::string_view d, std::string_view fill, std::string_view stroke = "none",
              double strokeWidth = 0);

    // Everything drawn between BeginGroup and EndGroup is moved by (dx, dy)
    // and rotated by degrees around the moved origin.
    void BeginGroup(double dx, double dy, double degrees = 0);
    void EndGroup();

    std::string Finish();

  private:
    int size_;
    std::string defs_;
    std::string body_;
};

// A number as SVG writes it: shortest round-trip form, "." as the point.
std::string Num(double value);

}  // namespace kobri::icons
