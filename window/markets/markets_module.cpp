/*
 * Keeps a dock with the list of markets and turns its clicks, buttons and menu commands into calls
 * on the part that holds the entries. Data comes back the other way: when that part or the chart's
 * part signals Changed, the list is rebuilt from the entries. A row's number is used directly as
 * an entry's index, so the rows must stay in the entries' order. Rebuilding also sets the current
 * row, which must not be taken for a user's choice.
 */
#include "markets/markets_module.h"

#include <QAction>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "chart/chart_module.h"
#include "chart/chart_view.h"
#include "document/square_document.h"
#include "support/handler_guard.h"

MarketsModule::MarketsModule(ModuleContext& context, ChartModule& chart)
    : context_(context),
      chart_(chart),
      part_(context.Document(), chart.Part()),
      dock_(new QDockWidget("Markets", &context.Window())),
      list_(new QListWidget) {
  // QMainWindow::saveState and restoreState tell docks apart by object name, so changing it loses
  // the dock's saved place.
  dock_->setObjectName("marketsDock");
  auto* panel = new QWidget(dock_);
  auto* add = new QPushButton("&Add...", panel);
  auto* rename = new QPushButton("Re&name...", panel);
  auto* remove = new QPushButton("Remo&ve", panel);
  add->setObjectName("addMarket");
  rename->setObjectName("renameMarket");
  remove->setObjectName("removeMarket");
  // The list was created without a parent; from here the panel owns and deletes it.
  list_->setParent(panel);
  list_->setObjectName("markets");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(rename);
  buttons->addWidget(remove);
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  dock_->setWidget(panel);
  context.Window().addDockWidget(Qt::LeftDockWidgetArea, dock_);
  dock_->hide();
  connect(add, &QPushButton::clicked, this, [this] { context_.Action(Command::AddMarket)->trigger(); });
  connect(rename, &QPushButton::clicked, this, [this] { RunHandler([this] { RenameChosen(); }); });
  connect(remove, &QPushButton::clicked, this, [this] {
    if (const std::optional<std::size_t> entry = Chosen()) context_.RunAction([&] { part_.Remove(*entry); });
  });
  // A click (or the keys) on an entry shows it.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Qt reports row -1 when there is no current row; cast to std::size_t it would become a huge
    // index.
    if (row >= 0) ShowMarket(static_cast<std::size_t>(row));
  });
  connect(&part_, &WorkspacePart::Changed, this, &MarketsModule::Refill);
  // The shown entry's file may have been read or renamed with the chart.
  connect(&chart.Part(), &WorkspacePart::Changed, this, &MarketsModule::Refill);
}

std::vector<CommandRow> MarketsModule::Commands() {
  using C = Command;
  return {
      {C::AddMarket, "&File", false, "Add a mar&ket...",
       "Read a price file as a market of its own, with its own chart and price map, beside those listed", {}, 0, {}, {},
       {}, [this] {
         RunHandler([this] {
           const QString path = chart_.AskForPriceFile("Add a market");
           if (!path.isEmpty()) AddMarket(path);
         });
       }},
      {C::Markets, "&View", false, "Mar&kets", "Show the list of markets, each with its own chart and price map", {}, 0,
       {}, {}, [this] { return dock_->isVisible(); },
       [this] { dock_->setVisible(context_.Action(Command::Markets)->isChecked()); }},
  };
}

void MarketsModule::AddMarket(const QString& path) {
  chart_.ImportWith(path, velmora::SlashedDates::Unknown, [&](velmora::SlashedDates slashed) { part_.Add(path, slashed); });
  // The user may have cancelled the question about its dates.
  if (!part_.Shown() || part_.FileOf(*part_.Shown()) != path) return;
  chart_.View()->FitAll();  // a new market is shown whole
  dock_->show();
}

void MarketsModule::ShowMarket(std::size_t entry) {
  // With no entry shown the optional is empty and unequal to any index, so the first choice goes
  // through.
  if (part_.Shown() == entry) return;
  SquareDocument& document = context_.Document();
  context_.RunAction([&] {
    // Switching and relabelling share one named change. at() throws on a bad index before Show is
    // reached.
    document.Change("Show market " + part_.Entries().at(entry).name, [&] {
      part_.Show(entry);
      // A square of prices is labelled anew on the market's map.
      if (document.PriceMapSet() && document.CellsReading().kind == velmora::CellReading::Kind::Prices)
        context_.Relabel(GridAction::Prices);
    });
  });
  if (const QString problem = chart_.Part().OpenedNote(); !problem.isEmpty()) context_.Say(problem);
  // If the chosen entry did not become the shown one, this moves the current row back to the entry
  // that is shown.
  Refill();
}

// With three entries, rows 0 to 2 give an index; -1 and 3 give none.
std::optional<std::size_t> MarketsModule::Chosen() const {
  const int row = list_->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= part_.Entries().size()) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void MarketsModule::RenameChosen() {
  const std::optional<std::size_t> entry = Chosen();
  if (!entry) return;
  bool given = false;
  const QString name = QInputDialog::getText(&context_.Window(), "Rename market", "Name:", QLineEdit::Normal,
                                             part_.Entries()[*entry].name, &given);
  if (given) context_.RunAction([&] { part_.Rename(*entry, name); });
}

void MarketsModule::Refill() {
  // clear and setCurrentRow would otherwise emit currentRowChanged and reach ShowMarket, which
  // itself calls Refill.
  const QSignalBlocker quiet(list_);
  const std::vector<MarketEntry>& entries = part_.Entries();
  list_->clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const QString file = part_.FileOf(i);
    QString text = entries[i].name;
    if (!file.isEmpty() && !QFileInfo::exists(file)) text += " (file missing)";
    auto* item = new QListWidgetItem(text, list_);
    item->setToolTip(file);
    if (part_.Shown() == i) {
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
  }
  if (const std::optional<std::size_t> shown = part_.Shown()) list_->setCurrentRow(static_cast<int>(*shown));
  // A list that begins (a workspace of markets opened, an Undo of a removal) is shown.
  if (listed_ == 0 && !entries.empty()) dock_->show();
  // Stored last because the test above needs the previous count: going from 0 to 2 entries opens
  // the dock, while 2 to 3 leaves a dock the user closed hidden.
  listed_ = entries.size();
}
