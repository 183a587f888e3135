/*
 * Checks a scene's localisation and appends readable problems to the caller's list. checkScene
 * first looks at the setup (managers, translators, order of the roots), then has checkTables go
 * through the translation tables once per process. After that it works out, for each of the two
 * languages, what each text would show, and tests its table row, glyphs and size; lettered
 * pictures are tested for a Chinese twin. The helpers climb the parents, measure texts and build
 * messages. The screen size is changed while measuring, and fits puts it back.
 */
#include "localisation/LanguageCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Ui.hpp"
#include "host/ADManager.hpp"
#include "localisation/Chinese_show.hpp"
#include "localisation/FileManager.hpp"
#include "localisation/ItemTransalte.hpp"
#include "localisation/LanguageConfig.hpp"
#include "localisation/LanguageManager.hpp"
#include "localisation/TranslateObject.hpp"
#include "localisation/TranslateObject_enable.hpp"
#include "localisation/guoneishow.hpp"

namespace localisation {
namespace {

using engine::GameObject;

const char* langName(int code) {
  return code == LanguageManager::kChinese ? "zh" : "en";
}

std::string hex(char32_t cp) {
  char buf[16];
  // Pads to at least four digits: 0x41 gives U+0041, 0x1F600 gives U+1F600.
  std::snprintf(buf, sizeof buf, "U+%04X", unsigned(cp));
  return buf;
}

std::string glyphList(const std::vector<char32_t>& cps) {
  std::string s;
  for (char32_t cp : cps) s += (s.empty() ? "" : " ") + hex(cp);
  return s;
}

// Strips spaces only, not tabs or line ends. A text of nothing but spaces becomes empty, which
// IsNumeric accepts, so such a text needs no table row.
std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The climb starts at the object's own transform, so a T on `g` itself counts as well as one on an
// ancestor.
template <class T>
bool inBranch(const GameObject& g) {
  for (const engine::Transform* t = &g.transform(); t; t = t->parent())
    if (t->gameObject().getComponent<T>()) return true;
  return false;
}

// Each Canvas met on the way up overwrites `top`, so the outermost one wins. Null means the object
// is under no canvas, and the callers then skip their layout and table-row tests.
const engine::Canvas* rootCanvas(const GameObject& g) {
  const engine::Canvas* top = nullptr;
  for (const engine::Transform* t = &g.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<engine::Canvas>()) top = c;
  return top;
}

// Whether `text` in `font` at the text's size fits its rectangle at the canvas's reference size.
bool fits(const engine::Text& t, const std::string& text, const std::string& font, std::string& why) {
  const engine::Canvas* canvas = rootCanvas(t.gameObject());
  // Without a canvas there is no reference size to measure at, so the text passes.
  if (!canvas || text.empty()) return true;
  // The rectangle is read with the screen set to the canvas's reference size. The old size has to
  // be restored before any return below, which is why the missing RectTransform is handled only
  // after that.
  const int oldW = engine::Screen::width(), oldH = engine::Screen::height();
  engine::Screen::setSize(int(canvas->referenceResolution.x), int(canvas->referenceResolution.y));
  engine::Vec2 size{0, 0};
  if (auto* rt = t.gameObject().getComponent<engine::RectTransform>()) size = rt->rectSize();
  engine::Screen::setSize(oldW, oldH);
  if (!t.gameObject().getComponent<engine::RectTransform>()) return true;
  int w = 0, h = 0;
  // When measureText returns false there are no sizes to compare, and the text passes.
  if (!engine::measureText(font, text, t.fontSize, int(size.x), w, h)) return true;
  // Half a pixel of slack allows for fractional rectangles: a text 100 wide passes in 99.6, one
  // 101 wide does not.
  if (float(w) <= size.x + 0.5f && float(h) <= size.y + 0.5f) return true;
  why = "takes " + std::to_string(w) + " x " + std::to_string(h) + " reference pixels in a " +
        std::to_string(int(std::lround(size.x))) + " x " + std::to_string(int(std::lround(size.y))) +
        " rectangle";
  return false;
}

std::string twinPath(const std::string& folder, const std::string& name) {
  return folder + "/" + name + ".png";
}

// Holds references to the caller's file name and list, so it must not outlive them.
struct SceneCheck {
  const std::string& file;
  std::vector<std::string>& problems;

