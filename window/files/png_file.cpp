/*
 * An image that cannot be encoded raises its Error before WriteFileAtomically is called, leaving
 * the target untouched.
 */
#include "files/png_file.h"

#include <QBuffer>
#include <QByteArray>

#include "engine/error.h"
#include "files/atomic_file.h"

void SavePngAtomically(const QString& path, const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    throw velmora::Error("Cannot save \"" + path.toStdString() + "\": the picture could not be encoded");
  }
  // A short write counts as a failure.
  WriteFileAtomically(path, [&png](QIODevice& file) { return file.write(png) == png.size(); });
}
