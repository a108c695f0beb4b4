// SPDX-License-Identifier: MIT
// A preferences store held in memory only: for tests, and for runs whose data directory cannot
// be written.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/prefs/prefs.h"

namespace tb::prefs_detail {

class MemoryPrefsStore final : public PrefsStore {
 public:
  MemoryPrefsStore() = default;

  int GetInt(std::string_view key, int defaultValue) override;
  bool SetInt(std::string_view key, int value) override;
  std::optional<std::int64_t> Find(std::string_view key) override;
  std::vector<std::pair<std::string, std::int64_t>> All() override;
  // Keeps a value as it came from a file, all 64 bits.
  void SetWide(std::string_view key, std::int64_t value);
  bool Remove(std::string_view key) override;
  bool Persistent() const override { return false; }

 private:
  std::map<std::string, std::int64_t, std::less<>> values_;
  std::vector<std::string> warnedWide_;  // keys whose value was read as the nearest int
};

}  // namespace tb::prefs_detail
