#include "chart/price_histories.h"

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

}  // namespace

velmora::SlashedDates PriceHistories::SlashedOf(const QString& name) {
  return name.isEmpty() ? velmora::SlashedDates::Unknown : velmora::SlashedDatesNamed(name.toStdString());
}

PriceHistories::Read PriceHistories::ReadFile(const QString& path, velmora::SlashedDates slashed) {
  return Parse(velmora::PriceFileBytes::Read(path.toStdString()), path, slashed);
}

PriceHistories::Read PriceHistories::Parse(const velmora::PriceFileBytes& bytes, const QString& path,
                                           velmora::SlashedDates slashed) {
  // The size and checksum are those of the bytes read: a file that grows as it is read is
  // known by the part whose bars were taken.
  Read read;
  read.history = std::make_shared<const velmora::PriceHistory>(velmora::ParsePriceHistory(bytes.Text(), path.toStdString(), slashed));
  read.size = static_cast<std::int64_t>(bytes.Text().size());
  read.checksum = QString::fromStdString(bytes.Checksum());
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
  // A device or a pipe would block or never end.
  if (!info.isFile()) {
    problem = QString("The price history %1 is not a file: the chart is empty.").arg(chart.dataPath);
    return nullptr;
  }
  const QString changed = QString("The price history %1 has changed since the workspace was saved: the chart is empty. "
                                  "Import it again with File > Import price history.")
                              .arg(chart.dataPath);
  if (info.size() != chart.dataSize) {
    problem = changed;
    return nullptr;
  }
  // Read once: its checksum, then (the file unchanged) its bars from the same bytes.
  try {
    const velmora::PriceFileBytes bytes = velmora::PriceFileBytes::Read(chart.dataPath.toStdString());
    if (QString::fromStdString(bytes.Checksum()) != chart.dataChecksum) {
      problem = changed;
      return nullptr;
    }
    return Parse(bytes, chart.dataPath, SlashedOf(chart.slashedDates)).history;
  } catch (const velmora::Error& error) {
    problem = QString("The price history %1 cannot be read: %2").arg(chart.dataPath, error.what());
    return nullptr;
  }
}
