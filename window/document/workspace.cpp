/*
 * Turns a Workspace into JSON and back. WorkspaceToJson writes the strip's entries at the root and
 * adds the rest beside them, the grid's steps as an array of strips with an action each.
 * WorkspaceFromJson goes the other way and tests each entry as it reads it; the first one that
 * fails raises a velmora::Error through Damaged, so a caller gets a whole workspace or none.
 * Format and version are tested first, and the steps must be read before their presses are summed.
 * Nothing is replayed here: the steps are data for the window.
 */
#include "document/workspace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/cell_matrix.h"
#include "engine/error.h"
#include "engine/numeric_text.h"
#include "engine/pivots.h"
#include "engine/press_bounds.h"
#include "engine/price_file.h"
#include "engine/strip_entries.h"
#include "engine/trading_calendar.h"

namespace {

constexpr const char* kFormatName = "velmora-workspace";
// The largest coordinate a grid of 10001 cells a side has; a workspace naming more is damaged.
constexpr int kLargestCellIndex = 10000;

// WorkspaceToJson indexes this table by the enum's value, so the rows must stand in the order of
// GridAction, counted from 0. ActionFromJson searches it by name. The names are what saved files
// hold, so changing one makes those files unreadable.
constexpr std::array<std::pair<GridAction, const char*>, 5> kActionNames = {{
    {GridAction::Start, "start"},
    {GridAction::Centre, "center"},
    {GridAction::Dates, "dates"},
    {GridAction::Bonds, "bonds"},
    {GridAction::Prices, "prices"},
}};

// Indexed by the value of the notation in PriceMapToJson and searched by name in PriceMapFromJson,
// so the order of the rows must follow the enum here too.
constexpr std::array<std::pair<velmora::PriceNotation, const char*>, 4> kNotationNames = {{
    {velmora::PriceNotation::Decimal, "decimal"},
    {velmora::PriceNotation::ThirtySeconds, "32"},
    {velmora::PriceNotation::SixtyFourths, "64"},
    {velmora::PriceNotation::OneTwentyEighths, "128"},
}};

// Being noreturn lets a reader such as ActionFromJson end on this call without returning a value.
[[noreturn]] void Damaged(const QString& why) { throw velmora::Error(why.toStdString()); }

// The keys a strip read from a file must have for one kind of control, taken from the document's
// own table, so a control added there is at once required of each strip read.
QSet<QString> KeysOf(velmora::StripEntry::Kind kind) {
  QSet<QString> keys;
  for (const velmora::StripEntry& entry : velmora::kStripEntries) {
    if (entry.kind == kind) keys.insert(QString::fromUtf8(entry.key.data(), static_cast<qsizetype>(entry.key.size())));
  }
  return keys;
}

// Callers add their own entries to the object returned, a step its action and the root its format
// and marks, so "fields" and "boxes" are taken names in both.
QJsonObject StripToJson(const StripState& strip) {
  QJsonObject texts;
  for (auto it = strip.texts.begin(); it != strip.texts.end(); ++it) texts[it.key()] = it.value();
  QJsonObject checked;
  for (auto it = strip.checked.begin(); it != strip.checked.end(); ++it) checked[it.key()] = it.value();
  return {{"fields", texts}, {"boxes", checked}};
}

// Column first, then row, the order CellFromJson reads.
QJsonArray CellToJson(GridCell cell) { return {cell.col, cell.row}; }

QJsonValue Entry(const QJsonObject& object, const QString& key, QJsonValue::Type type, const QString& where) {
  return WorkspaceEntry(object, key, type, where);
}

std::int64_t WholeNumber(const QJsonValue& value, std::int64_t least, std::int64_t most, const QString& what) {
  return WorkspaceWholeNumber(value, least, most, what);
}

// The limit on both numbers is that of the largest grid, not of the workspace's own square, and it
// makes the casts to 32 bits lossless. [3, 7] is column 3, row 7.
GridCell CellFromJson(const QJsonObject& object, const QString& key) {
  const QJsonArray pair = Entry(object, key, QJsonValue::Array, "the workspace").toArray();
  if (pair.size() != 2) Damaged(QString("\"%1\" is not a column and a row").arg(key));
  return {static_cast<std::int32_t>(WholeNumber(pair[0], 0, kLargestCellIndex, key)),
          static_cast<std::int32_t>(WholeNumber(pair[1], 0, kLargestCellIndex, key))};
}

StripState StripFromJson(const QJsonObject& object, const QString& where) {
  StripState strip;
  const QJsonObject texts = Entry(object, "fields", QJsonValue::Object, where).toObject();
  const QJsonObject checked = Entry(object, "boxes", QJsonValue::Object, where).toObject();
  const QStringList textKeys = texts.keys();
  const QStringList checkedKeys = checked.keys();
  // Comparing sets refuses a missing key and an unknown one alike, whatever their order. The types
  // of the values are tested afterwards, as each one is copied.
  if (QSet<QString>(textKeys.begin(), textKeys.end()) != KeysOf(velmora::StripEntry::Kind::Text)) {
    Damaged(QString("the fields of %1 are not those of the window").arg(where));
  }
  if (QSet<QString>(checkedKeys.begin(), checkedKeys.end()) != KeysOf(velmora::StripEntry::Kind::Tick)) {
    Damaged(QString("the check boxes of %1 are not those of the window").arg(where));
  }
  for (const QString& key : textKeys) {
    strip.texts[key] = Entry(texts, key, QJsonValue::String, where).toString();
  }
  for (const QString& key : checkedKeys) {
    strip.checked[key] = Entry(checked, key, QJsonValue::Bool, where).toBool();
  }
  return strip;
}

// None becomes JSON null. The root stores that null, while a step leaves the entry out;
// TradingDaysFromJson takes both as none.
QJsonValue TradingDaysToJson(const std::optional<TradingDaysTexts>& days) {
  if (!days) return QJsonValue();
  return QJsonObject{{"calendar", days->calendar},
                     {"holidayFile", days->holidayFile},
                     {"holidays", QJsonArray::fromStringList(days->holidays)}};
}

std::optional<TradingDaysTexts> TradingDaysFromJson(const QJsonValue& value, const QString& where) {
  // A key that is absent reads as undefined, so files from before trading days existed pass here
  // as having none.
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  if (!value.isObject()) Damaged(QString("the trading days of %1 are not an object").arg(where));
  const QJsonObject object = value.toObject();
  TradingDaysTexts days{Entry(object, "calendar", QJsonValue::String, "the trading days").toString(),
                        Entry(object, "holidayFile", QJsonValue::String, "the trading days").toString(), {}};
  // toArray returns the array by value and the loop keeps that temporary alive, so nothing here
  // refers to the source object.
  for (const QJsonValue holiday : Entry(object, "holidays", QJsonValue::Array, "the trading days").toArray()) {
    if (!holiday.isString()) Damaged(QString("a holiday of %1 is not a date").arg(where));
    days.holidays.append(holiday.toString());
  }
  try {
    // The calendar is built and dropped: the call is made for the Error it raises, so that days
    // which make no calendar are refused on opening rather than when Dates is replayed. The catch
    // adds which step or workspace they belong to.
    TradingCalendarOf(days);
  } catch (const velmora::Error& error) {
    Damaged(QString("the trading days of %1 do not read: %2").arg(where, error.what()));
  }
  return days;
}

// Bonds presses replay as the command line bounds them, by the square the first action
// builds (a size that does not read fails that action when it is replayed).
void CheckPresses(const std::vector<GridStep>& steps) {
  // front() needs at least one step, which WorkspaceFromJson makes sure of by refusing an empty
  // grid before it calls this.
  const std::optional<std::int32_t> size =
      velmora::ParseInteger(steps.front().inputs.texts.value(QString::fromUtf8(velmora::StripEntryOf(velmora::Field::SquareSize).key.data())).toStdString());
  if (!size || *size < 1 || *size > velmora::kLargestSquareSize) return;
  // Summed in 64 bits, as each step may carry a large count and the number of steps has no limit
  // of its own. A Start followed by Bonds with repeat 3 and Bonds with repeat 2 comes to 5; the
  // Start adds 0.
  std::int64_t presses = 0;
  for (const GridStep& step : steps) presses += step.action == GridAction::Bonds ? step.repeat : 0;
  if (const std::int64_t most = velmora::MostPresses(*size); presses > most) {
    Damaged(QString("it presses Bonds %1 times: the most on a square of %2 is %3").arg(presses).arg(*size).arg(most));
  }
}

QJsonObject ViewsToJson(const ViewsShown& views) {
  // The layout is binary, which a JSON string cannot hold as it is, so it travels as Base64.
  return {{"wheel", views.wheel},
          {"chart", views.chart},
          {"wheelZoom", views.wheelZoom},
          {"layout", QString::fromLatin1(views.layout.toBase64())}};
}

// A workspace written before version 5 shows the views the window starts with.
ViewsShown ViewsFromJson(const QJsonValue& value) {
  ViewsShown views;
  // Absence alone gives the defaults. A null is refused by the next test, unlike a null price map,
  // and once the object is there its four entries are all required.
  if (value.isUndefined()) return views;
  if (!value.isObject()) Damaged("the views of the workspace are not an object");
  const QJsonObject object = value.toObject();
  views.wheel = Entry(object, "wheel", QJsonValue::Bool, "the views").toBool();
  views.chart = Entry(object, "chart", QJsonValue::Bool, "the views").toBool();
  views.wheelZoom = Entry(object, "wheelZoom", QJsonValue::Double, "the views").toDouble();
  // Written as a negated range so that a value which compares false with everything is refused as
  // well.
  if (!(views.wheelZoom >= 1 && views.wheelZoom <= kMostWheelZoom)) Damaged(QString("the wheel's zoom is not 1 to %1").arg(kMostWheelZoom));
  const QByteArray layout = Entry(object, "layout", QJsonValue::String, "the views").toString().toLatin1();
  // Without the abort option the decoder skips characters that are not Base64 and hands back
  // altered bytes instead of an error.
  const QByteArray::FromBase64Result decoded =
      QByteArray::fromBase64Encoding(layout, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) Damaged("the layout of the views is not Base64");
  views.layout = *decoded;
  return views;
}

GridAction ActionFromJson(const QString& name) {
  for (const auto& [action, actionName] : kActionNames) {
    if (name == actionName) return action;
  }
  Damaged(QString("\"%1\" is not an action of the grid").arg(name));
}

}  // namespace

