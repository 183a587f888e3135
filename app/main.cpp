// The game executable: registers every class, then hands the command line to the runner.
#include <iostream>

#include "app/GameRegistry.hpp"
#include "engine/runner/Runner.hpp"
#include "host/HostContract.hpp"
#include "localisation/GameLanguage.hpp"

int main(int argc, char** argv) {
  game::registerAllClasses();
  return engine::runGame(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                         {.prepareWorld = {},
                          .host = hostcontract::simulatedHostNames(),
                          .hostSettings = hostsettings::load,
                          .language = localisation::chooseRegion,
                          .exportTexts = localisation::exportTexts,
                          .checkScene = localisation::checkScene});
}
