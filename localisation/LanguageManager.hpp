// The language manager: one object for the whole run that decides the language shown (by the ad
// manager's build region), translates texts through the tables of LanguageConfig, and swaps
// pictures for their Chinese twins from four resource folders. Translators on screen objects
// (TranslateObject, TranslateObject_enable, ItemTransalte, Chinese_show, guoneishow) call it.
//
// It must wake before any translator enables or starts: a scene that can be loaded first holds a
// "LanguageManager" object beside "ADManager", both ahead of the canvases.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
}

class LanguageManager : public engine::Behaviour {
 public:
  static constexpr int kChinese = 1, kEnglish = 2;
  // The resource folders of Chinese pictures, in load order.
  static constexpr const char* kFolders[] = {"chinese/Textures", "chinese/Textures/LevelIcon",
                                             "chinese/UI 2.0", "chinese/UI 2.0/2.0"};

  static inline engine::Ref<LanguageManager> _instance;
  int languagType = 1;                    // 1: the build region is Chinese, 0: not (after a query)
  bool isChinese = false;                 // designer: the screens are written in Chinese
  std::string font;                       // designer: the font every translated text takes (a Text font name)
  bool printTextArrr = false;             // designer: lets the text export write its file
  std::vector<engine::Sprite> spriteArr;  // the last folder's sprites ("chinese/UI 2.0/2.0")
  // The table column the screens are written in: 2 until a manager written in Chinese wakes.
  static inline int changeType = 2;
  // Every sprite of the four folders by name; the first of a name wins.
  std::unordered_map<std::string, engine::Sprite> ht;

  void awake() override;

  // The language code shown: 1 Chinese, 2 English.
  static int getLanguageType();
  // The translation of `str` into the language shown, or `str` itself.
  static std::string getLanguageText(const std::string& str);
  // Translates `gopart` and everything below it, active or not.
  void changeTextPart(engine::GameObject& gopart);
  // changeTextPart on the object named "Canvas".
  void changeText();
  // Gives `img` the same-named sprite of the last folder, when there is one.
  void changeEnglishImage(engine::Image& img);

  // The written language's code (2 for English screens, 1 for Chinese ones).
  static int writtenLanguage() { return changeType == 2 ? kEnglish : kChinese; }
  // The key of a sprite-swap state picture: name_W_H, each size of its texture rectangle in the
  // shortest form that reads back as the same float ("b_200_80", "b_200.5_80").
  static std::string stateKey(const std::string& name, float width, float height);
  static std::string stateKey(const engine::SpriteData& s) {
    return stateKey(s.name, float(s.width), float(s.height));
  }
  // The row of `str` in column `column` of the tables, or nullptr (the item table first).
  static const char* const* findRow(std::string_view str, int column);
  // Logs `line` once per run under `key` (missing managers are reported once, not every show).
  static void logOnce(const std::string& key, const std::string& line);
  static inline std::set<std::string> notices;  // keys logged so far

  static engine::ClassInfo describe();

 private:
  bool duplicate_ = false;
};