QJsonValue PriceMapToJson(const std::optional<PriceMapTexts>& map) {
  if (!map) return QJsonValue();
  return QJsonObject{{"start", map->start},
                     {"increment", map->increment},
                     {"notation", kNotationNames[static_cast<std::size_t>(map->notation)].second}};
}

std::optional<PriceMapTexts> PriceMapFromJson(const QJsonValue& value, const QString& where) {
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  if (!value.isObject()) Damaged(QString("the price map of %1 is not an object").arg(where));
  const QJsonObject object = value.toObject();
  // The two texts are taken as typed, without trying whether they make a map; the notation is set
  // below, once its name is known.
  PriceMapTexts map{Entry(object, "start", QJsonValue::String, "the price map").toString(),
                    Entry(object, "increment", QJsonValue::String, "the price map").toString()};
  const QString notation = Entry(object, "notation", QJsonValue::String, "the price map").toString();
  // Each name is turned into a QString first, so the search compares text and not pointers.
  const auto named = std::ranges::find(kNotationNames, notation, [](const auto& entry) { return QString(entry.second); });
  if (named == kNotationNames.end()) Damaged(QString("\"%1\" is not a notation of a price map").arg(notation));
  map.notation = named->first;
  return map;
}


QJsonValue WorkspaceEntry(const QJsonObject& object, const QString& key, QJsonValue::Type type, const QString& where) {
  // A missing key gives an undefined value, whose type differs from the one asked for, so the
  // single comparison below covers both missing and mistyped entries. A null is refused in the
  // same way.
  const QJsonValue value = object.value(key);
  if (value.type() != type) Damaged(QString("the entry \"%1\" of %2 is missing or of the wrong type").arg(key, where));
  return value;
}

