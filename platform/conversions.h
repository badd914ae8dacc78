#pragma once
// Value conversions shared by every command of the player and by the
// archive index that the binder writes: the lenient number reader, the
// rounding integer conversions and the number-to-text form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kobri {

// Reads a number the lenient way: blanks, tabs and line feeds are ignored,
// reading stops at the first character that does not fit, nothing readable
// gives 0. "&H"/"&O" prefixes read hexadecimal/octal digits (as a plain
// positive value). Throws ScriptError (overflow) beyond the double range.
double ReadNumber(std::u16string_view text);

// ReadNumber, also telling whether it read the whole text: a number was
// there and, blanks aside, nothing follows it. "12", " 1 2 " and "&h1F"
// are whole; "", "abc", "12x" and "1e" are not. Throws as ReadNumber does.
struct NumberRead {
    double value = 0;
    bool whole = false;
};
NumberRead ReadWholeNumber(std::u16string_view text);

// Reads ASCII decimal text ([sign] digits [. digits] [e|E [sign] digits])
// with "." as the decimal point whatever the process locale says. No value
// when it lies beyond the double range; a value too close to zero reads 0.
std::optional<double> ParseDecimal(std::string_view ascii);

// Nearest integer, halves to even; ScriptError (overflow) when out of range.
int16_t ToInt16(double value);
int32_t ToInt32(double value);
uint8_t ToUInt8(double value);

// Decimal text with one leading blank when the value is not negative:
// integers below 1E15 with all their digits, other values to 15 significant
// digits. Never follows the process locale.
std::u16string NumberText(double value);
// The shortest decimal text that reads back to exactly this value (of
// those, the closest to it): fixed ("0.001", "123.25") or scientific
// ("1e+15", "1.5e-07"), whichever is shorter, fixed when they tie; a whole
// number in fixed form has all its digits ("123456789012345683968"). "-" for
// negative values and -0, "inf", "-inf", "nan", "-nan". No blank.
std::string ShortestDecimal(double value);
// NumberText without the blank (the form variables are replaced with).
std::u16string PlainNumberText(double value);
// The form a number is saved in: NumberText when that reads back to exactly
// the same double, else the shortest text that does, with the same leading
// blank or minus sign.
std::u16string ExactNumberText(double value);

// The text with its first occurrence of find replaced.
std::u16string ReplaceFirst(std::u16string_view text, std::u16string_view find,
                            std::u16string_view replacement);

}  // namespace kobri
