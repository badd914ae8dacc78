#include "player/windows/image_size.h"

#include "archive/image_size_field.h"

// The field the post-link step fills in; volatile so that the program reads
// the digits from its image instead of the zeros it was compiled with.
extern "C" {
__attribute__((used)) volatile const char kobri_image_size_field[] =
    "KOBRI-PLAYER-IMAGE-SIZE=000000000000;";
}

namespace kobri {

int64_t EmbeddedImageSize() {
    const size_t start = ImageSizeTag().size();
    int64_t value = 0;
    for (int i = 0; i < kImageSizeDigits; ++i) {
        const char c = kobri_image_size_field[start + i];
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace kobri
