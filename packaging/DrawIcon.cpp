// Writes the game's icon at one size as a PNG, for installing: lanedash_icon SIZE FILE.png
#include <charconv>
#include <iostream>
#include <string>

#include "content/icon/AppIcon.h"
#include "engine/render/Png.h"

int main(int argc, char** argv) {
    const std::string size = argc == 3 ? argv[1] : "";
    int pixels = 0;
    const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), pixels);
    if (argc != 3 || ec != std::errc() || end != size.data() + size.size() || pixels <= 0 || pixels > 4096) {
        std::cerr << "usage: lanedash_icon SIZE FILE.png (SIZE from 1 to 4096)\n";
        return 2;
    }
    std::string error;
    if (!engine::WritePng(argv[2], content::DrawAppIcon(pixels), pixels, pixels, error)) {
        std::cerr << "lanedash_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
