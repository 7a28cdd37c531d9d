/*
 * Paints the app icon at the asked size and saves it as a four-channel PNG; a failed write goes to
 * err and gives exit code 1.
 */
#include "apps/railfill/IconCommand.h"

#include <ostream>

#include "content/look/app_icon.h"
#include "render/png.h"

namespace rf {

int IconCommand(int size, const std::string& file, std::ostream& out, std::ostream& err) {
    SpriteImage icon = look::PaintAppIcon(size);
    std::string error;
    if (!WritePng(file, icon.width, icon.height, 4, icon.rgba.data(), 0, &error)) {
        err << "railfill icon: " << error << "\n";
        return 1;
    }
    out << "railfill: wrote " << file << "\n";
    return 0;
}

}  // namespace rf
