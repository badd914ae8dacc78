// Post-link step: writes the program file's own size into its fixed-width
// image-size field, without changing the file's size. Fails the build when
// the field is missing or not unique, or when the archive's begin marker
// occurs where the player starts scanning for it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "archive/bound_format.h"
#include "archive/image_size_field.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kobri-stamp-size PROGRAM\n");
        // Exit status 2 is for wrong usage, and 1 is for every other failure.
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kobri-stamp-size: cannot read %s\n", argv[1]);
        return 1;
    }
    // The whole file is read into memory, and its byte count is the size that gets stamped.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();

    const std::string tag = kobri::ImageSizeTag();
    size_t fieldAt = std::string::npos;
    int fields = 0;
    // Searching again from pos + 1 also finds overlapping occurrences. Only a tag followed by
    // exactly kImageSizeDigits ASCII digits and a ';' counts as a field; any other occurrence of
    // the tag is skipped.
    for (size_t pos = bytes.find(tag); pos != std::string::npos; pos = bytes.find(tag, pos + 1)) {
        const size_t digits = pos + tag.size();
        if (digits + kobri::kImageSizeDigits + 1 > bytes.size() ||
            bytes[digits + kobri::kImageSizeDigits] != ';')
            continue;
        bool ok = true;
        for (int i = 0; i < kobri::kImageSizeDigits; ++i)
            ok = ok && bytes[digits + i] >= '0' && bytes[digits + i] <= '9';
        if (!ok) continue;
        ++fields;
        fieldAt = digits;
    }
    // With zero fields or several, there is no single place to write, so the program is refused.
    if (fields != 1) {
        std::fprintf(stderr, "kobri-stamp-size: %s holds %d image-size fields, expected 1\n",
                     argv[1], fields);
        return 1;
    }
    const int64_t size = static_cast<int64_t>(bytes.size());
    char digits[32];
    // The size is zero-padded to twelve digits, so a size of 1048576 becomes "000001048576".
    std::snprintf(digits, sizeof digits, "%012lld", static_cast<long long>(size));
    // The stamp is applied in memory first, so the marker search below sees the bytes as they will
    // be on disk.
    bytes.replace(fieldAt, kobri::kImageSizeDigits, digits);

    // rfind looks at the last occurrence of the marker. The check fails when that occurrence ends
    // past ScanStartFor(size).
    const size_t marker = bytes.rfind(kobri::kBeginMarker);
    if (marker != std::string::npos &&
        static_cast<int64_t>(marker) + static_cast<int64_t>(kobri::kBeginMarker.size()) >
            kobri::ScanStartFor(size)) {
        std::fprintf(stderr, "kobri-stamp-size: the begin marker reaches past the scan start\n");
        return 1;
    }
    // Opening in in|out mode does not truncate the file. Only the field's digits are overwritten,
    // so the file keeps the size it was stamped with.
    std::fstream out(argv[1], std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(fieldAt));
    out.write(digits, kobri::kImageSizeDigits);
    if (!out) {
        std::fprintf(stderr, "kobri-stamp-size: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