std::int64_t WorkspaceWholeNumber(const QJsonValue& value, std::int64_t least, std::int64_t most, const QString& what) {
  // The range is checked before the conversion, which is defined only inside it (most + 1
  // as a double: 2^63 for the largest, which no 64-bit integer reaches).
  const double number = value.toDouble(-1.5);
  const bool inRange = number >= static_cast<double>(least) && number < static_cast<double>(most) + 1.0;
  if (!value.isDouble() || !inRange || number != std::trunc(number)) {
    Damaged(QString("%1 is not a whole number from %2 to %3").arg(what).arg(least).arg(most));
  }
  return static_cast<std::int64_t>(number);
}

velmora::PriceMap PriceMapOf(const PriceMapTexts& map, char decimalSeparator) {
  return velmora::PriceMap(map.start.toStdString(), map.increment.toStdString(), map.notation, decimalSeparator);
}

velmora::TradingCalendar TradingCalendarOf(const TradingDaysTexts& days) {
  // The kept dates are handed over as the text of a holiday file, one on each line, with the path
  // passed beside it. Two closures become "2024-03-04\n2024-07-04".
  const std::string holidays = days.holidays.join('\n').toStdString();
  return velmora::TradingCalendar(velmora::TradingCalendarNamed(days.calendar.toStdString()),
                                  velmora::ReadHolidayFile(holidays, days.holidayFile.toStdString()));
}

