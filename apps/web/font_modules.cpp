// FreeType for the browser with only what the game's fonts use. FreeType's own start-up
// (FT_Init_FreeType in its ftinit) registers every font format it was built with: Type 1,
// CFF, CID, PFR, Type 42, Windows FNT, PCF and BDF drivers, the PostScript hinter, the
// automatic hinter and the SDF and SVG renderers, a third of the program that nobody calls.
// This start-up takes its place in the link and registers the TrueType driver and its sfnt
// tables (the game ships TrueType fonts only, stage_assets.py), the anti-aliasing renderer
// SDL_ttf draws with, and the one-bit renderer for its "solid" texts. The fonts carry their
// own hinting instructions, which the TrueType driver runs, so the automatic hinter would
// never be asked for: the glyphs come out as before.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

extern "C" {
// FreeType's module classes and its memory functions: exported by the library, declared in
// headers of its own build only.
extern const FT_Module_Class tt_driver_class;
extern const FT_Module_Class sfnt_module_class;
extern const FT_Module_Class ft_smooth_renderer_class;
extern const FT_Module_Class ft_raster1_renderer_class;
FT_Memory FT_New_Memory(void);
void FT_Done_Memory(FT_Memory memory);
}

namespace {
// SDL_ttf makes one library for the whole run; this is its memory, given back at the end.
FT_Memory g_memory = nullptr;
}  // namespace

extern "C" FT_Error FT_Init_FreeType(FT_Library* library) {
    FT_Memory memory = FT_New_Memory();
    if (!memory) return FT_Err_Unimplemented_Feature;
    if (FT_Error error = FT_New_Library(memory, library)) {
        FT_Done_Memory(memory);
        return error;
    }
    const FT_Module_Class* const modules[] = {&sfnt_module_class, &tt_driver_class, &ft_smooth_renderer_class,
                                              &ft_raster1_renderer_class};
    for (const FT_Module_Class* module : modules)
        if (FT_Error error = FT_Add_Module(*library, module)) {
            FT_Done_Library(*library);
            FT_Done_Memory(memory);
            *library = nullptr;
            return error;
        }
    // FreeType's own start-up would read FREETYPE_PROPERTIES from the environment here: the
    // browser has none to set.
    g_memory = memory;
    return FT_Err_Ok;
}

extern "C" FT_Error FT_Done_FreeType(FT_Library library) {
    if (!library) return FT_Err_Invalid_Library_Handle;
    FT_Done_Library(library);
    if (g_memory) FT_Done_Memory(g_memory);
    g_memory = nullptr;
    return FT_Err_Ok;
}
