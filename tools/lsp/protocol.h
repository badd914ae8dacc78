#pragma once
// The protocol's structures that the server's methods take and give, and
// their JSON forms. Strings in JSON are UTF-8; texts of scripts are UTF-16
// here, as the engine holds them.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/lsp/documents.h"

namespace kobri::lsp {

using Json = nlohmann::json;

// Error codes of JSON-RPC and the protocol.
enum ErrorCode {
    kParseError = -32700,
    kInvalidRequest = -32600,
    kMethodNotFound = -32601,
    kInvalidParams = -32602,
    kInternalError = -32603,
    kServerNotInitialized = -32002,
    kRequestCancelled = -32800,
};

struct Location {
    std::string uri;
    Range range;
};

struct TextEdit {
    Range range;
    std::u16string newText;
};

enum class DiagnosticSeverity { Error = 1, Warning = 2 };

struct Diagnostic {
    Range range;
    DiagnosticSeverity severity = DiagnosticSeverity::Error;
    std::string code;
    std::string message;
};

// What a request names: a document and a place in it.
struct TextDocumentPosition {
    std::string uri;
    Position position;
};

void to_json(Json& j, const Position& p);
void from_json(const Json& j, Position& p);
void to_json(Json& j, const Range& r);
void from_json(const Json& j, Range& r);
void to_json(Json& j, const Location& l);
void to_json(Json& j, const TextEdit& e);
void to_json(Json& j, const Diagnostic& d);
void from_json(const Json& j, TextDocumentPosition& p);

// A string member of an object as UTF-16; throws Json's type error when
// it is missing or not a string.
std::u16string Utf16Member(const Json& object, const char* name);
// UTF-16 text as a JSON string (lone surrogates become U+FFFD).
Json Utf16Json(std::u16string_view text);

// Message texts. Every outgoing message is made here, so that texts the
// scripts hold can never make invalid JSON.
std::string Serialise(const Json& message);
Json ResultMessage(const Json& id, Json result);
Json ErrorMessage(const Json& id, int code, const std::string& message);
Json NotificationMessage(const std::string& method, Json params);

}  // namespace kobri::lsp
