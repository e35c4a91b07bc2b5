// Tools > Evidence on the chart's market: the bars shown, their rule and price unit, and the
// square's price map; the unit the data supports best taken as the chart's, as one step.

#include <QFileInfo>
#include <QMainWindow>

#include "chart/chart_module.h"
#include "document/square_document.h"
#include "evidence/evidence_window.h"
#include "support/handler_guard.h"

EvidenceWindow* ChartModule::ShowEvidence() {
  if (!evidence_) {
    evidence_ = new EvidenceWindow(
        [this] {
          if (!part_.History())
            throw velmora::Error("The test is run on the chart's market: import a price history first");
          return EvidenceMarket{
              part_.History(), velmora::ReadPivotRule(part_.Texts().rule.toStdString()), part_.PriceUnit(),
              context_.Document().CurrentPriceMap(),
              QString("%1, pivots by %2").arg(QFileInfo(part_.Texts().dataPath).fileName(), part_.Texts().rule)};
        },
        &context_.Window());
    connect(evidence_, &EvidenceWindow::UnitChosen, this,
            [this](const velmora::PriceUnit& unit) { context_.RunAction([&] { part_.SetPriceUnit(unit); }); });
  }
  evidence_->show();
  evidence_->raise();
  evidence_->activateWindow();
  return evidence_;
}
