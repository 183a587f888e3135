// The promotion lists: a vertical list (Type1Control), a horizontal list (Type2Control, which can
// also be fed by the more-games catalogue) and a single randomly chosen game in an exit dialog
// (Type3Control). Tiles are copies of a template carrying an itemMoreGame.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Ui.hpp"
#include "host/PromoProfile.hpp"

class itemMoreGame;

class Type1Control : public engine::Behaviour {
 public:
  engine::Vec2 SizeScrollView{};  // zero keeps the scene size
  engine::Ref<engine::RectTransform> _rect, _rectContent;
  engine::Vec2 sizeObj{}, distanceObj{};
  std::vector<Obj> ObjProfile;
  engine::Ref<engine::GameObject> ObjMore;  // tile template

  void start() override;
  static engine::ClassInfo describe();
};

class Type2Control : public engine::Behaviour {
 public:
  engine::Vec2 SizeScrollView{};
  engine::Ref<engine::RectTransform> _rect, _rectContent;
  engine::Vec2 sizeObj{}, distanceObj{};
  std::vector<Obj1> ObjProfile;
  engine::Ref<engine::GameObject> ObjMore;
  // Profiles built from the catalogue, one slot per entry, kept for later openings; a slot whose
  // picture has not arrived has no sprite and makes no tile.
  static inline std::optional<std::vector<Obj1>> ObjLoadProfile;

  void start() override;
  static engine::ClassInfo describe();

 private:
  void tile(int i, const Obj1& p);
  float contentWidth_ = 0;
};

class Type3Control : public engine::Behaviour {
 public:
  engine::Vec2 sizeObj{}, PosObj{};
  std::vector<Obj2> ObjProfile;
  engine::Ref<engine::GameObject> ObjMore;
  int a = 0;  // the chosen profile

  void start() override;
  void ClickMe();
  void Close();
  static engine::ClassInfo describe();
};

// A copy of `tmpl` set up as a tile (its itemMoreGame), or null when the template lacks one.
itemMoreGame* makeTile(engine::Behaviour& owner, engine::GameObject& tmpl, const PromoProfile& p,
                       engine::Vec2 size, engine::Vec2 position, engine::GameObject* parent);
