/*
 * Decides which language the screens show and rewrites texts and pictures to match. A translator
 * hands over an object and its subtree is walked: a text is looked up in the column the screens
 * are written in and replaced by the same row's cell for the language shown, and a picture is
 * replaced by a loaded one. The written language is static and settled when the first manager
 * wakes, so waking has to come before the first translation; the shown language is taken from
 * ADManager anew at each query.
 */
#include "localisation/LanguageManager.hpp"

#include <charconv>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/host/JavaBridge.hpp"
#include "engine/ui/Ui.hpp"
#include "host/ADManager.hpp"
#include "host/HostContract.hpp"
#include "localisation/LanguageConfig.hpp"

namespace {

// 200.0f gives 200 and 200.5f gives 200.5. std::to_string would write 200.000000, and a key made
// with it would not match a picture named b_200_80.
std::string shortest(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(f);
}

}  // namespace

// insert reports true only for a new key, so translators that share the key "no LanguageManager"
// log one line between them.
void LanguageManager::logOnce(const std::string& key, const std::string& line) {
  if (notices.insert(key).second) engine::log(line);
}

void LanguageManager::awake() {
  auto& world = gameObject().world();
  // 1-2: the first manager stays for the run; a later copy goes at the end of this frame and
  // must not touch the run's language or reload the pictures.
  if (!_instance) {
    _instance = this;
  } else {
    duplicate_ = true;
    world.destroy(gameObject());
  }
  world.dontDestroyOnLoad(gameObject());
  engine::log("====Awake===000=");
  if (isChinese && !duplicate_) changeType = 1;
  ht.clear();
  // The answer has no effect on the language shown; the call is part of the host contract. A
  // failed call must not cost the pictures (they load below all the same).
  int answer = 0;
  if (engine::JavaBridge::callActivityInt(hostcontract::get::getLanguageType, answer))
    languagType = answer;
  else
    engine::log("LanguageManager: the host's getLanguageType failed; languagType stays " +
                std::to_string(languagType));
  if (duplicate_) return;
  for (const char* folder : kFolders) {
    spriteArr = engine::Resources::loadAllSprites(folder);
    for (const engine::Sprite& s : spriteArr) ht.emplace(s->name, s);
  }
}

int LanguageManager::getLanguageType() {
  ADManager* ad = ADManager::_instance.get();
  if (!ad) {
    logOnce("no ADManager",
            "LanguageManager: no ADManager in the scene; the screens stay in their written language");
    return writtenLanguage();
  }
  // Written to the manager at each query below, so it replaces whatever the host answered in
  // awake.
  const int chinese = ad->isGuoNei ? 1 : 0;
  if (LanguageManager* me = _instance.get()) {
    me->languagType = chinese;
    return me->languagType == 1 ? kChinese : kEnglish;
  }
  return chinese == 1 ? kChinese : kEnglish;
}

const char* const* LanguageManager::findRow(std::string_view str, int column) {
  for (const auto& row : LanguageConfig::languageArray)
    if (str == row[column]) return row;
  for (std::size_t r = 0; r < LanguageConfig::screenRows; ++r)
    if (str == LanguageConfig::screenArray[r][column]) return LanguageConfig::screenArray[r];
  return nullptr;
}

// With English screens (changeType 2) shown in Chinese (1), "Play" is found in column 2 and the
// cell in column 1, 开始游戏, is returned. The language codes serve as column numbers here, so the two
// must stay in step.
std::string LanguageManager::getLanguageText(const std::string& str) {
  const int shown = getLanguageType();
  if (const char* const* row = findRow(str, changeType)) return row[shown];
  return str;
}

std::string LanguageManager::stateKey(const std::string& name, float width, float height) {
  return name + "_" + shortest(width) + "_" + shortest(height);
}

void LanguageManager::changeTextPart(engine::GameObject& gopart) {
  const int written = writtenLanguage();
  const int shown = getLanguageType();
  engine::log(std::to_string(shown) + "+" + std::to_string(written));
  // Also the way out when ADManager is missing, since getLanguageType then gives the written
  // language. Fonts and pictures stay untouched too.
  if (shown == written) return;
  gopart.walk([&](engine::GameObject& g) {
    if (auto* t = g.getComponent<engine::Text>()) {
      // Without a font of its own the manager leaves the text's font: a blank text helps nobody.
      if (!font.empty())
        t->font = font;
      else
        logOnce("no font", "LanguageManager: 'font' is not set; translated texts keep their own font");
      t->text = getLanguageText(t->text);
      return;
    }
    // A sprite-swap button usually carries its image: both are swapped.
    if (auto* img = g.getComponent<engine::Image>()) changeEnglishImage(*img);
    if (auto* sel = g.getComponent<engine::Selectable>();
        sel && sel->transition == engine::Selectable::Transition::SpriteSwap) {
      // A state picture "b" of 200 by 80 is looked up as "b_200_80", so its replacement must be
      // loaded under that exact name; without a match the state keeps its picture.
      for (engine::Sprite* s : {&sel->highlightedSprite, &sel->pressedSprite, &sel->disabledSprite}) {
        if (!*s) continue;
        if (auto it = ht.find(stateKey(**s)); it != ht.end()) *s = it->second;
      }
    }
  });
}

void LanguageManager::changeText() {
  if (engine::GameObject* canvas = engine::GameObject::find("Canvas"))
    changeTextPart(*canvas);
  else
    logOnce("no Canvas", "LanguageManager: changeText found no object named \"Canvas\"");
}

// The twin has the same name as the picture it replaces, so a second pass picks it again and
// changes nothing.
void LanguageManager::changeEnglishImage(engine::Image& img) {
  if (!img.sprite || spriteArr.empty()) return;
  for (const engine::Sprite& s : spriteArr)
    if (s->name == img.sprite->name) {
      img.sprite = s;
      return;
    }
}

engine::ClassInfo LanguageManager::describe() {
  return engine::ClassBuilder<LanguageManager>("LanguageManager")
      .staticRef("_instance", &LanguageManager::_instance)
      .staticField("changeType", &LanguageManager::changeType)
      .field("languagType", &LanguageManager::languagType)
      .field("isChinese", &LanguageManager::isChinese)
      .field("font", &LanguageManager::font)
      .field("printTextArrr", &LanguageManager::printTextArrr)
      .field("spriteArr", &LanguageManager::spriteArr)
      .op("changeText", &LanguageManager::changeText)
      .build();
}
