/*
 * Writes a JsonDocument as text with each top-level item on its own line. Items of an object
 * document whose keys are in listed get one more listed level, and everything deeper goes on a
 * single line. Non-finite floats are written as null, and invalid UTF-8 in strings is replaced
 * instead of throwing.
 */
#include "tools/json/json_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/conversions.h"

namespace kobri {

namespace {

void WriteScalar(const JsonDocument& value, std::string& out) {
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // NaN and infinity have no JSON spelling.
        out += std::isfinite(v) ? ShortestDecimal(v) : "null";
        return;
    }
    // An indent of -1 gives compact text. The replace handler substitutes invalid UTF-8 instead of
    // throwing.
    out += value.dump(-1, ' ', false, JsonDocument::error_handler_t::replace);
}

void WriteKey(const std::string& key, std::string& out) {
    // The key goes through the same string escaping as a value.
    WriteScalar(JsonDocument(key), out);
    out += ": ";
}

void WriteInline(const JsonDocument& value, std::string& out) {
    if (value.is_object()) {
        out += "{";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!std::exchange(first, false)) out += ", ";
            WriteKey(key, out);
            WriteInline(item, out);
        }
        out += "}";
    } else if (value.is_array()) {
        out += "[";
        bool first = true;
        for (const JsonDocument& item : value) {
            if (!std::exchange(first, false)) out += ", ";
            WriteInline(item, out);
        }
        out += "]";
    } else {
        WriteScalar(value, out);
    }
}

// An object or array with an item a line at the indent given, the closing
// bracket one level out; "[]" or "{}" when empty. writeItem writes one.
template <class WriteItem>
void WriteListed(const JsonDocument& value, const std::string& indent, std::string& out,
                 WriteItem writeItem) {
    const bool object = value.is_object();
    if (value.empty()) {
        out += object ? "{}" : "[]";
        return;
    }
    out += object ? "{" : "[";
    bool first = true;
    // items() on an array gives each index as a key, which is why WriteKey is called only for
    // objects.
    for (const auto& [key, item] : value.items()) {
        out += std::exchange(first, false) ? "\n" : ",\n";
        out += indent;
        if (object) WriteKey(key, out);
        writeItem(key, item);
    }
    // The closing bracket sits one level out, so "    " becomes "  "; indent needs at least two
    // characters.
    out += "\n" + indent.substr(2) + (object ? "}" : "]");
}

}  // namespace

std::string WriteJson(const JsonDocument& document,
                      std::initializer_list<std::string_view> listed) {
    std::string out;
    if (!document.is_structured()) {
        WriteScalar(document, out);
        return out + "\n";
    }
    WriteListed(document, "  ", out, [&](const std::string& key, const JsonDocument& item) {
        // Keys of an array document are indices, so they are never matched against listed. For
        // example, {"a":[1,2],"b":[3]} with listed {"a"} puts 1 and 2 on lines of their own but
        // writes "b" as [3].
        const bool listedHere = document.is_object() && item.is_structured() &&
                                std::find(listed.begin(), listed.end(), key) != listed.end();
        if (listedHere)
            WriteListed(item, "    ", out, [&](const std::string&, const JsonDocument& inner) {
                WriteInline(inner, out);
            });
        else
            WriteInline(item, out);
    });
    return out + "\n";
}

}  // namespace kobri
