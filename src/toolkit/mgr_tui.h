#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/managed.h"
#include "toolkit/tui_node.h"

// Where the loader gets its files, images and texts. Each hook may be left empty; the loader
// then reads the resource tree directly and translates nothing. The application points the
// hooks at the resource and language managers.
struct TuiResources {
  // The decoded layout of a logical path, or nothing (with what failed in `error`).
  std::function<std::optional<nlohmann::json>(const std::string& path, std::string& error)>
      readLayout;
  // An image reference of a record: a logical path, or [descriptor, frame], or ["", path].
  // Returns nullptr when nothing can be made.
  std::function<qm::DisplayPtr(const nlohmann::json& ref)> newImage;
  // Full path of a logical file, "" when it does not exist.
  std::function<std::string(const std::string& path)> fileName;
  // The language text of a key, nothing when the table lacks it.
  std::function<std::optional<std::string>(const std::string& key)> translate;
};

// The layout loader: turns a ".tui" file into a tree of TuiNodes, one handler for the tree.
class mgr_tui final : public Managed<mgr_tui> {
 public:
  mgr_tui();
  void init() {}

  // The root node, or nullptr when the file cannot be read or decoded, or its root is not a
  // layout kind. The failure is logged with the file's name; the root is not inserted anywhere.
  [[nodiscard]] TuiNodePtr loadtui(const std::string& fileName, TuiHandler onTUIEvent = nullptr);
  // The same from a record in memory (tests, code-built pieces); `name` is the layout's name.
  [[nodiscard]] TuiNodePtr loadRecord(nlohmann::json root, const std::string& name,
                                      TuiHandler onTUIEvent = nullptr);

  // A tip at the centre of the screen that fades out in 1500 ms and removes itself.
  std::shared_ptr<qm::Group> showTip(const std::string& text);

  // The layout's name of a file: after the last "/", less the ".tui" extension.
  [[nodiscard]] static std::string layoutName(const std::string& fileName);

  TuiResources resources;
  // The text of the last load failure ("" after a success), for callers that show it.
  std::string lastError;

 private:
  struct Context;
  TuiNodePtr build(nlohmann::json& record, const TuiNodePtr& parent, Context& ctx, int depth);
  TuiNodePtr makeKind(nlohmann::json& record, const TuiNodePtr& parent, Context& ctx, int depth);
  std::optional<nlohmann::json> readLayout(const std::string& path, std::string& error);
  qm::DisplayPtr newImage(const nlohmann::json& ref);
  std::string fileName(const std::string& path);
  void translate(TuiLabelBase& label, const std::string* fallback);
};
