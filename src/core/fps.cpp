/*
 * Keeps a single on-screen meter that turns the gap between two wall-clock readings into a frame
 * rate and shows it with a recent minimum and the memory figure. create builds the panel and adds
 * a frame listener under the meter's address; that listener feeds onFrame. destroy removes the
 * listener and the panel before the object itself.
 */
#include "core/fps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/display/shape.h"
#include "platform/native/device.h"

namespace {
std::unique_ptr<fps> g_meter;
}

fps::fps(double contentWidth) {
  group = qm::Group::create();
  group->x = contentWidth / 2;
  group->y = 0;
  auto bg = qm::Shape::rect(175, 50);
  bg->anchorX = 0;
  bg->anchorY = 0;
  bg->x = -50;
  bg->setFillColor({0, 0, 0, 1});
  group->insert(bg);
  memText = qm::Text::create({.text = "0/10", .fontSize = 15});
  memText->anchorX = 0;
  memText->anchorY = 0;
  memText->x = 20;
  group->insert(memText);
  fpsText = qm::Text::create({.text = "0", .font = "AmericanTypewriter", .fontSize = 20});
  fpsText->anchorX = 0;
  fpsText->anchorY = 0;
  fpsText->x = 30;
  fpsText->y = 18;
  group->insert(fpsText);
}

fps& fps::create(qm::Engine& engine) {
  if (g_meter) return *g_meter;
  g_meter = std::make_unique<fps>(engine.contentSize().width);
  engine.overlayLayer().insert(g_meter->group);
  // The wall clock, not the frame's fixed step, which would always say 60.
  engine.frameListeners().add(
      [&engine](const qm::FrameEvent& e) {
        if (!g_meter) return;
        // The process's memory is read from the system once a second, not at every frame.
        static double memory = 0;
        // The zero test gives the first call a figure at once, whichever frame number it arrives
        // on.
        if (e.frame % 60 == 1 || memory == 0)
          memory = static_cast<double>(qm::residentMemoryBytes());
        g_meter->onFrame(engine.wallClock().nowMs(), memory);
        g_meter->group->toFront();
      },
      g_meter.get());
  return *g_meter;
}

void fps::destroy() {
  if (!g_meter) return;
  // The meter's address is the key its listener was added under, so this must come before the
  // reset.
  if (qm::Engine::exists()) qm::Engine::current().frameListeners().cancelAll(g_meter.get());
  g_meter->group->removeSelf();
  g_meter.reset();
}

fps* fps::current() { return g_meter.get(); }

void fps::onFrame(double nowMs, double processBytes) {
  const double d = nowMs - previous_;
  previous_ = nowMs;
  // A 20 ms gap gives 50. The tiny addend keeps a quotient just under a whole number from losing
  // one, and a gap of zero or less yields 10000 instead of dividing by zero.
  const int rate = d > 0 ? static_cast<int>(std::floor(1000.0 / d + 1e-9)) : 10000;
  ring_[static_cast<std::size_t>(next_)] = rate;
  next_ = (next_ + 1) % static_cast<int>(ring_.size());
  // Counts the filled slots up to 30, so the zeros of a ring not yet full stay out of the minimum.
  stored_ = std::min(stored_ + 1, static_cast<int>(ring_.size()));
  int low = 10000;
  for (int i = 0; i < stored_; ++i) low = std::min(low, ring_[static_cast<std::size_t>(i)]);
  fpsLine_ = "FPS: " + std::to_string(rate) + "(min: " + std::to_string(low) + ")";
  char mem[64];
  std::snprintf(mem, sizeof mem, "Mem: %.0f mb", processBytes / 1000000.0);
  memLine_ = mem;
  if (fpsText) fpsText->setText(fpsLine_);
  if (memText) memText->setText(memLine_);
}
