/*
 * Carries one diamond from registration to removal. start adds it to the level's counter, and the
 * first contact by a character allowed its colour plays the sound, takes it off the counter and
 * destroys the object. Both ends must reach the same counter, or the doors' flags would not match
 * what is left.
 */
#include "mechanisms/KimCuong.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "mechanisms/KCtext.hpp"

namespace {

// Relies on the colour constants being consecutive, 0 to 2, so -1 and 3 are both refused.
bool validColour(int index) {
  return index >= KCtext::kBlue && index <= KCtext::kWhite;
}

// An index outside the colours matches no tag, so a diamond that start did not count can never be
// counted down.
bool picksUp(int index, const std::string& tag) {
  switch (index) {
    case KCtext::kBlue:
      return tag == "PlayerIce";
    case KCtext::kRed:
      return tag == "Player";
    case KCtext::kWhite:
      return tag == "Player" || tag == "PlayerIce";
    default:
      return false;
  }
}

}  // namespace

void KimCuong::start() {
  if (!validColour(index)) return;
  KCtext* counter = KCtext::textKC.get();
  if (!counter) {
    engine::log("KimCuong on '" + gameObject().path() + "': the level has no KCtext counter");
    return;
  }
  counter->InitKc(index);
}

void KimCuong::onTriggerEnter2D(engine::Collider2D& other) {
  // Taken already (two characters, or two colliders, in the same step): it must count once.
  if (gameObject().destroyPending()) return;
  if (!picksUp(index, other.gameObject().tag())) return;
  engine::AudioSource* sound = need(audioDiamond, "audioDiamond");
  if (!sound) return;
  sound->play();
  KCtext* counter = KCtext::textKC.get();
  if (!counter) {
    engine::log("KimCuong on '" + gameObject().path() + "': the level has no KCtext counter");
    return;
  }
  counter->DestroyKimcuong(index);
  // This request is what the destroyPending test at the top relies on to turn away a second
  // contact.
  gameObject().world().destroy(gameObject());
}

engine::ClassInfo KimCuong::describe() {
  return engine::ClassBuilder<KimCuong>("KimCuong")
      .field("index", &KimCuong::index)
      .field("audioDiamond", &KimCuong::audioDiamond)
      .build();
}
