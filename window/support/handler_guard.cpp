#include "support/handler_guard.h"

#include <new>

#include "main/application.h"
#include "engine/error.h"

bool RunHandler(const std::function<void()>& handler, const FieldEditOf& editOf) noexcept {
  try {
    handler();
    return true;
  } catch (const velmora::FieldError& error) {
    Application::Instance()->ReportError(error.what(), {QString::fromUtf8(velmora::FieldName(error.field())),
                                                        editOf ? editOf(error.field()) : nullptr});
  } catch (const velmora::Error& error) {
    Application::Instance()->ReportError(error.what());
  } catch (const std::bad_alloc&) {
    Application::Instance()->ReportError("Out of memory");
  }
  return false;
}