QByteArray WorkspaceToJson(const Workspace& workspace) {
  QJsonArray steps;
  for (const GridStep& step : workspace.steps) {
    QJsonObject entry = StripToJson(step.inputs);
    entry["action"] = kActionNames[static_cast<std::size_t>(step.action)].second;
    // Left out when it is 1, which is what GridStep starts with and so what the reader ends up
    // with.
    if (step.repeat != 1) entry["repeat"] = step.repeat;
    if (step.map) entry["priceMap"] = PriceMapToJson(step.map);
    if (step.tradingDays) entry["tradingDays"] = TradingDaysToJson(step.tradingDays);
    steps.append(entry);
  }
  QJsonArray marks;
  for (const velmora::Mark& mark : workspace.marks.marks) marks.append(QJsonArray{mark.col, mark.row});
  QJsonArray overlay;
  // Spiral numbers stay below 2^53 (10001 squared), where a JSON number is exact.
  for (std::uint64_t number : workspace.overlay) overlay.append(static_cast<double>(number));
  // The strip's object is the root itself, so its "fields" and "boxes" stand at the top level,
  // where WorkspaceFromJson looks for them.
  QJsonObject root = StripToJson(workspace.strip);
  root["format"] = kFormatName;
  // The current version is written, whatever workspace.version says: that field records the file a
  // workspace was read from.
  root["version"] = kWorkspaceVersion;
  root["dayCount"] = workspace.dayCount;
  root["cellPixels"] = workspace.cellPixels;
  root["grid"] = steps;
  root["marks"] = QJsonObject{{"cells", marks}, {"counter", workspace.marks.MarkCounter}};
  root["overlay"] = overlay;
  // Must be written even when there is none, as null: the reader takes null for no level but
  // refuses a file without the key.
  root["chosenLevel"] = workspace.chosenLevel ? QJsonValue(static_cast<double>(*workspace.chosenLevel)) : QJsonValue();
  root["priceMap"] = PriceMapToJson(workspace.priceMap);
  root["tradingDays"] = TradingDaysToJson(workspace.tradingDays);
  // Parts share the root with the entries above and below. A part whose key matches an earlier
  // entry would replace it, and the views and cells written afterwards would replace a part, so
  // part keys must differ from all of them.
  for (auto part = workspace.parts.begin(); part != workspace.parts.end(); ++part) {
    if (!part.value().isUndefined()) root[part.key()] = part.value();
  }
  root["views"] = ViewsToJson(workspace.views);
  root["anchor"] = CellToJson(workspace.anchor);
  root["extent"] = CellToJson(workspace.extent);
  root["current"] = CellToJson(workspace.current);
  root["firstVisible"] = CellToJson(workspace.firstVisible);
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Workspace WorkspaceFromJson(const QByteArray& json, const QStringList& partKeys) {
  QJsonParseError error;
  // A document that parses may still be an array. object() then gives an empty object, and the
  // isObject test below refuses it.
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    Damaged(QString("it is not a workspace: %1 at byte %2").arg(error.errorString()).arg(error.offset));
  }
  const QJsonObject root = document.object();
  if (!document.isObject() || root.value("format").toString() != kFormatName) Damaged("it is not a Velmora workspace");
  // Tested before any other content, so a file from a newer version is reported as such and not as
  // damaged by some entry this reader does not expect. The upper limit makes the cast to int below
  // lossless.
  const std::int64_t version = WholeNumber(root.value("version"), 1, INT32_MAX, "the version");
  if (version > kWorkspaceVersion) {
    Damaged(QString("it was written by a newer Velmora (workspace version %1; this one reads up to %2)")
                .arg(version)
                .arg(kWorkspaceVersion));
  }

  Workspace workspace;
  workspace.version = static_cast<int>(version);
  workspace.strip = StripFromJson(root, "the workspace");
  // Every repaint of the grid reads the square's size: one that is no number could only
  // be reported at each paint, never opened.
  const QString squareSize = workspace.strip.texts.value(QString::fromUtf8(velmora::StripEntryOf(velmora::Field::SquareSize).key.data()));
  // The text is cut to 40 characters to keep the message short, however long the entry is.
  if (!velmora::ParseInteger(squareSize.toStdString())) Damaged(QString("its square size '%1' is not a whole number").arg(squareSize.left(40)));
  workspace.dayCount = Entry(root, "dayCount", QJsonValue::String, "the workspace").toString();
  workspace.cellPixels = static_cast<int>(WholeNumber(root.value("cellPixels"), 1, kLargestCellPixels, "cellPixels"));
  const QJsonArray steps = Entry(root, "grid", QJsonValue::Array, "the workspace").toArray();
  // The first step is read without a further test in CheckPresses, so an empty list has to stop
  // here.
  if (steps.isEmpty()) Damaged("it holds no action of the grid");
  for (qsizetype i = 0; i < steps.size(); ++i) {
    const QString where = QString("action %1").arg(i + 1);
    if (!steps[i].isObject()) Damaged(QString("%1 is not an object").arg(where));
    const QJsonObject entry = steps[i].toObject();
    GridStep step;
    step.action = ActionFromJson(Entry(entry, "action", QJsonValue::String, where).toString());
    // The two sides are equal in exactly the wrong cases: a first step that is Bonds, or a later
    // one that is not. Hence one building action, which may also be Centre, Dates or Prices, and
    // then nothing but Bonds.
    if ((i == 0) == (step.action == GridAction::Bonds)) {
      Damaged(QString("%1 is out of place: the grid's actions begin with one Start and go on with Bonds").arg(where));
    }
    step.inputs = StripFromJson(entry, where);
    // An absent count leaves the default of 1. A count of 1 written out is accepted for any
    // action, a larger one for Bonds alone.
    if (entry.contains("repeat")) {
      step.repeat = static_cast<int>(WholeNumber(entry["repeat"], 1, velmora::kMostPresses, "repeat"));
      if (step.repeat != 1 && step.action != GridAction::Bonds) {
        Damaged(QString("%1 is pressed %2 times: only Bonds presses are counted").arg(where).arg(step.repeat));
      }
    }
    step.map = PriceMapFromJson(entry.value("priceMap"), where);
    // Holds both ways: Prices without a map is refused, and so is a map on any other action.
    if (step.map.has_value() != (step.action == GridAction::Prices)) {
      Damaged(QString("%1 has a price map only if it is Prices").arg(where));
    }
    step.tradingDays = TradingDaysFromJson(entry.value("tradingDays"), where);
    // One way only, unlike the price map: Dates without trading days is valid and steps by every
    // day.
    if (step.tradingDays && step.action != GridAction::Dates) {
      Damaged(QString("%1 has trading days only if it is Dates").arg(where));
    }
    workspace.steps.push_back(step);
  }
  // Needs the whole list, since the limit applies to the presses of all steps together.
  CheckPresses(workspace.steps);
  const QJsonObject marks = Entry(root, "marks", QJsonValue::Object, "the workspace").toObject();
  const QJsonArray markCells = Entry(marks, "cells", QJsonValue::Array, "the marks").toArray();
  // The array of marks has a fixed size, and this equality keeps the index in the loop below
  // within it.
  if (markCells.size() != static_cast<qsizetype>(workspace.marks.marks.size())) Damaged("the marks are not four cells");
  for (qsizetype i = 0; i < markCells.size(); ++i) {
    // The bare pair is wrapped in an object of one entry so that CellFromJson can check it like
    // the named cells.
    const GridCell cell = CellFromJson(QJsonObject{{"mark", markCells[i]}}, "mark");
    workspace.marks.marks[static_cast<std::size_t>(i)] = {cell.col, cell.row};
  }
  workspace.marks.MarkCounter = static_cast<std::int32_t>(WholeNumber(marks.value("counter"), 0, 3, "the mark counter"));
  // 10001 * 10001 = 100020001, the count of cells in the largest grid and so the highest number an
  // overlay may name.
  const std::int64_t mostNumber = std::int64_t{kLargestCellIndex + 1} * (kLargestCellIndex + 1);
  for (const QJsonValue number : Entry(root, "overlay", QJsonValue::Array, "the workspace").toArray()) {
    workspace.overlay.push_back(static_cast<std::uint64_t>(WholeNumber(number, 1, mostNumber, "an overlay number")));
  }
  if (!root.value("chosenLevel").isNull()) {
    workspace.chosenLevel = static_cast<std::uint64_t>(WholeNumber(root.value("chosenLevel"), 1, INT64_MAX, "chosenLevel"));
  }
  workspace.priceMap = PriceMapFromJson(root.value("priceMap"), "the workspace");
  workspace.tradingDays = TradingDaysFromJson(root.value("tradingDays"), "the workspace");
  // Part values are copied unchecked, under the keys the caller names. Other unknown keys are
  // dropped here, so saving the workspace again would lose them.
  for (const QString& key : partKeys)
    if (root.contains(key)) workspace.parts[key] = root.value(key);
  workspace.views = ViewsFromJson(root.value("views"));
  workspace.anchor = CellFromJson(root, "anchor");
  // Read before the extent, which may fall back on it. From version 2 on, a file without an extent
  // is refused.
  workspace.current = CellFromJson(root, "current");
  // The first workspaces of version 1 kept no extent: their selection ran to the current cell.
  workspace.extent = version == 1 && !root.contains("extent") ? workspace.current : CellFromJson(root, "extent");
  workspace.firstVisible = CellFromJson(root, "firstVisible");
  return workspace;
}