  void add(const GameObject& g, const std::string& field, const std::string& what) {
    problems.push_back(file + ": object '" + g.path() + "', field '" + field + "': " + what);
  }
};

}  // namespace

// Judges a PNG by the SVG of the same name beside it: "a.png" is lettered if "a.svg" contains
// "<text". A picture without such an SVG, or whose SVG draws its letters as paths, gives false.
bool lettered(const std::string& file) {
  if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) return false;
  std::ifstream in(engine::Resources::assetRoot() + "/" + file.substr(0, file.size() - 4) + ".svg");
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str().find("<text") != std::string::npos;
}

// Both language columns of both tables must be filled and drawable in `font`; only screenArray is
// also tested for rows hidden by an earlier one.
void checkTables(const std::string& font, std::vector<std::string>& problems) {
  const int cols[] = {1, 2};
  auto where = [](const char* table, size_t r, int c) {
    return std::string("LanguageConfig.") + table + "[" + std::to_string(r) + "][" + std::to_string(c) + "]";
  };
  auto glyphs = [&](const char* table, size_t r, int c, const char* text) {
    auto missing = engine::missingGlyphs(font, text);
    if (!missing.empty())
      problems.push_back(where(table, r, c) + " \"" + text + "\": the font '" +
                         (font.empty() ? engine::kGameFontName : font) + "' has no glyph for " +
                         glyphList(missing));
  };
  for (size_t r = 0; r < LanguageConfig::kRows; ++r)
    for (int c : cols) {
      const char* text = LanguageConfig::languageArray[r][c];
      if (!*text)
        problems.push_back(where("languageArray", r, c) + ": empty; every row needs both languages");
      glyphs("languageArray", r, c, text);
    }
  for (size_t r = 0; r < LanguageConfig::screenRows; ++r) {
    const auto* row = LanguageConfig::screenArray[r];
    for (int c : cols) {
      if (!*row[c])
        problems.push_back(where("screenArray", r, c) + ": empty; every row needs both languages");
      glyphs("screenArray", r, c, row[c]);
      // A lookup stops at the first match: a later row with the same text and another
      // translation would never be reached, and says something else than the screen shows.
      const char* const* first = LanguageManager::findRow(row[c], c);
      // 3 - c is the other language's column: 1 gives 2 and 2 gives 1. A repeated text with the
      // same translation passes, since either row gives the same result.
      if (first && first != row && std::string(first[3 - c]) != row[3 - c])
        problems.push_back(where("screenArray", r, c) + " \"" + row[c] +
                           "\": an earlier row already gives \"" + first[3 - c] + "\"; this row's \"" +
                           row[3 - c] + "\" is never reached");
    }
  }
}

