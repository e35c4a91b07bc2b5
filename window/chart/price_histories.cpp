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

QString When(const velmora::Bar& bar) { return QString::fromStdString(velmora::BarWhenText(bar)); }

bool SameBar(const velmora::Bar& a, const velmora::Bar& b) {
  return a.day == b.day && a.second == b.second && std::equal(a.price, a.price + 4, b.price) && a.volume == b.volume;
}

// Where a file read again first differs from the bars shown: the line of its first bar that
// is not the one shown, or where its bars stop short of them.
QString FirstDifference(const velmora::PriceHistory& shown, const velmora::PriceHistory& now,
                        const std::vector<std::uint32_t>& lineOfBar) {
  // A file whose grain changed differs from its first bar on, though its rows may not.
  const bool sameGrain = shown.ticks == now.ticks && shown.decimals == now.decimals && shown.volumeDecimals == now.volumeDecimals;
  const std::size_t common = std::min(shown.bars.size(), now.bars.size());
  std::size_t first = 0;
  while (first < common && sameGrain && SameBar(shown.bars[first], now.bars[first])) ++first;
  if (first < now.bars.size())
    return QString("its line %1 (the bar of %2) is not the one read").arg(lineOfBar[first]).arg(When(now.bars[first]));
  return QString("its bars stop before the bar of %1").arg(When(shown.bars[first]));
}

}  // namespace

velmora::SlashedDates PriceHistories::SlashedOf(const QString& name) {
  return name.isEmpty() ? velmora::SlashedDates::Unknown : velmora::SlashedDatesNamed(name.toStdString());
}

PriceHistories::Read PriceHistories::ReadFile(const QString& path, velmora::SlashedDates slashed) {
  return Parse(velmora::PriceFileBytes::Read(path.toStdString()), path, slashed, {}, 0);
}

PriceHistories::Read PriceHistories::Parse(const velmora::PriceFileBytes& bytes, const QString& path,
                                           velmora::SlashedDates slashed, velmora::Sha256 sumOfFirst, std::size_t summed,
                                           std::vector<std::uint32_t>* lineOfBar) {
  // The size and checksum are those of the bytes read: a file that grows as it is read is
  // known by the part whose bars were taken.
  velmora::PriceHistory history =
      velmora::ParsePriceHistory(bytes.Text(), path.toStdString(), velmora::PriceReading{slashed, false, lineOfBar});
  return Keep(std::move(history), velmora::MarkOfPriceFile(path.toStdString(), bytes.Text(), std::move(sumOfFirst), summed),
              NameOf(slashed));
}

PriceHistories::Read PriceHistories::Keep(velmora::PriceHistory history, velmora::PriceFileMark mark, const QString& slashed) {
  Read read;
  read.history = std::make_shared<const velmora::PriceHistory>(std::move(history));
  read.size = mark.size;
  read.checksum = QString::fromStdString(mark.sum.Hex());
  Kept kept;
  kept.history = read.history;
  kept.mark = std::make_shared<const velmora::PriceFileMark>(std::move(mark));
  read_.insert(KeyOf(read.checksum, slashed), std::move(kept));
  return read;
}

void PriceHistories::KeepAsFirstBarsOf(const ChartTexts& chart, const Read& grown) {
  const QString key = KeyOf(chart.dataChecksum, chart.slashedDates);
  const auto kept = read_.find(key);
  if (kept == read_.end() || !kept->history || grown.checksum == chart.dataChecksum) return;
  const velmora::PriceHistory& from = *kept->history;
  const velmora::PriceHistory& now = *grown.history;
  // Only where the grown history holds the same bars in the same grain.
  if (from.ticks != now.ticks || from.decimals != now.decimals || from.volumeDecimals != now.volumeDecimals ||
      from.decimalSeparator != now.decimalSeparator || from.bars.size() > now.bars.size())
    return;
  kept->grownInto = KeyOf(grown.checksum, chart.slashedDates);
  kept->bars = from.bars.size();
  kept->skippedRows = from.skippedRows;
  kept->history.reset();
}

std::shared_ptr<const velmora::PriceHistory> PriceHistories::HistoryOf(const QString& key) {
  const auto kept = read_.find(key);
  if (kept == read_.end()) return nullptr;
  if (kept->history || kept->grownInto.isEmpty()) return kept->history;
  const std::shared_ptr<const velmora::PriceHistory> grown = HistoryOf(kept->grownInto);
  if (!grown) return nullptr;
  auto history = std::make_shared<velmora::PriceHistory>();
  history->ticks = grown->ticks;
  history->decimals = grown->decimals;
  history->volumeDecimals = grown->volumeDecimals;
  history->decimalSeparator = grown->decimalSeparator;
  history->skippedRows = kept->skippedRows;
  history->bars.assign(grown->bars.begin(), grown->bars.begin() + static_cast<std::ptrdiff_t>(kept->bars));
  read_[key].history = history;  // brought back by an undo: kept again as the chart shows it
  return history;
}

