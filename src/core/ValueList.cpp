/*
 * Keeps scalars and shared JSON records in one vector behind positions that count from 1. Lookups
 * go through indexOf, where an owner's comparison can replace the plain one.
 */
#include "core/ValueList.h"

#include "platform/core/random.h"

bool ValueList::Value::operator==(const Value& o) const {
  // A record never equals a scalar, whose record pointer is null.
  if (isRecord() || o.isRecord()) return record == o.record;
  if (scalar.is_number() && o.scalar.is_number()) return scalar.get<double>() == o.scalar.get<double>();
  return scalar == o.scalar;
}

ValueList::Value ValueList::value(int pos) const {
  if (pos < 1 || pos > count()) return {};
  return data_[static_cast<std::size_t>(pos - 1)];
}

void ValueList::randomSort() {
  const int n = count();
  for (int i = 1; i <= n; ++i)
    std::swap(data_[static_cast<std::size_t>(i - 1)],
              data_[static_cast<std::size_t>(qm::Random::global().next(1, n) - 1)]);
}

void ValueList::add(Value v, bool byReference) {
  if (v.isRecord()) {
    // The copy cuts the tie to the caller's record, so later changes to that one do not reach the
    // list.
    if (!byReference) v.record = std::make_shared<json>(*v.record);
  } else if (v.scalar.is_structured()) {
    v.record = std::make_shared<json>(std::move(v.scalar));
    v.scalar = json();
  }
  data_.push_back(std::move(v));
}

void ValueList::remove(int pos) {
  if (pos < 1 || pos > count()) return;
  data_.erase(data_.begin() + (pos - 1));
}

bool ValueList::addUnique(Value v) {
  if (checkExists(v)) return false;
  add(std::move(v));
  return true;
}

int ValueList::plainIndexOf(const Value& v) const {
  for (std::size_t i = 0; i < data_.size(); ++i)
    if (data_[i] == v) return static_cast<int>(i) + 1;
  return -1;
}

int ValueList::indexOf(const Value& v) const {
  // A replacement that wants the default search must call plainIndexOf, since indexOf would lead
  // back into itself.
  return indexOf_ ? indexOf_(*this, v) : plainIndexOf(v);
}
