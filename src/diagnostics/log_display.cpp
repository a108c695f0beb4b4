#include "diagnostics/log_display.h"

#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace tb {

void LogDisplay::Describe(TypeBuilder<LogDisplay>& t) {
  t.Field("message", &LogDisplay::message, "the Text that shows the latest log message");
}

void LogDisplay::OnCreate() {
  if (!message) log::Warning("LogDisplay on \"" + Object().Name() + "\": message is null");
  handler_ = log::AddHandler([this](log::Level level, std::string_view text) {
    HandleLog(text, {}, level == log::Level::Warning ? LogType::Warning : LogType::Log);
  });
}

void LogDisplay::OnDestroy() {
  if (handler_ != 0) log::RemoveHandler(handler_);
  handler_ = 0;
}

void LogDisplay::HandleLog(std::string_view logText, std::string_view, LogType) {
  if (message) message->text.assign(logText);
}

TILTBALL_COMPONENT(LogDisplay);

}  // namespace tb
