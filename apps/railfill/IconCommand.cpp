/*
 * Paints the icon at the requested size and writes it as a PNG, checking the arguments before any
 * painting. A bad argument returns 2 and a failed write returns 1.
 */
#include "apps/railfill/IconCommand.h"

#include <cstdlib>
#include <ostream>

#include "content/look/app_icon.h"
#include "render/png.h"

namespace rf {

int IconCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const char* usage = "usage: railfill icon SIZE FILE   (SIZE from 16 to 1024 pixels)\n";
    if (args.size() != 2) {
        err << usage;
        return 2;
    }
    char* end = nullptr;
    long size = std::strtol(args[0].c_str(), &end, 10);
    // The end pointer rejects trailing text such as "64px", and a number too big for long is
    // clamped by strtol, so the range check catches it.
    if (args[0].empty() || *end != '\0' || size < 16 || size > 1024) {
        err << "railfill icon: SIZE must be a whole number from 16 to 1024, not '" << args[0] << "'\n" << usage;
        return 2;
    }
    SpriteImage icon = look::PaintAppIcon(static_cast<int>(size));
    std::string error;
    if (!WritePng(args[1], icon.width, icon.height, 4, icon.rgba.data(), 0, &error)) {
        err << "railfill icon: " << error << "\n";
        return 1;
    }
    out << "railfill: wrote " << args[1] << "\n";
    return 0;
}

}  // namespace rf
