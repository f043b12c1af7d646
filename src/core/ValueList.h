#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

// A list with the few operations the boards and the audio manager need. Positions count
// from 1. Texts, numbers and booleans are equal by value; a record (JSON object or array) is
// equal only to itself, and `add` stores a deep copy of a record unless asked to keep it.
class ValueList final {
 public:
  using json = nlohmann::json;
  using Record = std::shared_ptr<json>;

  // One element: a scalar value, or a record held by identity.
  struct Value {
    json scalar;
    Record record;
    Value() = default;
    template <class T>
      requires std::constructible_from<json, T&&>
    Value(T&& v) : scalar(std::forward<T>(v)) {}  // NOLINT: implicit on purpose
    Value(Record r) : record(std::move(r)) {}  // NOLINT
    [[nodiscard]] bool isRecord() const { return record != nullptr; }
    // Plain equality: scalars by value, records by identity.
    [[nodiscard]] bool operator==(const Value& o) const;
  };
  // An owner's own comparison (for example cells compared by their x and y).
  using IndexOf = std::function<int(const ValueList&, const Value&)>;

  ValueList() = default;

  void clear() { data_.clear(); }
  [[nodiscard]] int count() const { return static_cast<int>(data_.size()); }
  // The element at a position, or an empty value outside 1..count.
  [[nodiscard]] Value value(int pos) const;
  // Swaps each element with one at a uniformly random position (the game's random stream).
  void randomSort();
  // Appends; a record is copied unless `byReference`. A JSON object or array given as a
  // scalar becomes a new record.
  void add(Value v, bool byReference = false);
  void remove(int pos);
  bool addUnique(Value v);
  [[nodiscard]] bool checkExists(const Value& v) const { return indexOf(v) != -1; }
  // The first position holding an equal value, or -1; goes through the replacement when set.
  [[nodiscard]] int indexOf(const Value& v) const;
  [[nodiscard]] int plainIndexOf(const Value& v) const;
  void setIndexOf(IndexOf fn) { indexOf_ = std::move(fn); }

  [[nodiscard]] const std::vector<Value>& data() const { return data_; }

 private:
  std::vector<Value> data_;
  IndexOf indexOf_;
};
