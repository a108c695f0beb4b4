// SPDX-License-Identifier: MIT
#include "diagnostics/log_display.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace tb {

void LogDisplay::Describe(TypeBuilder<LogDisplay>& t) {
  t.Field("message", &LogDisplay::message, "the Text that shows the latest log message");
}

void LogDisplay::OnCreate() {
  if (message) {
    messageHandle_ = message->GetHandle();
  } else {
    log::Warning("LogDisplay on \"" + Object().Name() + "\": message is null");
  }
  gameThread_ = std::this_thread::get_id();
  handler_ = log::AddHandler([this](log::Level level, std::string_view text) {
    if (std::this_thread::get_id() != gameThread_) return;
    HandleLog(text, {}, level == log::Level::Warning ? LogType::Warning : LogType::Log);
  });
}

void LogDisplay::OnDestroy() {
  if (handler_ != 0) log::RemoveHandler(handler_);
  handler_ = 0;
}

void LogDisplay::HandleLog(std::string_view logText, std::string_view, LogType) {
  // The text may sit on another object that was destroyed first (the display kept across a
  // scene load, the text not); its handle no longer resolves then.
  if (!message || Object().GetEngine().ResolveComponent(messageHandle_) != message) return;
  message->text.assign(logText);
}

TILTBALL_COMPONENT(LogDisplay);

}  // namespace tb
