#pragma once
// The markets a workspace follows, each a price file's chart (its rule and pivots, its
// tools, its price unit and its view) with the price map its prices stand on. One entry
// is shown: its chart is the chart's part and its map the square's, so that everything
// the user does to them is the entry's; the others are kept as they were left. Adding,
// showing, renaming and removing an entry are each one step of Undo. An empty list is the
// single chart of before.

#include <QJsonValue>
#include <QString>
#include <optional>
#include <vector>

#include "document/workspace.h"
#include "document/workspace_part.h"
#include "engine/price_file.h"

class ChartPart;
class SquareDocument;

struct MarketEntry {
  QString name;
  QJsonValue chart;                    // as the chart's part keeps it; undefined while shown
  std::optional<PriceMapTexts> map;    // none while shown, or where it has none
  friend bool operator==(const MarketEntry&, const MarketEntry&) = default;
};

class MarketsPart : public WorkspacePart {
  Q_OBJECT

 public:
  MarketsPart(SquareDocument& document, ChartPart& chart);

  const std::vector<MarketEntry>& Entries() const { return entries_; }
  std::optional<std::size_t> Shown() const { return shown_; }
  // The price file of an entry ("" for none).
  QString FileOf(std::size_t entry) const;

  // A new entry of a price file, shown, with no price map yet; the chart shown until now
  // becomes the first entry where the list was empty. Raises the reader's Error and then
  // changes nothing.
  void Add(const QString& path, velmora::SlashedDates slashed);
  // Another entry shown: the one shown until now keeps the chart and the map as they are.
  void Show(std::size_t entry);
  void Rename(std::size_t entry, const QString& name);
  // An entry gone; where it was shown, the entry after it (or before) is shown, and the
  // chart is emptied when none is left.
  void Remove(std::size_t entry);

  QJsonValue Save() const override;
  void Load(const QJsonValue& value, int version) override;
  void BeforeOpening() override;

 private:
  // The shown entry's chart and map kept in it, and another (or none) shown in their place.
  void Leave();
  void Enter(std::optional<std::size_t> entry);

  SquareDocument& document_;
  ChartPart& chart_;
  std::vector<MarketEntry> entries_;
  std::optional<std::size_t> shown_;
};
