// SPDX-License-Identifier: MIT
// The JSON-lines trace of `tiltball sim`:
//   {"frame":N,"scene":"…","timeScale":T,"time":S}                 after each frame's ticks
//   {"event":"log","frame":N,"text":"…"}                           a game log line
//   {"event":"scene","frame":N,"name":"…"}                         a scene took over in frame N
//   {"event":"ad","frame":N}                                       an interstitial ad was shown
//   {"dump":"NAME","frame":N,"active":B,"position":[..],"rotation":[..],"components":{..}}
//   {"dump":"globals","frame":N,"Type":{"field":value,…},…}
#pragma once

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace tb {

class TraceWriter {
 public:
  // Writes nothing when `file` is empty; "-" writes to stdout.
  bool Open(const std::filesystem::path& file, std::string* error);
  ~TraceWriter();
  bool Enabled() const { return out_ != nullptr; }
  void Write(const nlohmann::json& line);

 private:
  std::FILE* out_ = nullptr;
  bool ownsFile_ = false;
  std::string buffer_;
};

}  // namespace tb
