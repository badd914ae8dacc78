/*
 * Converts the protocol's position, range, location, edit and diagnostic structures to and from
 * nlohmann JSON, and builds JSON-RPC 2.0 result, error and notification messages. Script text is
 * UTF-16 here and crosses into JSON as UTF-8, through Utf16Member and Utf16Json.
 */
#include "tools/lsp/protocol.h"

#include "platform/encoding.h"

namespace kobri::lsp {

void to_json(Json& j, const Position& p) {
    j = Json{{"line", p.line}, {"character", p.character}};
}

void from_json(const Json& j, Position& p) {
    // at() throws when a member is missing, so a malformed position fails the whole conversion.
    p.line = j.at("line").get<int>();
    p.character = j.at("character").get<int>();
}

void to_json(Json& j, const Range& r) {
    j = Json{{"start", r.start}, {"end", r.end}};
}

void from_json(const Json& j, Range& r) {
    r.start = j.at("start").get<Position>();
    r.end = j.at("end").get<Position>();
}

void to_json(Json& j, const Location& l) {
    j = Json{{"uri", l.uri}, {"range", l.range}};
}

void to_json(Json& j, const TextEdit& e) {
    j = Json{{"range", e.range}, {"newText", Utf16Json(e.newText)}};
}

void to_json(Json& j, const Diagnostic& d) {
    // The severity goes out as its number, 1 or 2, and the source is always "kobri-check".
    j = Json{{"range", d.range},
             {"severity", static_cast<int>(d.severity)},
             {"code", d.code},
             {"source", "kobri-check"},
             {"message", d.message}};
}

void from_json(const Json& j, TextDocumentPosition& p) {
    p.uri = j.at("textDocument").at("uri").get<std::string>();
    p.position = j.at("position").get<Position>();
}

std::u16string Utf16Member(const Json& object, const char* name) {
    return Utf8ToUtf16(object.at(name).get_ref<const std::string&>());
}

Json Utf16Json(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

std::string Serialise(const Json& message) {
    // -1 gives compact output. With the replace handler, invalid UTF-8 becomes U+FFFD instead of
    // throwing.
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The id is copied as given, whether it is a number or a string.
Json ResultMessage(const Json& id, Json result) {
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

Json ErrorMessage(const Json& id, int code, const std::string& message) {
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

Json NotificationMessage(const std::string& method, Json params) {
    return Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

}  // namespace kobri::lsp
