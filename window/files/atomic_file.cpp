/*
 * Runs open, the caller's write and commit in turn; the first that fails throws, and unwinding
 * then discards the uncommitted file.
 */
#include "files/atomic_file.h"

#include <QSaveFile>

#include "engine/error.h"

void WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
  QSaveFile file(path);
  const auto fail = [&](const QString& reason) {
    throw velmora::Error("Cannot save \"" + path.toStdString() + "\": " + reason.toStdString());
  };
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  // A callback can return false with no device error set, hence the fallback text.
  if (!write(file)) fail(file.error() != QFileDevice::NoError ? file.errorString() : "the content could not be written");
  if (!file.commit()) fail(file.errorString());
}
