# Writes a C++ source that returns the bytes of a text file, so a program
# carries a copy of a document made at build time.
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=kobri::lsp::Name -P embed_text.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('[^']*',){16})" "\\1\n" bytes "${bytes}")
string(REGEX MATCH "^(.*)::([^:]*)$" _ "${FUNCTION}")
set(namespace "${CMAKE_MATCH_1}")
set(name "${CMAKE_MATCH_2}")
file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT}; do not edit.\n"
    "#include <string_view>\n\n"
    "namespace ${namespace} {\n\n"
    "namespace {\nconstexpr char kBytes[] = {\n${bytes}'\\0'};\n}  // namespace\n\n"
    "std::string_view ${name}() {\n    return std::string_view(kBytes, ${size});\n}\n\n"
    "}  // namespace ${namespace}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
