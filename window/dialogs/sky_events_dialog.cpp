#include "dialogs/sky_events_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <ranges>

#include "engine/error.h"
#include "engine/squaring.h"
#include "engine/trading_calendar.h"
#include "dialogs/row_table.h"
#include "support/handler_guard.h"
#include "support/remembered_geometry.h"

SkyEventsDialog::SkyEventsDialog(char decimalSeparator, QWidget* parent)
    : QDialog(parent),
      decimalSeparator_(decimalSeparator),
      from_(new QLineEdit(this)),
      to_(new QLineEdit(this)),
      aspects_(new QLineEdit("0,60,90,120,180", this)),
      heliocentric_(new QCheckBox("He&liocentric", this)),
      ingresses_(new QCheckBox("&Ingresses into the signs", this)),
      table_(new QTableView(this)),
      model_(new SkyEventsModel({"Date", "Time (UT)", "Body", "With", "Aspect"},
                                [](const velmora::SkyEvent& event) {
                                  return QString::fromStdString(velmora::SkyEventRow(event)).split('\t');
                                },
                                this)),
      summary_(new QLabel(this)),
      note_(new QLabel(this)),
      find_(new QPushButton("&Find", this)),
      stop_(new QPushButton("&Stop", this)) {
  setWindowTitle("Aspects");
  setModal(false);
  from_->setObjectName("from");
  to_->setObjectName("to");
  aspects_->setObjectName("aspects");
  from_->setToolTip("The first day searched, as 2024.0117 (from its 0h UT)");
  to_->setToolTip("The day the search ends on, at its 0h UT: at most 200 years after the first");
  aspects_->setToolTip("The aspects, in degrees with commas between: 90 stands for 90 and 270");
  heliocentric_->setToolTip("The planets seen from the Sun (Mercury to Pluto): the Sun, the Moon and the node have no place there");
  auto* bodyBoxes = new QGridLayout;
  for (std::size_t i = 0; i < velmora::kBodies.size(); ++i) {
    bodies_[i] = new QCheckBox(QString::fromUtf8(velmora::BodyName(velmora::kBodies[i]).data()), this);
    bodies_[i]->setChecked(true);
    bodyBoxes->addWidget(bodies_[i], static_cast<int>(i / 6), static_cast<int>(i % 6));
  }
  ingresses_->setObjectName("ingresses");
  ingresses_->setToolTip("Each body's entry into a sign, its longitude passing a multiple of 30 degrees (seen from the Earth)");
  connect(heliocentric_, &QCheckBox::toggled, this, [this](bool fromTheSun) {
    ingresses_->setEnabled(!fromTheSun);
    for (std::size_t i = 0; i < velmora::kBodies.size(); ++i) {
      bodies_[i]->setEnabled(!fromTheSun || velmora::GoesRoundTheSun(velmora::kBodies[i]));
    }
  });
  auto* fields = new QFormLayout;
  fields->addRow("F&rom:", from_);
  fields->addRow("&To:", to_);
  fields->addRow("Bodies:", bodyBoxes);
  fields->addRow("&Aspects:", aspects_);
  fields->addRow("", heliocentric_);
  fields->addRow("", ingresses_);
  table_->setModel(model_);
  MakeRowTable(table_);
  find_->setDefault(true);
  find_->setObjectName("find");
  stop_->setObjectName("stop");
  stop_->setAutoDefault(false);
  stop_->setEnabled(false);
  auto* copy = new QPushButton("Cop&y", this);
  copy->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(find_);
  buttons->addWidget(stop_);
  buttons->addWidget(copy);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(table_);
  layout->addWidget(note_);
  layout->addLayout(buttons);
  connect(find_, &QPushButton::clicked, this, [this] { RunHandler([this] { Find(); }); });
  connect(stop_, &QPushButton::clicked, this, &SkyEventsDialog::Stop);
  connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(TableText()); });
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SkyEventsDialog::ChooseRow);
  resize(520, 600);
  RememberGeometry(this, "aspects");
}

SkyEventsDialog::~SkyEventsDialog() = default;

void SkyEventsDialog::SetSpan(const QString& from, const QString& to) {
  from_->setText(from);
  to_->setText(to);
}

