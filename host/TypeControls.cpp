/*
 * Fills two scrolling promotion lists and an exit dialog with game tiles. Each control's start()
 * works out sizes and positions, and makeTile() copies the template and sets up the copy. The
 * vertical list shows its scene profiles; the horizontal one prefers the downloaded catalogue when
 * there is one and adds a tile as each picture arrives. Those downloaded profiles are shared
 * between lists, so a later list can reuse them. The exit dialog picks one profile at random, and
 * ClickMe() opens that game's store page.
 */
#include "host/TypeControls.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Net.hpp"
#include "host/ConstantSdk.hpp"
#include "host/CopyObject.hpp"
#include "host/HostSettingsFile.hpp"
#include "host/ImageLoad.hpp"
#include "host/itemMoreGame.hpp"

namespace {

// Download slots of the catalogue's profiles: far above any object id.
constexpr uint64_t kCatalogueSlots = uint64_t(1) << 62;

bool isZero(engine::Vec2 v) {
  return v.x == 0 && v.y == 0;
}

// The two scrolling lists share their designer fields.
template <class C>
engine::ClassInfo describeList(const char* name) {
  // Every list class passed here must have all these members, or it does not compile.
  return engine::ClassBuilder<C>(name)
      .field("SizeScrollView", &C::SizeScrollView)
      .field("_rect", &C::_rect)
      .field("_rectContent", &C::_rectContent)
      .field("sizeObj", &C::sizeObj)
      .field("distanceObj", &C::distanceObj)
      .field("ObjProfile", &C::ObjProfile)
      .field("ObjMore", &C::ObjMore)
      .build();
}

}  // namespace

// The copy starts without a parent and init() receives the intended one. A template without an
// itemMoreGame is reported on the owner, the copy is destroyed and null is returned.
itemMoreGame* makeTile(engine::Behaviour& owner, engine::GameObject& tmpl, const PromoProfile& p,
                       engine::Vec2 size, engine::Vec2 position, engine::GameObject* parent) {
  engine::GameObject& copy = hostcopy::copyObject(tmpl, nullptr);
  copy.setActive(true);
  auto* item = copy.getComponent<itemMoreGame>();
  if (!item) {
    owner.reportMissing("ObjMore", "give the tile template an itemMoreGame");
    owner.gameObject().world().destroy(copy);
    return nullptr;
  }
  item->init(p._package, p._sprite, size, position, parent);
  return item;
}

// ---- vertical list ----

void Type1Control::start() {
  auto* view = need(_rect, "_rect");
  auto* content = need(_rectContent, "_rectContent");
  auto* tmpl = need(ObjMore, "ObjMore");
  if (!view || !content || !tmpl) return;
  // A zero size means the scene's own view size is kept.
  if (!isZero(SizeScrollView)) view->sizeDelta = SizeScrollView;
  const float n = float(ObjProfile.size());
  // Tiles, the gaps between them and 50 at each end: three tiles of 200 with gaps of 20 give 600 +
  // 40 + 100 = 740.
  const float height = sizeObj.y * n + distanceObj.y * (n - 1) + 100;
  content->sizeDelta = {0, height};
  const float width = view->sizeDelta.x;
  for (size_t i = 0; i < ObjProfile.size(); ++i) {
    const float fi = float(i);
    // With those numbers y runs from 100 + 50 - 740 = -590 for the first tile to 500 + 40 + 50 -
    // 740 = -150 for the last.
    makeTile(*this, *tmpl, ObjProfile[i], sizeObj,
             {width * 0.5f, (fi + 0.5f) * sizeObj.y + distanceObj.y * fi + 50 - height},
             &content->gameObject());
  }
}

engine::ClassInfo Type1Control::describe() {
  return describeList<Type1Control>("Type1Control");
}

// ---- horizontal list ----