std::optional<PriceHistories::Read> PriceHistories::Find(const ChartTexts& chart, QString& problem) {
  problem.clear();
  if (chart.dataPath.isEmpty()) return std::nullopt;
  if (std::shared_ptr<const velmora::PriceHistory> kept = HistoryOf(KeyOf(chart.dataChecksum, chart.slashedDates)))
    return Read{std::move(kept), chart.dataSize, chart.dataChecksum};
  const QFileInfo info(chart.dataPath);
  if (!info.exists()) {
    // A link that leads nowhere (or round in a loop) is there, but no file is.
    problem = QString(info.isSymLink() ? "The price history %1 is a link that leads to no file: the chart is empty."
                                       : "The price history %1 is missing: the chart is empty.")
                  .arg(chart.dataPath);
    return std::nullopt;
  }
  // A device or a pipe would block or never end.
  if (!info.isFile()) {
    problem = QString("The price history %1 is not a file: the chart is empty.").arg(chart.dataPath);
    return std::nullopt;
  }
  const QString changed = QString("The price history %1 has changed since the workspace was saved, before its last bar: "
                                  "the chart is empty. File > Reload price history offers to take it as it is now.")
                              .arg(chart.dataPath);
  if (info.size() < chart.dataSize) {
    problem = changed;
    return std::nullopt;
  }
  // Read once: the checksum of the part saved, then (that part unchanged) the bars of the
  // whole file, the new ones after it included.
  try {
    const velmora::PriceFileBytes bytes = velmora::PriceFileBytes::Read(chart.dataPath.toStdString());
    const auto saved = static_cast<std::size_t>(chart.dataSize);
    velmora::Sha256 sum;
    if (bytes.Text().size() < saved || (sum.Add(bytes.Text().substr(0, saved)), QString::fromStdString(sum.Hex())) != chart.dataChecksum) {
      problem = changed;
      return std::nullopt;
    }
    return Parse(bytes, chart.dataPath, SlashedOf(chart.slashedDates), std::move(sum), saved);
  } catch (const velmora::Error& error) {
    problem = QString("The price history %1 cannot be read: %2").arg(chart.dataPath, error.what());
    return std::nullopt;
  }
}

PriceHistories::Reload PriceHistories::ReloadFile(const ChartTexts& chart, const velmora::PriceHistory* shown) {
  using Outcome = Reload::Outcome;
  const velmora::SlashedDates slashed = SlashedOf(chart.slashedDates);
  const auto kept = read_.constFind(KeyOf(chart.dataChecksum, chart.slashedDates));
  if (shown && kept != read_.constEnd()) {
    // Only the bytes added since, where the file is the one read and grew.
    if (std::optional<velmora::PriceFileGrowth> growth =
            velmora::ReadPriceFileGrowth(chart.dataPath.toStdString(), *shown, *kept->mark, slashed)) {
      if (growth->unchanged) return {Outcome::Unchanged, Read{HistoryOf(kept.key()), chart.dataSize, chart.dataChecksum}, {}};
      const Read grown = Keep(std::move(growth->history), std::move(growth->mark), chart.slashedDates);
      KeepAsFirstBarsOf(chart, grown);
      return {Outcome::Grown, grown, {}};
    }
  }
  const velmora::PriceFileBytes bytes = velmora::PriceFileBytes::Read(chart.dataPath.toStdString());
  const auto saved = static_cast<std::size_t>(chart.dataSize);
  velmora::Sha256 sum;
  const bool begins = bytes.Text().size() >= saved &&
                      (sum.Add(bytes.Text().substr(0, saved)), QString::fromStdString(sum.Hex())) == chart.dataChecksum;
  std::vector<std::uint32_t> lineOfBar;
  Reload reload;
  reload.read = Parse(bytes, chart.dataPath, slashed, begins ? std::move(sum) : velmora::Sha256(), begins ? saved : 0,
                      begins ? nullptr : &lineOfBar);
  if (begins) {
    reload.outcome = shown && reload.read.checksum == chart.dataChecksum ? Outcome::Unchanged : Outcome::Grown;
    if (reload.outcome == Outcome::Grown) KeepAsFirstBarsOf(chart, reload.read);
    return reload;
  }
  reload.outcome = Outcome::Changed;
  reload.difference = shown ? FirstDifference(*shown, *reload.read.history, lineOfBar)
                            : QString("its first %1 bytes are not the ones read").arg(chart.dataSize);
  return reload;
}
