/*
 * Keeps a list of charts with their price maps, where the shown entry's chart and map live in the
 * chart part and the document, and the entry's own copies stay empty. To switch, Leave writes the
 * live state back into the shown entry, then Enter moves another entry's state out; the order
 * matters because Leave relies on shown_ still naming the old entry. Changes the user makes run
 * inside SquareDocument::Change and end with Changed. Save and Load carry the list itself, and of
 * the chart Load touches only its view.
 */
#include "markets/markets_part.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "chart/chart_json.h"
#include "chart/chart_part.h"
#include "document/square_document.h"
#include "engine/error.h"

namespace {

[[noreturn]] void Damaged(const QString& why) { throw velmora::Error(why.toStdString()); }

}  // namespace

MarketsPart::MarketsPart(SquareDocument& document, ChartPart& chart)
    : WorkspacePart("markets"), document_(document), chart_(chart) {
  document.AddPart(this);
}

// The shown entry's stored chart is undefined, so its path comes from the live chart; the others
// are parsed from their JSON. An index past the end throws from at().
QString MarketsPart::FileOf(std::size_t entry) const {
  if (shown_ == entry) return chart_.Texts().dataPath;
  return ChartFromJson(entries_.at(entry).chart).texts.dataPath;
}

void MarketsPart::Leave() {
  if (!shown_) return;
  entries_[*shown_].chart = chart_.SaveToFile();  // with its view
  entries_[*shown_].map = document_.PriceMapSet();
}

void MarketsPart::Enter(std::optional<std::size_t> entry) {
  shown_ = entry;
  if (!entry) {
    chart_.Load(QJsonValue::Undefined, kWorkspaceVersion);
    return;
  }
  MarketEntry& shown = entries_[*entry];
  chart_.Load(shown.chart, kWorkspaceVersion);
  document_.SetPriceMap(shown.map);
  // Cleared only after both are loaded: from here the live chart and map are the only copy, and
  // Save omits "chart" for this entry.
  shown.chart = QJsonValue::Undefined;
  shown.map.reset();
}

void MarketsPart::Add(const QString& path, velmora::SlashedDates slashed) {
  const QString name = QFileInfo(path).completeBaseName();
  // A file that does not read leaves everything as it was, so that no step is made.
  const std::vector<MarketEntry> entries = entries_;
  const std::optional<std::size_t> shown = shown_;
  // The live chart and map are outside entries_, so undoing a failed import needs copies of them
  // too.
  const QJsonValue chart = chart_.SaveToFile();
  const std::optional<PriceMapTexts> map = document_.PriceMapSet();
  document_.Change("Add market " + name, [&] {
    try {
      // With an empty list and a chart of gold.csv, "gold" becomes entry 0, Leave fills it from
      // the live chart, and the new market is entry 1.
      if (entries_.empty() && !chart_.Texts().dataPath.isEmpty()) {
        entries_.push_back({QFileInfo(chart_.Texts().dataPath).completeBaseName(), {}, {}});
        shown_ = 0;
      }
      Leave();
      entries_.push_back({name, QJsonValue::Undefined, std::nullopt});
      Enter(entries_.size() - 1);
      chart_.ImportHistory(path, slashed);
    } catch (...) {
      entries_ = entries;
      shown_ = shown;
      chart_.Load(chart, kWorkspaceVersion);
      document_.SetPriceMap(map);
      throw;
    }
    emit Changed();
  });
}

void MarketsPart::Show(std::size_t entry) {
  if (entry >= entries_.size() || shown_ == entry) return;
  document_.Change("Show market " + entries_[entry].name, [&] {
    Leave();
    Enter(entry);
    emit Changed();
  });
}

void MarketsPart::Rename(std::size_t entry, const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) throw velmora::Error("A market needs a name");
  // Names may repeat, since entries are told apart by index; an unchanged name makes no step.
  if (entry >= entries_.size() || entries_[entry].name == trimmed) return;
  document_.Change("Rename market " + trimmed, [&] {
    entries_[entry].name = trimmed;
    emit Changed();
  });
}

void MarketsPart::Remove(std::size_t entry) {
  if (entry >= entries_.size()) return;
  document_.Change("Remove market " + entries_[entry].name, [&] {
    if (shown_ != entry) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(entry));
      // Later entries move down one: with 3 shown, removing 1 makes it 2.
      if (shown_ && *shown_ > entry) --*shown_;
    } else {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(entry));
      // No Leave here: the removed chart is not kept, and after the erase the old index would name
      // a neighbour or nothing.
      shown_.reset();
      // Removing the last of three (2) shows 1; removing 0 shows the former 1, now at 0.
      Enter(entries_.empty() ? std::nullopt : std::optional<std::size_t>(std::min(entry, entries_.size() - 1)));
    }
    emit Changed();
  });
}

QJsonValue MarketsPart::Save() const {
  if (entries_.empty()) return QJsonValue::Undefined;
  QJsonArray entries;
  for (const MarketEntry& entry : entries_) {
    QJsonObject object{{"name", entry.name}, {"priceMap", PriceMapToJson(entry.map)}};
    if (!entry.chart.isUndefined()) object["chart"] = entry.chart;
    entries.append(object);
  }
  return QJsonObject{{"entries", entries}, {"shown", shown_ ? QJsonValue(static_cast<double>(*shown_)) : QJsonValue()}};
}

void MarketsPart::Load(const QJsonValue& value, int /*version*/) {
  // Everything is read and checked before anything changes.
  std::vector<MarketEntry> entries;
  std::optional<std::size_t> shown;
  if (!value.isUndefined()) {
    if (!value.isObject()) Damaged("the markets of the workspace are not an object");
    const QJsonObject object = value.toObject();
    for (const QJsonValue item : WorkspaceEntry(object, "entries", QJsonValue::Array, "the markets").toArray()) {
      if (!item.isObject()) Damaged("a market of the workspace is not an object");
      const QJsonObject entry = item.toObject();
      MarketEntry read{WorkspaceEntry(entry, "name", QJsonValue::String, "a market").toString(), entry.value("chart"),
                       PriceMapFromJson(entry.value("priceMap"), "a market")};
      ChartFromJson(read.chart);  // a damaged chart is refused here, not when it is shown
      entries.push_back(read);
    }
    if (const QJsonValue at = object.value("shown"); !at.isNull() && !at.isUndefined())
      shown = static_cast<std::size_t>(WorkspaceWholeNumber(at, 0, static_cast<std::int64_t>(entries.size()) - 1, "the market shown"));
  }
  // An Undo or a Redo that shows another entry shows it as it was left: the chart's own
  // state holds no view, but the entry kept its view while it was not shown.
  std::optional<ChartView> view;
  // Compared before entries_ is replaced, as the view comes from the old list; the name check
  // keeps a view from passing to a different market at the same index.
  if (shown && shown != shown_ && *shown < entries_.size() && !entries_[*shown].chart.isUndefined() &&
      entries_[*shown].name == entries[*shown].name)
    view = ChartFromJson(entries_[*shown].chart).view;
  entries_ = std::move(entries);
  shown_ = shown;
  if (view) chart_.ShowView(*view);
  emit Changed();
}

// With the list empty, the Load that follows finds no old entry to take a view from.
void MarketsPart::BeforeOpening() {
  // A workspace opened brings its own entries: none of those before is shown again.
  entries_.clear();
  shown_.reset();
}
