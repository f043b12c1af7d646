/*
 * Fills the scene's view with a dark rectangle and puts the application's name in the middle.
 */
#include "common/splash_placeholder.h"

#include <string>

#include "common/config.h"
#include "common/mgr_lang.h"
#include "platform/core/engine.h"
#include "platform/display/shape.h"
#include "platform/display/text.h"

void SplashPlaceholder::onCreate(const qm::SceneEvent&) {
  // Without an engine a 640 x 1136 area is assumed, which puts the title at 320, 568. The
  // background goes in first, the title after it.
  const auto size = qm::Engine::exists() ? qm::Engine::current().contentSize() : qm::Size{640, 1136};
  auto bg = qm::Shape::rect(size.width, size.height);
  bg->anchorX = 0;
  bg->anchorY = 0;
  bg->setFillColor({0.08f, 0.07f, 0.12f, 1});
  view().insert(bg);
  auto title = qm::Text::create({.text = std::string(config::kAppName), .fontSize = 64,
                                 .align = qm::TextAlign::Center, .color = {0.95f, 0.82f, 0.45f, 1},
                                 .embossed = true});
  title->id = "lblTitle";
  title->x = size.width / 2.0;
  title->y = size.height / 2.0;
  view().insert(title);
}