void checkScene(engine::World& w, const std::string& file, std::vector<std::string>& problems) {
  SceneCheck ck{file, problems};
  const std::vector<GameObject*> all = w.allObjects();

  LanguageManager* manager = nullptr;
  bool hasAd = false, hasTranslators = false;
  // SIZE_MAX stands for "not found"; the three values are positions in the list of roots.
  size_t managerRoot = SIZE_MAX, adRoot = SIZE_MAX, firstCanvasRoot = SIZE_MAX;
  const auto& roots = w.roots();
  for (size_t i = 0; i < roots.size(); ++i) {
    if (roots[i]->getComponent<LanguageManager>() && managerRoot == SIZE_MAX) managerRoot = i;
    if (roots[i]->getComponent<ADManager>() && adRoot == SIZE_MAX) adRoot = i;
    // A canvas on or under a manager's own root is not counted, as that root cannot come before
    // itself.
    if (roots[i]->getComponentInChildren<engine::Canvas>(true) && !roots[i]->getComponent<ADManager>() &&
        !roots[i]->getComponent<LanguageManager>() && firstCanvasRoot == SIZE_MAX)
      firstCanvasRoot = i;
  }
  for (GameObject* g : all) {
    if (auto* lm = g->getComponent<LanguageManager>()) {
      // The first manager found supplies the font and written language used below, but each
      // manager has its own font checked.
      if (!manager) manager = lm;
      if (lm->font.empty()) {
        ck.add(*g, "LanguageManager.font",
               "not set; set it to \"" + std::string(engine::kGameFontName) +
                   "\" (translated texts take it, Chinese needs its glyphs)");
      } else if (std::string why; !engine::fontOpens(lm->font, why)) {
        ck.add(*g, "LanguageManager.font", why);
      }
    }
    if (g->getComponent<ADManager>()) hasAd = true;
    if (g->getComponent<TranslateObject>() || g->getComponent<TranslateObject_enable>() ||
        g->getComponent<ItemTransalte>() || g->getComponent<Chinese_show>() || g->getComponent<guoneishow>())
      hasTranslators = true;
    if (g->getComponent<TranslateObject_enable>() && !g->getComponent<engine::Text>())
      ck.add(*g, "TranslateObject_enable", "the object has no Text; put it on the text it translates");
  }
  if (hasTranslators && (!manager || !hasAd)) {
    problems.push_back(
        file + ": translators need a \"LanguageManager\" and an \"ADManager\" object in the scene" +
        std::string(manager ? "" : " (no LanguageManager)") + (hasAd ? "" : " (no ADManager)"));
  }
  // Manager 0, ad manager 1 and canvas 2 pass; with the canvas at 1 and the ad manager at 2 the
  // order is reported. If one of the three is not found, there is no order to test.
  if (managerRoot != SIZE_MAX && adRoot != SIZE_MAX && firstCanvasRoot != SIZE_MAX &&
      (managerRoot > firstCanvasRoot || adRoot > firstCanvasRoot))
    problems.push_back(file +
                       ": put the \"ADManager\" and \"LanguageManager\" objects before the canvases, "
                       "so both wake before any translator runs");

  const std::string font = manager ? manager->font : std::string();
  // The tables are shared by all scenes, so they are checked with the first scene only, in that
  // scene's manager font.
  static bool tablesChecked = false;
  if (!tablesChecked) {
    tablesChecked = true;
    checkTables(font, problems);
  }
  // Without a manager the scene counts as written in English.
  const int written = manager && manager->isChinese ? LanguageManager::kChinese : LanguageManager::kEnglish;

  // Each pass plays through one display language: `written` is what the scene's texts are in,
  // `shown` what the player would see. When they are equal, texts are checked as they stand.
  for (int shown : {LanguageManager::kChinese, LanguageManager::kEnglish}) {
    const std::string lang = langName(shown);
    for (GameObject* g : all) {
      auto* item = g->getComponent<ItemTransalte>();
      if (auto* t = g->getComponent<engine::Text>()) {
        const bool underTranslator = inBranch<TranslateObject>(*g) || inBranch<TranslateObject_enable>(*g);
        const bool translated = shown != written && underTranslator;
        std::string text = t->text, drawFont = t->font;
        // An ItemTransalte takes the place of the table lookup, so its text needs no row, only
        // glyphs and room.
        if (item) {
          if (shown != written) {
            text = item->transstr;
            if (!font.empty()) drawFont = font;
          }
        } else if (!FileManager::IsNumeric(trimmed(t->text))) {
          // The lookup goes by the written language's column, so it gives the same row in both
          // passes; a text without one is reported once as zh and once as en.
          const char* const* row = LanguageManager::findRow(t->text, written == 2 ? 2 : 1);
          if (!row && rootCanvas(*g))
            ck.add(*g, "Text.text",
                   lang + ": \"" + t->text + "\" has no row in LanguageConfig; add one to screenArray");
          // A row with the same text in both columns needs no translator and is not reported.
          if (row && shown != written && std::string(row[shown]) != t->text && !underTranslator &&
              rootCanvas(*g))
            ck.add(*g, "Text.text",
                   lang + ": \"" + t->text + "\" stays untranslated; put a TranslateObject on its canvas");
          if (translated) {
            if (row) text = row[shown];
            if (!font.empty()) drawFont = font;
            // Looks the translated text up as if it were a source text. If A turns into B and
            // another row turns B into C, a translator that runs again would replace the right
            // text B with C.
            const char* const* again = LanguageManager::findRow(text, written == 2 ? 2 : 1);
            if (again && std::string(again[shown]) != text)
              ck.add(*g, "Text.text",
                     lang + ": \"" + t->text + "\" shows as \"" + text + "\", which turns into \"" +
                         again[shown] + "\" at its next show");
          }
        }
        // This and the size test use the text and font worked out for this pass, so a translation
        // longer than its original is caught here.
        if (auto missing = engine::missingGlyphs(drawFont, text); !missing.empty())
          ck.add(*g, "Text.text",
                 lang + ": \"" + text + "\": the font '" +
                     (drawFont.empty() ? engine::kGameFontName : drawFont) + "' has no glyph for " +
                     glyphList(missing));
        if (std::string why; !fits(*t, text, drawFont, why))
          ck.add(*g, "Text.text", lang + ": \"" + text + "\" " + why);
      }
      // Only Chinese needs picture twins, so the English pass ends here and each picture is
      // checked once.
      if (shown != LanguageManager::kChinese) continue;
      // Lettered pictures need their Chinese twin where the manager looks for it.
      auto* img = g->getComponent<engine::Image>();
      auto* raw = g->getComponent<engine::RawImage>();
      const bool replaced = item && item->trancsprite;
      // Only one folder counts for an Image, and the twin is found by the sprite's name. A picture
      // replaced by its own ItemTransalte needs none.
      if (img && img->sprite && lettered(img->sprite->file) && !replaced &&
          !engine::Resources::assetExists(twinPath(LanguageManager::kFolders[3], img->sprite->name)))
        ck.add(*g, "Image.sprite",
               lang + ": \"" + img->sprite->file + "\" has lettering; add its Chinese twin " +
                   twinPath(LanguageManager::kFolders[3], img->sprite->name));
      // No twin file is searched for here; a lettered RawImage passes only with an ItemTransalte
      // that has its picture set.
      if (raw && raw->texture && lettered(raw->texture->file) && !replaced)
        ck.add(*g, "RawImage.texture",
               lang + ": \"" + raw->texture->file +
                   "\" has lettering; give the object an ItemTransalte with its Chinese twin");
      // State pictures matter only when the control swaps sprites.
      if (auto* sel = g->getComponent<engine::Selectable>();
          sel && sel->transition == engine::Selectable::Transition::SpriteSwap) {
        for (const engine::Sprite* s : {&sel->highlightedSprite, &sel->pressedSprite, &sel->disabledSprite}) {
          if (!*s || !lettered((*s)->file)) continue;
          // State twins go by stateKey's name rather than the sprite's, and one in any of the
          // manager's folders is enough.
          const std::string key = LanguageManager::stateKey(**s);
          bool found = false;
          for (const char* folder : LanguageManager::kFolders)
            found = found || engine::Resources::assetExists(twinPath(folder, key));
          if (!found)
            ck.add(*g, "Selectable",
                   lang + ": state picture \"" + (*s)->file + "\" has lettering; add its Chinese twin " +
                       key + ".png to a chinese/ folder");
        }
      }
    }
  }
}

}  // namespace localisation
