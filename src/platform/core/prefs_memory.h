// A preferences store held in memory only: for tests, and for runs whose data directory cannot
// be written.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/prefs.h"

namespace tb::prefs_detail {

class MemoryPrefsStore final : public PrefsStore {
 public:
  MemoryPrefsStore() = default;

  int GetInt(std::string_view key, int defaultValue) override;
  bool SetInt(std::string_view key, int value) override;
  std::optional<int> Find(std::string_view key) override;
  std::vector<std::pair<std::string, int>> All() override;
  bool Remove(std::string_view key) override;
  bool Persistent() const override { return false; }

 private:
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace tb::prefs_detail
