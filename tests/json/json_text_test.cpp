// The tools' JSON documents: the layout the state file, routes.json and
// kobri-check --json are read in, and how numbers and strings are written.
#include "tools/json/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kobri {
namespace {

// Members come out in insertion order, one per line. Arrays and objects stay on one line, except
// the members named in WriteJson's second argument: these put one item per line unless they are
// empty, as "listedButEmpty" shows. Unlisted containers such as "flags" and "warp" stay inline.
TEST(WriteJson, ListsTheTopLevelAndTheNamedMembersOneItemALine) {
    JsonDocument j;
    j["flags"] = {0.0, 2.5, -1.0};
    j["end"] = "waiting";
    j["mci"] = {"open a", "play a"};
    j["none"] = JsonDocument::array();
    j["listedButEmpty"] = JsonDocument::array();
    // "files" is listed, so its members go one per line, but each member's value (an array of
    // objects) is written inline.
    j["files"] = {{"top.txt", {{{"line", 3}, {"text", "x"}}}}, {"b.txt", JsonDocument::array()}};
    j["warp"] = {{"file", "top.txt"}, {"choices", {"a", "b"}}};
    j["complete"] = true;
    EXPECT_EQ(WriteJson(j, {"mci", "listedButEmpty", "files"}),
              "{\n"
              "  \"flags\": [0, 2.5, -1],\n"
              "  \"end\": \"waiting\",\n"
              "  \"mci\": [\n"
              "    \"open a\",\n"
              "    \"play a\"\n"
              "  ],\n"
              "  \"none\": [],\n"
              "  \"listedButEmpty\": [],\n"
              "  \"files\": {\n"
              "    \"top.txt\": [{\"line\": 3, \"text\": \"x\"}],\n"
              "    \"b.txt\": []\n"
              "  },\n"
              "  \"warp\": {\"file\": \"top.txt\", \"choices\": [\"a\", \"b\"]},\n"
              "  \"complete\": true\n"
              "}\n");

    // A top-level array behaves like a listed member: [] when empty, otherwise one inline element
    // per line; nullptr is written as null.
    JsonDocument list = JsonDocument::array();
    EXPECT_EQ(WriteJson(list), "[]\n");
    list.push_back({{"file", "a"}, {"line", 0}, {"answer", nullptr}});
    list.push_back({{"file", "b"}, {"line", 12}, {"answer", "Yes"}});
    EXPECT_EQ(WriteJson(list),
              "[\n"
              "  {\"file\": \"a\", \"line\": 0, \"answer\": null},\n"
              "  {\"file\": \"b\", \"line\": 12, \"answer\": \"Yes\"}\n"
              "]\n");
}

// Numbers are written in their shortest form: whole values have no decimal point, -0 keeps its
// sign, and exponents carry a sign and at least two digits (1e+21, 1.5e-07). Values JSON cannot
// hold, infinities and NaN, become null.
TEST(WriteJson, WritesNumbersShortestAndStringsEscaped) {
    struct Case {
        JsonDocument value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {10.0, "10"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-07"},
        {inf, "null"},
        {-inf, "null"},
        {std::nan(""), "null"},
        {-32768, "-32768"},
        {4294967295u, "4294967295"},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"tab\tline\r\n", "\"tab\\tline\\r\\n\""},
        {"\x01\x1f", "\"\\u0001\\u001f\""},
        {"\x08\x0c", "\"\\b\\f\""},
        {"\xe6\x9c\xac/\x7f", "\"\xe6\x9c\xac/\x7f\""},  // UTF-8 and DEL as they are
        // Bytes that are not UTF-8 (a CP932 file name) become U+FFFD, so
        // that the document stays JSON.
        {"a\x96\x7b.bmp", "\"a\xef\xbf\xbd{.bmp\""},
    };
    // Each value is checked both as the whole document and as a member's value, so top-level and
    // nested formatting must agree.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteJson(c.value), std::string(c.text) + "\n");
        // The same inside a document.
        EXPECT_EQ(WriteJson(JsonDocument{{"v", c.value}}),
                  std::string("{\n  \"v\": ") + c.text + "\n}\n");
    }
}

}  // namespace
}  // namespace kobri
