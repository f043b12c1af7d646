// The helpers of sptools that nothing in the game calls yet: tables, text widths and files.
#include <fstream>
#include <set>

#include "core/sptools.h"
#include "core/utf8.h"

using json = nlohmann::json;

std::vector<std::string> sptools::split(std::string_view sep, std::string_view text, int limit) {
  std::vector<std::string> out;
  if (sep.empty()) return out;
  std::size_t start = 0;
  while (true) {
    if (limit > 0 && static_cast<int>(out.size()) == limit - 1) break;
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) break;
    out.emplace_back(text.substr(start, at - start));
    start = at + sep.size();
  }
  out.emplace_back(text.substr(start));
  return out;
}

json sptools::decodeTable2(std::string_view text) {
  json out = json::array();
  for (const std::string& piece : splitString(text, ",")) {
    const std::size_t colon = piece.find(':');
    if (colon == std::string::npos) {
      out.push_back(nullptr);
      continue;
    }
    out.push_back({{"key", piece.substr(0, colon)}, {"value", piece.substr(colon + 1)}});
  }
  return out;
}

json sptools::decodeEquipeditemTable(std::string_view text) {
  json out = json::object();
  for (const std::string& piece : splitString(text, ",")) {
    const std::size_t colon = piece.find(':');
    if (colon == std::string::npos)
      out[piece.substr(0, 2)] = piece;
    else
      out[piece.substr(0, colon)] = piece.substr(colon + 1);
  }
  return out;
}

std::string sptools::encodeEquipeditem(const json& map) {
  std::string out;
  if (!map.is_object()) return out;
  for (const auto& [k, v] : map.items()) {
    if (!out.empty()) out += ',';
    out += toText(v);
  }
  return out;
}

json sptools::TQLoadString(std::string_view text) {
  json out = json::object();
  for (const std::string& pair : splitString(text, "%s+")) {
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    out[pair.substr(0, eq)] = pair.substr(eq + 1);
  }
  return out;
}

std::size_t sptools::sb_strlen(std::string_view text) {
  std::size_t w = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8charbytes(static_cast<unsigned char>(text[i]));
    w += n >= 2 ? 2 : 1;
    i += n;
  }
  return w;
}

std::string sptools::sb_strcut(std::string_view text, std::size_t width) {
  std::size_t w = 0, i = 0;
  while (i < text.size() && w < width) {
    const std::size_t n = std::min(utf8charbytes(static_cast<unsigned char>(text[i])), text.size() - i);
    w += n >= 2 ? 2 : 1;
    i += n;
  }
  return std::string(text.substr(0, i));
}

std::string sptools::fixString(std::string_view text, std::size_t width) {
  if (sb_strlen(text) <= width) return std::string(text);
  return sb_strcut(text, width) + "...";
}

std::vector<std::string> sptools::table_get_keys(const json& record) {
  std::vector<std::string> keys;
  if (record.is_object())
    for (const auto& [k, v] : record.items()) keys.push_back(k);
  return keys;
}

std::optional<std::string> sptools::tableFind(const json& record, const json& value) {
  if (record.is_object()) {
    for (const auto& [k, v] : record.items())
      if (v == value) return k;
  } else if (record.is_array()) {
    for (std::size_t i = 0; i < record.size(); ++i)
      if (record[i] == value) return std::to_string(i + 1);
  }
  return std::nullopt;
}

bool sptools::tableRemoveValue(json& list, const json& value) {
  if (!list.is_array()) return false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == value) {
      list.erase(i);
      return true;
    }
  }
  return false;
}

void sptools::tableAction(const json& record, int levels, const std::string& key,
                          const std::function<void(const json&)>& fn) {
  if (levels <= 0 || !record.is_structured()) return;
  for (const auto& [k, v] : record.items()) {
    if (!v.is_structured()) continue;
    if (k == key) fn(v);
    tableAction(v, levels - 1, key, fn);
  }
}

json sptools::ArrayDecodeName(const json& record) {
  json out = json::array();
  if (!record.is_object() || !record.contains("__ns") || !record.contains("__vs")) return out;
  const json& names = record["__ns"];
  for (const json& row : record["__vs"]) {
    json r = json::object();
    for (std::size_t i = 0; i < names.size() && i < row.size(); ++i) r[toText(names[i])] = row[i];
    out.push_back(std::move(r));
  }
  return out;
}

bool sptools::saveJsntoFile(const std::filesystem::path& path, const json& value) {
  return saveStringtoFile(path, value.dump(-1, ' ', false, json::error_handler_t::replace));
}

bool sptools::createFileByTpl(const std::filesystem::path& from, const std::filesystem::path& to,
                              const std::function<std::string(std::string)>& fn) {
  auto text = loadStringfromFile(from);
  if (!text) return false;
  return saveStringtoFile(to, fn ? fn(std::move(*text)) : *text);
}

namespace {

// The members of a record in order: (key, value) for objects, ("1", ...) for lists.
std::vector<std::pair<std::string, const json*>> membersOf(const json& record) {
  std::vector<std::pair<std::string, const json*>> out;
  if (record.is_object()) {
    for (auto it = record.begin(); it != record.end(); ++it) out.emplace_back(it.key(), &it.value());
  } else if (record.is_array()) {
    for (std::size_t i = 0; i < record.size(); ++i) out.emplace_back(std::to_string(i + 1), &record[i]);
  }
  return out;
}

}  // namespace

int sptools::table_get_index(const json& record, const json& value) {
  const std::string wanted = toText(value);
  const auto members = membersOf(record);
  for (std::size_t i = 0; i < members.size(); ++i)
    if (toText(*members[i].second) == wanted) return static_cast<int>(i + 1);
  return 0;
}

json sptools::table_get_by_index(const json& record, int position) {
  const auto members = membersOf(record);
  if (position < 1 || position > static_cast<int>(members.size())) return nullptr;
  return *members[position - 1].second;
}

std::optional<std::string> sptools::table_get_key_by_index(const json& record, int position) {
  const auto members = membersOf(record);
  if (position < 1 || position > static_cast<int>(members.size())) return std::nullopt;
  return members[position - 1].first;
}
