#pragma once
// Tools > Evidence: whether the chart's market respects the square. The relations and
// their settings; Run tests them against surrogates of the market on a thread of its own,
// with a progress bar and Cancel, so that the window answers meanwhile (closing this
// window, or the program, stops it). Then the table (a row a relation, as velmora-cli
// evidence prints it), the rose of angles and the histogram of counts; Copy puts the table
// on the clipboard, Save as PNG writes the pictures, and Use the best unit gives the
// chart the price unit the data supports best.

#include <QDialog>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/evidence.h"
#include "engine/price_history.h"
#include "evidence/evidence_pictures.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// What a run reads of the chart: its bars as shown, its rule, its price unit, and the
// square's price map.
struct EvidenceMarket {
  std::shared_ptr<const velmora::PriceHistory> history;
  velmora::PivotRule rule;
  std::optional<velmora::PriceUnit> unit;
  std::optional<velmora::PriceMap> map;
  QString name;
};

class EvidenceWindow : public QDialog {
  Q_OBJECT

 public:
  // The market is asked for at each Run; it raises an Error where there is none.
  explicit EvidenceWindow(std::function<EvidenceMarket()> market, QWidget* parent = nullptr);
  ~EvidenceWindow() override;

  // Reads the fields and the market and starts the run, ending one under way; raises the
  // Error of a field that does not read or of a run that cannot start, changing nothing.
  void Run();
  // Ends the run under way at once, the table left as it was.
  void Cancel();
  bool Running() const { return running_; }
  const std::optional<velmora::EvidenceResult>& Result() const { return result_; }
  QString TableText() const;
  // The rose and the histogram on a white page of that size.
  QImage Picture(QSize size) const;
  void SavePicture(const QString& path) const;
  QTableWidget* Table() const { return table_; }
  QProgressBar* Progress() const { return progress_; }

 signals:
  void Finished();
  // Use the best unit: the candidate the last run found best.
  void UnitChosen(const velmora::PriceUnit& unit);

 protected:
  void reject() override;

 private:
  struct Prepared {
    EvidenceMarket market;
    velmora::EvidenceRequest request;
  };
  Prepared ReadFields() const;
  void TakeResult(std::uint64_t serial, std::optional<velmora::EvidenceResult> result, std::exception_ptr error);
  void ShowRunning(bool running);
  void ShowResult();

  std::function<EvidenceMarket()> market_;
  std::array<QCheckBox*, velmora::kRelations.size()> relations_{};
  QLineEdit* orb_;
  QLineEdit* angles_;
  QLineEdit* counts_;
  QLineEdit* tolerance_;
  QComboBox* countIn_;
  QLineEdit* pairs_;
  QLineEdit* bodies_;
  QLineEdit* perDegree_;
  QLineEdit* lineOrb_;
  QCheckBox* fan_;
  QLineEdit* units_;
  QCheckBox* onMap_;
  QLineEdit* surrogates_;
  QLineEdit* block_;
  QLineEdit* seed_;
  QTableWidget* table_;
  EvidencePictures* pictures_;
  QProgressBar* progress_;
  QLabel* summary_;
  QPushButton* run_;
  QPushButton* cancel_;
  QPushButton* useUnit_;
  QTimer progressTimer_;
  bool running_ = false;
  std::uint64_t serial_ = 0;  // the run under way, or the last: results of others are dropped
  std::optional<velmora::EvidenceResult> result_;
  std::vector<velmora::PriceUnit> candidates_;  // the last run's
  std::vector<std::int64_t> testedCounts_;
  std::shared_ptr<std::atomic<int>> done_ = std::make_shared<std::atomic<int>>(0);
  // Last, so that it ends (and joins) before anything it reports to is gone.
  std::jthread worker_;
};
