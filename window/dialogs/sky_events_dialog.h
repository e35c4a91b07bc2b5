#pragma once
// Tools > Aspects and stations: every exact aspect between the chosen bodies over a span of days, and
// every station (and, where asked, every ingress into a sign), in time order, as
// velmora-cli aspects lists them. A window beside the
// main one (not modal). Find reads the fields (a field that does not read is one error
// box, the table left as it was) and searches on a thread of its own, so that the window
// answers meanwhile; Stop, or Find again, or closing the program ends a search. Choosing
// a row says its day; Copy puts the table on the clipboard as tab-separated rows.

#include <QDialog>
#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <stop_token>
#include <thread>
#include <vector>

#include "dialogs/row_table.h"
#include "engine/sky_events.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class SkyEventsDialog : public QDialog {
  Q_OBJECT

 public:
  // Dates are read and written with the window's decimal separator ("2024,0117").
  explicit SkyEventsDialog(char decimalSeparator, QWidget* parent = nullptr);
  ~SkyEventsDialog() override;

  // The span offered, as date texts.
  void SetSpan(const QString& from, const QString& to);
  // Reads the fields and starts the search, ending one under way; raises the Error of a
  // field that does not read, with the table unchanged. Found follows when the table is
  // filled, or the search's own Error is reported.
  void Find();
  // Ends the search under way, the table left as it was.
  void Stop();
  bool Finding() const { return finding_; }
  QTableView* Table() const { return table_; }
  const std::vector<velmora::SkyEvent>& Events() const;
  QString TableText() const;
  // A line under the table about the chosen row (empty for none).
  void SetNote(const QString& note);
  QString Note() const;

 signals:
  void Found();
  // The day of a chosen row's moment (UT).
  void RowChosen(std::chrono::sys_days day);

 private:
  struct Query {
    double from = 0;
    double to = 0;
    std::vector<velmora::Body> bodies;
    std::vector<double> aspects;
    bool heliocentric = false;
    bool ingresses = false;
    QString title;
  };
  Query ReadFields() const;

  char decimalSeparator_;
  // On the window's thread: the search's events, or the Error it raised.
  void TakeResult(std::uint64_t serial, const Query& query, std::vector<velmora::SkyEvent> events,
                  std::exception_ptr error);
  void ShowFinding(bool finding);
  void ChooseRow();

  QLineEdit* from_;
  QLineEdit* to_;
  std::array<QCheckBox*, velmora::kBodies.size()> bodies_{};
  QLineEdit* aspects_;
  QCheckBox* heliocentric_;
  QCheckBox* ingresses_;
  QTableView* table_;
  // The events' rows: a century of every body gives a hundred thousand.
  using SkyEventsModel = RowTableModel<velmora::SkyEvent>;
  SkyEventsModel* model_;
  QLabel* summary_;
  QLabel* note_;
  QPushButton* find_;
  QPushButton* stop_;
  bool finding_ = false;
  std::uint64_t serial_ = 0;  // the search under way, or the last: results of others are dropped
  // Last, so that it ends (and joins) before anything it reports to is gone.
  std::jthread search_;
};