SkyEventsDialog::Query SkyEventsDialog::ReadFields() const {
  Query query;
  const auto midnight = [this](const QLineEdit* edit) {
    const std::chrono::sys_days day = velmora::DayOfDateText(edit->text().trimmed().toStdString(), decimalSeparator_);
    return static_cast<double>(velmora::JulianDayNumberOf(day)) - 0.5;
  };
  query.from = midnight(from_);
  query.to = midnight(to_);
  if (query.to <= query.from) throw velmora::Error("The span is empty: To must come after From");
  query.heliocentric = heliocentric_->isChecked();
  query.ingresses = ingresses_->isChecked() && !query.heliocentric;
  for (std::size_t i = 0; i < velmora::kBodies.size(); ++i) {
    if (bodies_[i]->isChecked() && bodies_[i]->isEnabled()) query.bodies.push_back(velmora::kBodies[i]);
  }
  if (query.bodies.empty()) throw velmora::Error("Choose at least one body");
  for (const velmora::ExactDegrees aspect : velmora::ReadAspects(aspects_->text().toStdString())) {
    query.aspects.push_back(static_cast<double>(aspect.billionths) / 1e9);
  }
  query.title = QString("Aspects from %1 to %2%3").arg(from_->text().trimmed(), to_->text().trimmed(),
                                                        query.heliocentric ? ", heliocentric" : "");
  return query;
}

void SkyEventsDialog::Find() {
  const Query query = ReadFields();
  Stop();
  const std::uint64_t serial = ++serial_;
  ShowFinding(true);
  search_ = std::jthread([this, query, serial](std::stop_token stop) {
    std::vector<velmora::SkyEvent> events;
    std::exception_ptr error;
    try {
      if (query.ingresses) {
        velmora::SkyMoments moments = velmora::EventsAndIngresses(query.from, query.to, query.bodies, query.aspects, stop);
        events = std::move(moments.events);
        events.insert(events.end(), moments.ingresses.begin(), moments.ingresses.end());
        std::ranges::stable_sort(events, {}, &velmora::SkyEvent::julianDay);
      } else {
        events = velmora::AspectsAndStations(query.from, query.to, query.bodies, query.aspects, query.heliocentric, stop);
      }
    } catch (...) {
      error = std::current_exception();
    }
    if (stop.stop_requested()) return;
    QMetaObject::invokeMethod(
        this, [this, serial, query, events = std::move(events), error]() mutable {
          TakeResult(serial, query, std::move(events), error);
        },
        Qt::QueuedConnection);
  });
}

void SkyEventsDialog::Stop() {
  if (search_.joinable()) {
    search_.request_stop();
    search_.join();
  }
  if (finding_) summary_->setText("Stopped");
  ShowFinding(false);
}

void SkyEventsDialog::TakeResult(std::uint64_t serial, const Query& query, std::vector<velmora::SkyEvent> events,
                               std::exception_ptr error) {
  if (serial != serial_) return;  // a search ended since
  ShowFinding(false);
  if (error) {
    RunHandler([&] { std::rethrow_exception(error); });
    return;
  }
  model_->SetRows(std::move(events));
  table_->resizeColumnsToContents();
  note_->clear();
  const auto stations = std::ranges::count_if(Events(), &velmora::SkyEvent::IsStation);
  const auto ingresses = std::ranges::count_if(Events(), [](const velmora::SkyEvent& event) { return event.sign.has_value(); });
  const auto aspects = static_cast<std::ptrdiff_t>(Events().size()) - stations - ingresses;
  summary_->setText(query.ingresses ? QString("%1 aspects, %2 stations, %3 ingresses").arg(aspects).arg(stations).arg(ingresses)
                                    : QString("%1 aspects, %2 stations").arg(aspects).arg(stations));
  setWindowTitle(query.title);
  emit Found();
}

void SkyEventsDialog::ShowFinding(bool finding) {
  finding_ = finding;
  stop_->setEnabled(finding);
  if (finding) summary_->setText("Finding...");
}

void SkyEventsDialog::ChooseRow() {
  const QModelIndexList chosen = table_->selectionModel()->selectedRows();
  if (chosen.isEmpty()) return;
  emit RowChosen(velmora::DayOfMoment(Events()[static_cast<std::size_t>(chosen.front().row())].julianDay));
}

const std::vector<velmora::SkyEvent>& SkyEventsDialog::Events() const { return model_->Rows(); }

QString SkyEventsDialog::TableText() const {
  std::string text = "date\ttime\tbody\twith\taspect\n";
  for (const velmora::SkyEvent& event : Events()) text += velmora::SkyEventRow(event) + '\n';
  return QString::fromStdString(text);
}

void SkyEventsDialog::SetNote(const QString& note) { note_->setText(note); }

QString SkyEventsDialog::Note() const { return note_->text(); }
