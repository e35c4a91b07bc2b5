#include "files/atomic_file.h"

#include <QSaveFile>

#include "engine/error.h"

namespace {

// Hands each write on to the file whole. When the disk fills, a file takes part of a
// write and reports no error (the next write is the one that fails, with the system's
// reason), and writers such as QPdfWriter do not look at what a write returns: so the
// first failure is kept here, with its reason, and every write after it fails too.
class WholeWrites : public QIODevice {
 public:
  explicit WholeWrites(QFileDevice& file) : file_(file) { open(QIODevice::WriteOnly); }
  const QString& Failure() const { return failure_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    for (qint64 done = 0; failure_.isEmpty() && done < size;) {
      const qint64 wrote = file_.write(data + done, size - done);
      if (wrote > 0) {
        done += wrote;
      } else {
        failure_ = file_.error() != QFileDevice::NoError ? file_.errorString() : "the content could not be written";
      }
    }
    return failure_.isEmpty() ? size : -1;
  }

 private:
  QFileDevice& file_;
  QString failure_;
};

}  // namespace

void WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
  QSaveFile file(path);
  const auto fail = [&](const QString& reason) {
    throw velmora::Error("Cannot save \"" + path.toStdString() + "\": " + reason.toStdString());
  };
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  WholeWrites device(file);
  const bool written = write(device);
  if (!device.Failure().isEmpty()) fail(device.Failure());
  if (!written) fail(file.error() != QFileDevice::NoError ? file.errorString() : "the content could not be written");
  // What is still buffered is written here, where a failure is seen: commit closes the
  // file, and a close drops the error of its flush, putting a short file in place.
  if (!file.flush()) fail(file.errorString());
  if (!file.commit()) fail(file.errorString());
}
