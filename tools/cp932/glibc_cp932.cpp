/*
 * Converts between CP932 and UTF-16LE through glibc's iconv. Iconv owns one conversion descriptor
 * and closes it when destroyed. Each function opens its own converter and converts through a fixed
 * buffer. It calls iconv again while the result is E2BIG (output buffer full), flushing what was
 * produced each time.
 */
#include "tools/cp932/glibc_cp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace kobri {

namespace {

class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

  private:
    iconv_t cd_;
};

}  // namespace

bool GlibcHasCp932() {
    return Iconv("UTF-16LE", "CP932").ok() && Iconv("CP932", "UTF-16LE").ok();
}

std::u16string GlibcDecodeCp932(std::string_view bytes) {
    Iconv cd("UTF-16LE", "CP932");
    std::u16string out;
    if (!cd.ok()) {
        // Without a converter, bytes below 0x80 become the same code unit and every other byte
        // becomes U+FFFD.
        for (unsigned char c : bytes) out.push_back(c < 0x80 ? c : u'\uFFFD');
        return out;
    }
    // Each chunk may produce up to twice the input in bytes, plus slack. If that still overflows,
    // the E2BIG loop continues.
    std::vector<char> buffer(bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        const size_t r = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        const size_t produced = buffer.size() - outLeft;
        // Output bytes are paired little-endian into code units, matching the "UTF-16LE" target.
        for (size_t k = 0; k + 1 < produced; k += 2)
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(buffer[k]) |
                                                (static_cast<unsigned char>(buffer[k + 1]) << 8)));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // An undecodable byte (or a lead byte cut off at the end).
            out.push_back(u'\uFFFD');
            ++in;
            --inLeft;
        }
    }
    return out;
}

std::optional<std::string> GlibcEncodeCp932(std::u16string_view text) {
    Iconv cd("CP932", "UTF-16LE");
    if (!cd.ok()) return std::nullopt;
    std::string input;
    input.reserve(text.size() * 2);
    // The input is laid out little-endian by hand, to match the "UTF-16LE" source name.
    for (char16_t c : text) {
        input.push_back(static_cast<char>(c & 0xFF));
        input.push_back(static_cast<char>(c >> 8));
    }
    std::string out;
    std::vector<char> buffer(input.size() + 16);
    char* in = input.data();
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        const size_t r = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // Any failure other than a full buffer refuses the whole text, and any output so far
            // is dropped.
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace kobri
