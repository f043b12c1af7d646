// The helpers of sptools over the display: parents, the visible screen, drags, buttons, built
// controls, the memory meter and the review prompt.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "core/log.h"
#include "core/mgr_lang.h"
#include "core/mgr_res.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"
#include "platform/core/engine.h"
#include "platform/display/text.h"
#include "platform/display/texture.h"
#include "platform/native/links.h"
#include "platform/native/native.h"
#include "platform/widgets/alerts.h"
#include "platform/widgets/button.h"

using json = nlohmann::json;

bool sptools::isGrandFather(const qm::DisplayObject& object, const qm::DisplayObject& other) {
  for (const qm::Group* p = object.parent(); p != nullptr; p = p->parent())
    if (p == &other) return true;
  return false;
}

namespace {

// The content's left and top edges inside the window, in content units (letterboxing).
std::pair<double, double> screenOrigin() {
  if (!qm::Engine::exists()) return {0, 0};
  const auto& e = qm::Engine::current();
  const auto c = e.contentSize();
  const auto w = e.windowSize();
  if (c.width <= 0 || c.height <= 0 || w.width <= 0 || w.height <= 0) return {0, 0};
  const double cw = c.width, ch = c.height, ww = w.width, wh = w.height;
  const double scale = std::min(ww / cw, wh / ch);
  return {-(ww / scale - cw) / 2, -(wh / scale - ch) / 2};
}

double contentWidth() {
  return qm::Engine::exists() ? qm::Engine::current().contentSize().width : 0;
}
double contentHeight() {
  return qm::Engine::exists() ? qm::Engine::current().contentSize().height : 0;
}

}  // namespace

double sptools::RealScreenX() { return screenOrigin().first; }
double sptools::RealScreenY() { return screenOrigin().second; }
double sptools::RealScreenWidth() { return contentWidth() - 2 * RealScreenX(); }
double sptools::RealScreenHeight() { return contentHeight() - 2 * RealScreenY(); }

namespace {

double residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

}  // namespace

void sptools::startMemoryChecking() {
  static qm::Engine* running = nullptr;
  if (!qm::Engine::exists() || running == &qm::Engine::current()) return;
  running = &qm::Engine::current();
  running->timers().performWithDelay(
      1000,
      [](int) {
        char line[96];
        std::snprintf(line, sizeof line, "MEMORY = %.3f", residentKb());
        log::console(line);
        std::snprintf(line, sizeof line, "TEXTURE = %.3f",
                      static_cast<double>(qm::Texture::cacheBytes()) / 1048576.0);
        log::console(line);
      },
      0);
}

namespace {

struct DragState {
  double startX = 0, startY = 0, objX = 0, objY = 0, time = 0;
  qm::TimerHandle glide;
};
std::map<const qm::DisplayObject*, DragState>& drags() {
  static std::map<const qm::DisplayObject*, DragState> m;
  return m;
}

}  // namespace

bool sptools::dragObject(qm::DisplayObject& object, const qm::TouchEvent& e) {
  auto& d = drags()[&object];
  switch (e.phase) {
    case qm::TouchPhase::Began:
      d.glide.cancel();
      d = {.startX = e.x, .startY = e.y, .objX = object.x, .objY = object.y, .time = e.time};
      return true;
    case qm::TouchPhase::Moved:
      object.x = d.objX + e.x - d.startX;
      object.y = d.objY + e.y - d.startY;
      return true;
    case qm::TouchPhase::Ended: {
      const double distance = e.x - d.startX;
      // A quick flick keeps going, slowing down by one unit a step.
      if (std::fabs(distance) > 50 && e.time - d.time < 300 && qm::Engine::exists()) {
        auto weak = object.weak_from_this();
        const double sign = distance < 0 ? -1 : 1;
        const int steps = static_cast<int>(std::fabs(distance));
        d.glide = qm::Engine::current().timers().performWithDelay(
            10,
            [weak, sign, steps](int n) {
              auto o = weak.lock();
              if (!o) return;
              o->x += sign * (steps - n) / 20.0;
              o->y -= 1;
            },
            steps);
      }
      return true;
    }
    case qm::TouchPhase::Cancelled:
      return true;
  }
  return true;
}

