/*
 * Takes a native ad panel from opening to click. onEnable() registers the panel and hides its
 * picture, flushAd() asks the ad manager for content, and onContent() shows the ad, hides the
 * other panels and starts the downloads. onAdClick() reports the click and hides the ad again. The
 * panels share allAd, through which one finds the others.
 */
#include "host/Native_Selfad.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "host/ADManager.hpp"
#include "host/ImageLoad.hpp"
#include "host/NativeAdContent.hpp"

namespace {

bool endsWith(const std::string& s, const char* tail) {
  std::string t(tail);
  // The size test comes first because the subtraction would wrap for a link shorter than the tail.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

void Native_Selfad::onEnable() {
  engine::log("Native_Selfad=OnEnable");
  allAd.try_emplace(gameObject().id(), this);
  // Hidden until new content has parsed, so an ad from an earlier opening does not show meanwhile.
  if (auto* b = need(bg, "bg")) b->gameObject().setActive(false);
  if (isDelay)
    invoke("flushAd", 0.01f);
  else
    flushAd();
}

void Native_Selfad::flushAd() {
  auto* ad = ADManager::_instance.get();
  if (!ad) return engine::log("Native_Selfad: no ADManager in this run; no native ad is asked for");
  // The ad manager keeps one receiver: the last panel to ask gets the answer.
  engine::Ref<Native_Selfad> self(this);
  ad->showNativeImage(
      [self](const std::string& t) {
        // The panel may be gone when the answer comes; the answer is then dropped.
        if (auto* p = self.get()) p->onContent(t);
      },
      this);
}

void Native_Selfad::onContent(const std::string& text) {
  if (text.empty()) return;
  // Read the whole text first: a malformed one shows nothing and changes nothing.
  NativeAdContent content;
  std::string error;
  if (!NativeAdContent::parse(text, content, error)) return engine::log(error);
  if (auto* b = need(bg, "bg")) b->gameObject().setActive(true);
  for (auto& [id, panel] : allAd) {
    Native_Selfad* other = panel.get();
    if (!other || other == this) continue;
    engine::Image* otherBg = other->bg.get();
    if (otherBg && otherBg->gameObject().activeSelf()) otherBg->gameObject().setActive(false);
  }
  // A text without this key gives "", which clears the previous ad's label.
  if (auto* t = need(adtext, "adtext")) t->text = content.get("clickBnText");
  const std::string logoLink = content.get("logo");
  if (imageGeshe(logoLink)) {
    engine::log(logoLink);
    if (auto* l = need(logo, "logo")) loadImg(*l, logoLink);
  }
  auto* picture = need(bg, "bg");
  if (!picture) return;
  // The choice rests on the link's ending, not on the download: "a.webp" as img with "b.png" as
  // icon loads the icon, but an img download that fails does not fall back to it. With neither
  // usable, the old picture stays.
  if (std::string img = content.get("img"); imageGeshe(img)) {
    engine::log("img：" + img);
    loadImg(*picture, img);
  } else if (std::string icon = content.get("icon"); imageGeshe(icon)) {
    engine::log("icon:" + icon);
    loadImg(*picture, icon);
  }
}

void Native_Selfad::onAdClick() {
  if (auto* ad = ADManager::_instance.get()) ad->nativeImageBtnClicked();
  if (auto* b = need(bg, "bg")) b->gameObject().setActive(false);
}

bool Native_Selfad::imageGeshe(const std::string& link) {
  return !link.empty() && (endsWith(link, ".jpg") || endsWith(link, ".png"));
}

void Native_Selfad::loadImg(engine::Image& image, const std::string& link) {
  imageload::into(image, link, {0.5f, 0.5f}, "sprite: " + link);
}

engine::ClassInfo Native_Selfad::describe() {
  using C = Native_Selfad;
  return engine::ClassBuilder<C>("Native_Selfad")
      .field("adtext", &C::adtext)
      .field("logo", &C::logo)
      .field("bg", &C::bg)
      .field("isDelay", &C::isDelay)
      .op("flushAd", &C::flushAd)
      .op("onAdClick", &C::onAdClick)
      .build();
}
