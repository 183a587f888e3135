/*
 * Each frame copies the sprite of one of two reference images, picked by InputManager's static
 * fire flag, onto the Image found on its own object at start.
 */
#include "level/changeImage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"
#include "level/InputManager.hpp"

void changeImage::start() {
  myImage = gameObject().getComponent<engine::Image>();
}

void changeImage::update() {
  if (!need(myImage, "myImage", "give the object an Image")) return;
  const auto& from = InputManager::fire ? ima1 : ima2;
  // Only the picture in use is required, so a missing one goes unnoticed until its side is
  // steered.
  if (!need(from, InputManager::fire ? "ima1" : "ima2")) return;
  myImage->sprite = from->sprite;
}

engine::ClassInfo changeImage::describe() {
  return engine::ClassBuilder<changeImage>("changeImage")
      .field("myImage", &changeImage::myImage)
      .field("ima1", &changeImage::ima1)
      .field("ima2", &changeImage::ima2)
      .build();
}