std::string sptools::ButtonHandeler(qm::DisplayObject& button, const qm::TouchEvent& e,
                                    bool inDragParent,
                                    const std::function<void(qm::DisplayObject&)>& onPress) {
  if (e.phase == qm::TouchPhase::Began) {
    if (onPress) onPress(button);
    if (qm::Engine::exists())
      qm::Engine::current().scenes().dispatch("btnPress", {{"id", button.id}});
    return "press";
  }
  if (e.phase != qm::TouchPhase::Ended) return "";
  const auto b = button.contentBounds();
  const bool inside = e.x >= b.xMin && e.x <= b.xMax && e.y >= b.yMin && e.y <= b.yMax;
  if (!inside) return "";
  if (inDragParent && std::hypot(e.x - e.xStart, e.y - e.yStart) >= 3) return "";
  return "release";
}

std::vector<qm::DisplayPtr> sptools::CreateUIObjs(
    qm::Group& group, const json& descriptions,
    const std::function<bool(const qm::TouchEvent&)>& handler) {
  std::vector<qm::DisplayPtr> made;
  if (!descriptions.is_array()) return made;
  auto text = [](const json& d) {
    std::string t = d.value("text", json("")).is_string() ? d["text"].get<std::string>() : "";
    if (t.starts_with("UI.") && mgr_lang::bound()) t = mgr_lang::instance().getString(t);
    return t;
  };
  auto str = [](const json& d, const char* key) {
    return d.contains(key) && d[key].is_string() ? d[key].get<std::string>() : std::string();
  };
  auto resolved = [](const std::string& name) {
    return name.empty() || !mgr_res::bound() ? name
                                             : mgr_res::instance().getFullPath(name).string();
  };
  for (const json& d : descriptions) {
    if (!d.is_object()) continue;
    const std::string type = str(d, "type");
    qm::DisplayPtr o;
    if (type == "button") {
      o = qm::Button::create({.id = str(d, "id"),
                              .defaultFile = resolved(str(d, "image")),
                              .overFile = resolved(str(d, "over")),
                              .onEvent = handler});
      if (const std::string caption = text(d); !caption.empty()) {
        auto t = qm::Text::create(
            {.text = caption, .fontSize = d.value("size", 20.0), .align = qm::TextAlign::Center});
        std::static_pointer_cast<qm::Group>(o)->insert(t);
      }
    } else if (type == "label") {
      o = qm::Text::create(
          {.text = text(d), .fontSize = d.value("size", 20.0), .align = qm::TextAlign::Center});
    } else if (type == "image" && mgr_res::bound()) {
      o = mgr_res::instance().newImage(str(d, "image"));
    }
    if (!o) {
      log::error("CreateUIObjs: nothing built for", d);
      continue;
    }
    o->id = str(d, "id");
    o->x = d.value("x", 0.0);
    o->y = d.value("y", 0.0);
    const std::string anchor = str(d, "anchor");
    if (anchor == "top")
      o->y += RealScreenY();
    else if (anchor == "bottom")
      o->y -= RealScreenY();
    group.insert(o);
    made.push_back(o);
  }
  return made;
}

void sptools::reviewAlert() {
  auto& s = mgr_settings::instance();
  if (s.getInt("role.level") <= 1 || s.getInt("rated") == 1) return;
  const double left = s.get("lcount").is_null() ? 5 : s.getInt("lcount");
  s.set("lcount", left - 1);
  if (left - 1 > 1) return;
  auto& lang = mgr_lang::instance();
  qm::native<qm::Alerts>().show(lang.getString("Rate.Title"), lang.getString("Rate.Desc"),
                                {lang.getString("Rate.Button1"), lang.getString("Rate.Button2"),
                                 lang.getString("Rate.Button3")},
                                [](const qm::AlertResult& r) {
                                  auto& st = mgr_settings::instance();
                                  if (r.index == 1) {
                                    const std::string url =
                                        mgr_lang::instance().getString("App.StoreURL");
                                    if (!qm::native<qm::Links>().open(url))
                                      log::error("review: store page not opened");
                                    st.set("rated", 1);
                                  } else if (r.index == 2) {
                                    st.set("lcount", 5);
                                  } else if (r.index == 3) {
                                    st.set("rated", 1);
                                  }
                                });
}
