/*
 * Keeps one FontFace per face name, pixel size, weight and slant in a process-wide map, so every
 * font handle asking for the same combination shares one description, one set of metrics and one
 * advance table. A face builds its pango description and Windows text metrics when it is
 * constructed. Extent then sums per-character advances, shaping through LearnAdvances only the
 * characters not yet met. Each face's mutex_ guards its advance table, since a face is shared
 * between threads.
 */
#include "platform/gdi/fonts/FontFace.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/gdi/fonts/FaceTable.h"
#include "platform/gdi/fonts/TextContext.h"
#include "platform/gdi/fonts/Utf8Text.h"

namespace platform::gdi {
namespace {

using Key = std::tuple<std::wstring, int, LONG, bool>;

struct Cache {
  std::mutex mutex;
  std::map<Key, std::shared_ptr<FontFace>> faces;
};

Cache& TheCache() {
  static Cache* cache = new Cache;  // outlives static fonts that hold faces
  return *cache;
}

// Control characters are measured as a space, matching Utf8Text, which shapes them as spaces, so
// the advance stored under a key is the one pango actually gave.
wchar_t Shown(wchar_t ch) { return ch < 0x20 ? L' ' : ch; }

}  // namespace

std::shared_ptr<FontFace> FontFace::Get(const std::wstring& face, const FaceInfo* info, int emPixels, LONG weight,
                                        bool italic) {
  Cache& cache = TheCache();
  // The key holds the face name, not the family, so two Windows names that map to one family still
  // get separate faces.
  Key key{face, emPixels, weight, italic};
  // The lock covers both the look-up and the construction, so two threads asking for the same key
  // cannot build two faces; the first caller pays for building the metrics.
  std::lock_guard<std::mutex> lock(cache.mutex);
  auto found = cache.faces.find(key);
  if (found != cache.faces.end()) return found->second;
  auto made = std::make_shared<FontFace>(face, info, emPixels, weight, italic);
  cache.faces.emplace(key, made);
  return made;
}

FontFace::FontFace(const std::wstring& face, const FaceInfo* info, int emPixels, LONG weight, bool italic)
    : emPixels_(emPixels), description_(pango_font_description_new()) {
  // A substituted face loads its installed family; any other name is passed on as UTF-8.
  std::string family = info ? std::string(info->family) : Utf8Text(face.data(), face.size()).Bytes();
  pango_font_description_set_family(description_, family.c_str());
  // The size is absolute, pixels times PANGO_SCALE, so it does not depend on the context's
  // resolution.
  pango_font_description_set_absolute_size(description_, emPixels * PANGO_SCALE);
  // Windows weights are used as pango weights directly, since the two scales share values such as
  // 400 for normal and 700 for bold.
  pango_font_description_set_weight(description_, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(description_, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  ComputeMetrics(info, weight);
}

FontFace::~FontFace() { pango_font_description_free(description_); }

void FontFace::ComputeMetrics(const FaceInfo* info, LONG weight) {
  int height = 0;
  int ascent = 0;
  if (info) {
    // Ascent and descent are scaled and rounded apart, as Windows scales a face's
    // design metrics.
    ascent = static_cast<int>(std::lround(emPixels_ * info->ascent));
    // With emPixels 12 and ratios 0.9 and 0.2, ascent = lround(10.8) = 11 and height = 11 +
    // lround(2.4) = 13.
    height = ascent + static_cast<int>(std::lround(emPixels_ * info->descent));
  } else {
    PangoFontMetrics* metrics = pango_context_get_metrics(TextContext::ForThread(), description_, nullptr);
    // Without a table entry, the font's own metrics are rounded up to whole pixels.
    ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics));
    height = ascent + PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
  }
  metrics_.tmHeight = height;
  metrics_.tmAscent = ascent;
  metrics_.tmDescent = height - ascent;
  // Internal leading is the part of the height beyond the em, and it is zero when the height is
  // smaller; in the example above it is 13 - 12 = 1.
  metrics_.tmInternalLeading = std::max(0, height - emPixels_);
  metrics_.tmExternalLeading = info ? static_cast<LONG>(std::lround(emPixels_ * info->externalLeading)) : 0;
  // These advances are shaped with this face's own description, which is why the constructor sets
  // the description before calling ComputeMetrics.
  metrics_.tmAveCharWidth = Advance(L'x');
  // The widest of a few broad characters is taken, but never less than the em size.
  metrics_.tmMaxCharWidth = std::max({emPixels_, Advance(L'W'), Advance(L'M'), Advance(L'@'), Advance(L'中')});
  metrics_.tmWeight = weight;
  metrics_.tmDigitizedAspectX = 96;
  metrics_.tmDigitizedAspectY = 96;
  metrics_.tmFirstChar = 0x20;
  metrics_.tmLastChar = 0xFFFF;
  metrics_.tmDefaultChar = L'?';
  metrics_.tmBreakChar = L' ';
  metrics_.tmPitchAndFamily = 0x06;  // variable pitch, TrueType outline
}

void FontFace::LearnAdvances(const std::wstring& chars) {
  Utf8Text utf8(chars.data(), chars.size());
  PangoLayout* layout = TextContext::NewLayout(utf8.Bytes(), description_, false, false);
  std::vector<int> widths(chars.size(), 0);
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    // A continue inside a do-while still evaluates the loop condition, so the iterator moves past
    // a null run at the end of a line.
    if (!run) continue;
    for (int g = 0; g < run->glyphs->num_glyphs; ++g) {
      // log_clusters are byte offsets within the run's item; adding the item's offset gives the
      // byte in the whole text, which IndexOf turns into a character index. The glyphs of one
      // cluster add up on its first character, and the other characters in that cluster keep 0.
      size_t byte = static_cast<size_t>(run->item->offset + run->glyphs->log_clusters[g]);
      size_t index = utf8.IndexOf(byte);
      if (index < widths.size()) widths[index] += run->glyphs->glyphs[g].geometry.width;
    }
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  g_object_unref(layout);
  // Widths in pango units become whole pixels here, and each learnt character gets its entry.
  for (size_t i = 0; i < chars.size(); ++i) advances_[chars[i]] = PANGO_PIXELS(widths[i]);
}

int FontFace::Extent(const wchar_t* text, size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  // One look-up per character while every advance is known, which is almost always.
  std::wstring missing;
  int total = 0;
  for (size_t i = 0; i < count; ++i) {
    wchar_t ch = Shown(text[i]);
    auto known = advances_.find(ch);
    if (known != advances_.end())
      total += known->second;
    else
      missing += ch;
  }
  if (missing.empty()) return total;
  // Each missing character once, found in n log n: a long text of characters never
  // seen before would otherwise be searched once per character.
  std::sort(missing.begin(), missing.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
  // The missing characters are shaped together in one layout; each glyph's width is
  // credited to the character it came from.
  LearnAdvances(missing);
  total = 0;
  // Every character now has an entry, so operator[] only reads here.
  for (size_t i = 0; i < count; ++i) total += advances_[Shown(text[i])];
  return total;
}

}  // namespace platform::gdi
