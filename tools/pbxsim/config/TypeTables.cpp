/*
 * Resolves a data type to the fundamental type that fixes its byte form. Add records each type's
 * count, base and option by id, and StorageType follows the bases until it meets a fundamental
 * type.
 */
#include "TypeTables.h"

namespace pbxsim {

TypeTables::TypeTables() {
  for (int i = 0; i < 256; ++i) {
    base_[i] = 255;
    count_[i] = 1;
    option_[i] = 0;
  }
}

TypeTables::TypeTables(const std::vector<DataTypeRecord>& types) : TypeTables() {
  for (const DataTypeRecord& t : types) Add(t);
}

void TypeTables::Add(const DataTypeRecord& t) {
  int id = t.id & 0xFF;
  switch (t.kind) {
  case TypeKind::Basic:
  case TypeKind::BasicTexts:
    count_[id] = t.count;
    break;
  case TypeKind::Hybrid: {
    int sum = 0;
    // Uses the counts known at this moment, so the members must be added before their hybrid.
    for (int member : t.members) sum += ValueCount(member);
    count_[id] = sum;
    break;
  }
  case TypeKind::Primitive:
    base_[id] = t.base;
    break;
  case TypeKind::Restrict:
    option_[id] = t.option;
    count_[id] = t.count;
    base_[id] = t.base;
    break;
  }
}

int TypeTables::StorageType(int id) const { return StorageType(id & 0xFF, 0); }

int TypeTables::StorageType(int id, int depth) const {
  if (id >= 240 && id <= 254) return id;
  // A count of 255 gives 241, one of 256 gives 242.
  if ((id <= 92) || (id >= 128 && id <= 134)) return count_[id] < 256 ? 241 : 242;
  bool alias = id >= 224 && id <= 228;
  // The depth limit ends a chain of bases that loops; the result is then 241.
  if ((alias || IsRestricted(id)) && depth < 16) {
    int base = base_[id];
    if (base >= 240 && base <= 254) return base;
    if (base == 255) return 241;
    return StorageType(base, depth + 1);
  }
  return 241;
}

}  // namespace pbxsim
