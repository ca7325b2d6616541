/*
 * Gives each thread its own pango context, set up once with the shared cairo font options, a 96
 * dpi resolution, rounded glyph positions and a fixed language, and freed by a thread_local holder
 * when the thread ends. NewLayout makes single-line layouts on that context. Their attribute list
 * comes from a per-thread table of four lists, keyed by underline and strike-out.
 */
#include "platform/gdi/fonts/TextContext.h"

#include <memory>

namespace platform::gdi {
namespace {

struct ContextHolder {
  PangoContext* context = nullptr;
  ~ContextHolder() {
    if (context) g_object_unref(context);
  }
};

// The attributes of a layout by underline and strike-out, parsed once per thread: pango
// only references a layout's attribute list, and every layout here has one of four.
struct AttributeLists {
  PangoAttrList* lists[2][2] = {};
  ~AttributeLists() {
    for (auto& pair : lists)
      for (PangoAttrList* list : pair)
        if (list) pango_attr_list_unref(list);
  }
};

PangoAttrList* MakeAttributes(bool underline, bool strikeout) {
  PangoAttrList* attrs = pango_attr_list_new();
  // Kerning and the ligature features are turned off, so a text's width is the sum of its
  // characters' advances, as FontFace measures them one by one.
  pango_attr_list_insert(attrs, pango_attr_font_features_new("kern 0, liga 0, clig 0, calt 0, dlig 0"));
  if (underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (strikeout) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  return attrs;
}

PangoAttrList* AttributesFor(bool underline, bool strikeout) {
  thread_local AttributeLists cache;
  // The two booleans index the table as 0 or 1, so each of the four combinations is built at most
  // once per thread.
  PangoAttrList*& list = cache.lists[underline][strikeout];
  if (!list) list = MakeAttributes(underline, strikeout);
  return list;
}

cairo_font_options_t* MakeOptions() {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  return options;
}

}  // namespace

const cairo_font_options_t* TextContext::FontOptions() {
  // The options are built once, on first use, and kept for the life of the process.
  static const cairo_font_options_t* options = MakeOptions();
  return options;
}

PangoContext* TextContext::ForThread() {
  thread_local ContextHolder holder;
  if (!holder.context) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    holder.context = pango_font_map_create_context(map);
    pango_cairo_context_set_font_options(holder.context, FontOptions());
    pango_cairo_context_set_resolution(holder.context, 96.0);
    // Whole-pixel glyph positions keep the sum of the advances equal to what is drawn.
    pango_context_set_round_glyph_positions(holder.context, TRUE);
    pango_context_set_language(holder.context, pango_language_from_string("zh-cn"));
  }
  return holder.context;
}

PangoLayout* TextContext::NewLayout(const std::string& utf8, const PangoFontDescription* font, bool underline,
                                    bool strikeout) {
  PangoLayout* layout = pango_layout_new(ForThread());
  // Single-paragraph mode keeps the text on one line whatever characters it holds.
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_font_description(layout, font);
  // The shared list is only referenced, so callers that add attributes copy it first, as
  // LayoutCache does for a prefix underline.
  pango_layout_set_attributes(layout, AttributesFor(underline, strikeout));
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

}  // namespace platform::gdi
