#include "chart/price_histories.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

QString KeyOf(const QString& checksum, const QString& slashed) { return checksum + "/" + slashed; }

QString NameOf(velmora::SlashedDates slashed) {
  switch (slashed) {
    case velmora::SlashedDates::MonthFirst: return "mdy";
    case velmora::SlashedDates::DayFirst: return "dmy";
    case velmora::SlashedDates::Unknown: break;
  }
  return {};
}

// The file's SHA-256 in hex; empty when it cannot be read.
QString ChecksumOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return {};
  return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

velmora::SlashedDates PriceHistories::SlashedOf(const QString& name) {
  return name.isEmpty() ? velmora::SlashedDates::Unknown : velmora::SlashedDatesNamed(name.toStdString());
}

PriceHistories::Read PriceHistories::ReadFile(const QString& path, velmora::SlashedDates slashed) {
  Read read;
  read.history = std::make_shared<const velmora::PriceHistory>(velmora::ReadPriceHistory(path.toStdString(), slashed));
  read.size = QFileInfo(path).size();
  read.checksum = ChecksumOf(path);
  read_.insert(KeyOf(read.checksum, NameOf(slashed)), read.history);
  return read;
}

std::shared_ptr<const velmora::PriceHistory> PriceHistories::Find(const ChartTexts& chart, QString& problem) {
  problem.clear();
  if (chart.dataPath.isEmpty()) return nullptr;
  if (const auto found = read_.constFind(KeyOf(chart.dataChecksum, chart.slashedDates)); found != read_.constEnd())
    return *found;
  const QFileInfo info(chart.dataPath);
  if (!info.exists()) {
    // A link that leads nowhere (or round in a loop) is there, but no file is.
    problem = QString(info.isSymLink() ? "The price history %1 is a link that leads to no file: the chart is empty."
                                       : "The price history %1 is missing: the chart is empty.")
                  .arg(chart.dataPath);
    return nullptr;
  }
  // Its checksum is read before the file: a device or a pipe would block or never end.
  if (!info.isFile()) {
    problem = QString("The price history %1 is not a file: the chart is empty.").arg(chart.dataPath);
    return nullptr;
  }
  if (info.size() != chart.dataSize || ChecksumOf(chart.dataPath) != chart.dataChecksum) {
    problem = QString("The price history %1 has changed since the workspace was saved: the chart is empty. "
                      "Import it again with File > Import price history.")
                  .arg(chart.dataPath);
    return nullptr;
  }
  try {
    return ReadFile(chart.dataPath, SlashedOf(chart.slashedDates)).history;
  } catch (const velmora::Error& error) {
    problem = QString("The price history %1 cannot be read: %2").arg(chart.dataPath, error.what());
    return nullptr;
  }
}