void Type2Control::tile(int i, const Obj1& p) {
  // This also runs from download answers, long after start() checked these references, so they are
  // looked up again. contentWidth_ must already be set.
  auto* view = _rect.get();
  auto* content = _rectContent.get();
  auto* tmpl = ObjMore.get();
  if (!view || !content || !tmpl) return;
  const float fi = float(i);
  // Counted back from the full width: for three tiles of 200 with gaps of 20 the width is 740, the
  // first tile sits at x = 590 and the last at 150.
  makeTile(*this, *tmpl, p, sizeObj,
           {contentWidth_ - (distanceObj.x * fi + (fi + 0.5f) * sizeObj.x + 50), view->sizeDelta.y * -0.5f},
           &content->gameObject());
}

void Type2Control::start() {
  auto* view = need(_rect, "_rect");
  auto* content = need(_rectContent, "_rectContent");
  if (!view || !content || !need(ObjMore, "ObjMore")) return;
  if (!isZero(SizeScrollView)) view->sizeDelta = SizeScrollView;
  const auto& catalogue = ConstantSdk::listMoreApp;
  // Room is made for the whole catalogue at once, so tiles keep their places however late or in
  // whatever order the pictures arrive.
  const float n = float(catalogue ? catalogue->size() : ObjProfile.size());
  contentWidth_ = sizeObj.x * n + distanceObj.x * (n - 1) + 100;
  content->sizeDelta = {contentWidth_, 0};
  if (!catalogue) {
    for (size_t i = 0; i < ObjProfile.size(); ++i) tile(int(i), ObjProfile[i]);
    return;
  }
  // A later list takes the stored profiles without asking again; entries with no picture yet get
  // no tile here.
  if (ObjLoadProfile) {
    for (size_t i = 0; i < ObjLoadProfile->size(); ++i)
      if ((*ObjLoadProfile)[i]._sprite) tile(int(i), (*ObjLoadProfile)[i]);
    return;
  }
  // One slot per entry before any download can answer.
  ObjLoadProfile.emplace(catalogue->size());
  engine::Ref<Type2Control> self(this);
  // Owner 0 ties the answer to no object, and the high slot numbers keep clear of the image ids
  // that imageload::into() uses.
  for (size_t i = 0; i < catalogue->size(); ++i) {
    const MoreAppObject& entry = (*catalogue)[i];
    engine::log(entry.icon);
    // The profiles outlive the list: a picture that arrives after it is gone still fills its slot.
    imageload::fetch(kCatalogueSlots + i, 0, entry.icon, {0, 0},
                     [self, i, package = entry.package_name](engine::Sprite s) {
                       if (!ObjLoadProfile || i >= ObjLoadProfile->size()) return;
                       Obj1& slot = (*ObjLoadProfile)[i];
                       // The package name was copied at request time, so the answer does not
                       // depend on the catalogue still being there.
                       slot._package = package;
                       slot._sprite = s;
                       if (auto* list = self.get()) list->tile(int(i), slot);
                     });
  }
}

engine::ClassInfo Type2Control::describe() {
  return describeList<Type2Control>("Type2Control");
}

// ---- exit dialog ----

void Type3Control::start() {
  if (ObjProfile.empty()) return;  // no game to show: no tile, and ClickMe does nothing
  // The remainder stays within the list: with 5 profiles, 13 gives 3. The return above keeps the
  // divisor from being zero.
  a = int(gameObject().world().random() % unsigned(ObjProfile.size()));
  if (auto* tmpl = need(ObjMore, "ObjMore"))
    makeTile(*this, *tmpl, ObjProfile[size_t(a)], sizeObj, PosObj, &gameObject());
}

void Type3Control::ClickMe() {
  // a is also a scene field and may be read before start() sets it, so its range is checked here.
  if (a < 0 || size_t(a) >= ObjProfile.size()) return;
  engine::net::openUrl(hostsettings::storeLink(ObjProfile[size_t(a)]._package));
}

void Type3Control::Close() {
  // Ends the whole application, not just the dialog.
  engine::net::quitApplication();
}

engine::ClassInfo Type3Control::describe() {
  using C = Type3Control;
  return engine::ClassBuilder<C>("Type3Control")
      .field("sizeObj", &C::sizeObj)
      .field("PosObj", &C::PosObj)
      .field("ObjProfile", &C::ObjProfile)
      .field("ObjMore", &C::ObjMore)
      .field("a", &C::a)
      .op("ClickMe", &C::ClickMe)
      .op("Close", &C::Close)
      .build();
}
