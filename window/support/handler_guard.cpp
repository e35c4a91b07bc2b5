#include "support/handler_guard.h"

#include <QLineEdit>
#include <QtGlobal>
#include <new>

#include "engine/error.h"

namespace {

ErrorReporter& Reporter() {
  static ErrorReporter reporter;
  return reporter;
}

void Report(std::string_view message, const ErrorPlace& place = {}) noexcept {
  if (Reporter()) {
    Reporter()(message, place);
  } else {
    qWarning("%.*s", static_cast<int>(message.size()), message.data());
  }
}

}  // namespace

void SetErrorReporter(ErrorReporter reporter) { Reporter() = std::move(reporter); }

bool RunHandler(const std::function<void()>& handler, const FieldEditOf& editOf) noexcept {
  try {
    handler();
    return true;
  } catch (const velmora::FieldError& error) {
    Report(error.what(), {QString::fromUtf8(velmora::FieldName(error.field())), editOf ? editOf(error.field()) : nullptr});
  } catch (const velmora::Error& error) {
    Report(error.what());
  } catch (const std::bad_alloc&) {
    Report("Out of memory");
  }
  return false;
}
