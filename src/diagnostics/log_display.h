// SPDX-License-Identifier: MIT
// LogDisplay: shows the latest log message in a text element. Each message replaces the one
// before; the text keeps what the scene gave it until the first message after creation.
// Only messages written on the game thread (the thread that created the display) are shown: a
// line written by a loader thread is left out rather than racing the UI for the text.
#pragma once

#include <string_view>
#include <thread>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/reflection.h"

namespace tb {

class Text;

// The kinds of log message a handler is told about.
enum class LogType { Error, Assert, Warning, Log, Exception };

class LogDisplay : public Component {
 public:
  // ---- designer fields ----
  Text* message = nullptr;  // where the latest message is shown

  static void Describe(TypeBuilder<LogDisplay>& t);

  // The log handler: shows `logText`; the stack trace and the kind are not used.
  void HandleLog(std::string_view logText, std::string_view stackTrace, LogType type);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  int handler_ = 0;       // registration id, 0 when not registered
  Handle messageHandle_;  // `message`'s handle: a text destroyed before the display is left alone
  std::thread::id gameThread_;
};

}  // namespace tb
