#include "app/GameRegistry.hpp"

int main(int, char**) {
  game::registerAllClasses();
  return 0;
}
