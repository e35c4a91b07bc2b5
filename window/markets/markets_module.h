#pragma once
// The list of markets as a module: a dock with an entry a price file, the one shown marked
// and an entry whose file is missing marked so; choosing an entry shows its chart with its
// price map on the square (relabelled where the square shows prices). File > Add a market
// and the dock's buttons add, rename and remove entries; View > Markets shows the dock.

#include <QObject>

#include "markets/markets_part.h"
#include "module/module_context.h"
#include "module/window_module.h"

class ChartModule;
class QDockWidget;
class QListWidget;

class MarketsModule : public QObject, public WindowModule {
  Q_OBJECT

 public:
  MarketsModule(ModuleContext& context, ChartModule& chart);

  MarketsPart& Part() { return part_; }
  std::vector<CommandRow> Commands() override;
  QDockWidget* Dock() const override { return dock_; }
  QListWidget* List() const { return list_; }

  // A price file as a new market, shown; the dates of a file that reads both ways are
  // asked about as the chart asks.
  void AddMarket(const QString& path);
  // An entry shown, as one step, its map on the square.
  void ShowMarket(std::size_t entry);

 private:
  void Refill();
  std::optional<std::size_t> Chosen() const;
  void RenameChosen();

  ModuleContext& context_;
  ChartModule& chart_;
  MarketsPart part_;
  QDockWidget* dock_;
  QListWidget* list_;
  std::size_t listed_ = 0;  // the entries the list showed last
};
