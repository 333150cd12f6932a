#pragma once
// The riding values on a bike's garage card, read from its shipped template, and the store
// keys the garage leaves them in when the card is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/save_store.h"

namespace tg::testing {

struct Card {
  int speed = 0, acc = 0, wheelie = 0, endo = 0, grip = 0;
};

inline Card cardOf(int mopo) {
  namespace fs = std::filesystem;
  for (const auto& f : fs::directory_iterator(TG_SOURCE_DIR "/content/resources/freestylemopot")) {
    std::ifstream in(f.path());
    auto j = nlohmann::json::parse(in);
    std::vector<const nlohmann::json*> todo{&j};
    while (!todo.empty()) {
      const nlohmann::json* n = todo.back();
      todo.pop_back();
      if (n->is_object() && n->value("type", "") == "rendertiedot" && n->value("mopo", -1) == mopo)
        return {(*n)["speed"], (*n)["acc"], (*n)["wheelie"], (*n)["endo"], (*n)["grip"]};
      if (n->is_structured())
        for (const auto& c : *n) todo.push_back(&c);
    }
  }
  ADD_FAILURE() << "no card for bike " << mopo;
  return {};
}

inline void storeCard(SaveStore& s, int mopo) {
  const Card c = cardOf(mopo);
  s.setInt("arvospeed", c.speed);
  s.setInt("arvoacc", c.acc);
  s.setInt("arvowheelie", c.wheelie);
  s.setInt("arvoendo", c.endo);
  s.setInt("arvogrip", c.grip);
}

}  // namespace tg::testing
