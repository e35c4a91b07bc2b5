/*
 * Turns a chart record into a JSON object for the workspace and reads it back. Writing copies the
 * fields as they stand. Reading goes entry by entry, and a failed check here raises an Error
 * through Damaged, so the caller gets a whole record or an exception. Keys that a workspace may
 * lack are tested with contains first and leave the record's default in place. The rule, orb,
 * price unit and period are parsed for the check alone and are kept as text.
 */
#include "chart/chart_json.h"

#include <QJsonObject>
#include <cmath>
#include <cstdint>

#include "document/workspace.h"
#include "engine/bar_periods.h"
#include "engine/error.h"
#include "engine/pivots.h"
#include "engine/price_unit.h"
#include "engine/squaring.h"
#include "engine/price_file.h"

namespace {

// As it does not return, a check can stand as one statement and the code after it may rely on what
// was checked.
[[noreturn]] void Damaged(const QString& why) { throw velmora::Error(why.toStdString()); }

ChartView ViewFromJson(const QJsonObject& view) {
  // Both bounds are allowed values. The isfinite test is needed besides the comparisons, because a
  // NaN compares false with either bound and would pass them.
  const auto finite = [&](const char* key, double least, double most) {
    const QJsonValue number = WorkspaceEntry(view, key, QJsonValue::Double, "the chart's view");
    if (!std::isfinite(number.toDouble()) || number.toDouble() < least || number.toDouble() > most)
      Damaged(QString("the chart's %1 is not %2 to %3").arg(key).arg(least).arg(most));
    return number.toDouble();
  };
  ChartView read;
  read.firstBar = finite("firstBar", -1e9, 1e9);
  // The least width is above zero, since the plot's width is divided by it to find how many bars
  // fit.
  read.barPixels = finite("barPixels", 1e-6, 1000);
  read.candles = WorkspaceEntry(view, "candles", QJsonValue::Bool, "the chart's view").toBool();
  // This entry and the two tested like it below may be missing; the view then keeps its own
  // default for them.
  if (view.contains("lockScale")) read.lockScale = WorkspaceEntry(view, "lockScale", QJsonValue::Bool, "the chart's view").toBool();
  if (view.contains("closesLine"))
    read.closesLine = WorkspaceEntry(view, "closesLine", QJsonValue::Bool, "the chart's view").toBool();
  if (view.contains("logScale")) read.logScale = WorkspaceEntry(view, "logScale", QJsonValue::Bool, "the chart's view").toBool();
  return read;
}

}  // namespace

QJsonValue ChartToJson(const ChartRecord& record) {
  const ChartTexts& chart = record.texts;
  // The chart is dropped whole here: a rule, an orb, a unit or a view set without a file or a
  // drawing is not written.
  if (chart.dataPath.isEmpty() && record.drawings.isEmpty()) return QJsonValue::Undefined;
  // No chosen pivot is written as null, which the reader takes like a missing entry. The bar goes
  // out as a double, exact for the range up to INT32_MAX that the reader accepts.
  const QJsonValue pivot = chart.chosenPivot ? QJsonValue(QJsonObject{{"bar", static_cast<double>(chart.chosenPivot->bar)},
                                                                      {"high", chart.chosenPivot->high},
                                                                      {"when", chart.chosenPivotWhen}})
                                             : QJsonValue();
  QJsonObject object{{"dataPath", chart.dataPath},
                     {"dataSize", static_cast<double>(chart.dataSize)},
                     {"dataChecksum", chart.dataChecksum},
                     {"slashedDates", chart.slashedDates},
                     {"rule", chart.rule},
                     {"chosenPivot", pivot},
                     {"squaringOrb", chart.squaringOrb},
                     {"priceUnit", chart.priceUnit},
                     {"period", chart.period}};
  if (const std::optional<ChartView>& view = record.view) {
    object["view"] = QJsonObject{
        {"firstBar", view->firstBar}, {"barPixels", view->barPixels}, {"candles", view->candles},
        {"lockScale", view->lockScale}, {"closesLine", view->closesLine}, {"logScale", view->logScale}};
  }
  // Without drawings the key is left out, and the reader's array then stays empty.
  if (!record.drawings.isEmpty()) object["drawings"] = record.drawings;
  return object;
}

ChartRecord ChartFromJson(const QJsonValue& value) {
  ChartRecord record;
  if (value.isUndefined()) return record;
  if (!value.isObject()) Damaged("the chart of the workspace is not an object");
  const QJsonObject object = value.toObject();
  ChartTexts& chart = record.texts;
  chart.dataPath = WorkspaceEntry(object, "dataPath", QJsonValue::String, "the chart").toString();
  chart.dataSize = WorkspaceWholeNumber(object.value("dataSize"), 0, velmora::kLargestPriceFile, "the chart's data size");
  chart.dataChecksum = WorkspaceEntry(object, "dataChecksum", QJsonValue::String, "the chart").toString();
  chart.slashedDates = WorkspaceEntry(object, "slashedDates", QJsonValue::String, "the chart").toString();
  // An empty text passes as well, beside the two named orders.
  if (!chart.slashedDates.isEmpty() && chart.slashedDates != "mdy" && chart.slashedDates != "dmy")
    Damaged("the chart's order of slashed dates is not mdy or dmy");
  chart.rule = WorkspaceEntry(object, "rule", QJsonValue::String, "the chart").toString();
  try {
    // Called for its exception alone: the parsed rule is thrown away, and an Error is raised again
    // with words that say which entry of the chart it concerns.
    velmora::ReadPivotRule(chart.rule.toStdString());
  } catch (const velmora::Error& error) {
    Damaged(QString("the chart's pivot rule does not read: %1").arg(error.what()));
  }
  // Workspaces saved before the orb was kept have the default.
  if (object.contains("squaringOrb")) {
    chart.squaringOrb = WorkspaceEntry(object, "squaringOrb", QJsonValue::String, "the chart").toString();
    try {
      velmora::ReadOrb(chart.squaringOrb.toStdString());
    } catch (const velmora::Error& error) {
      Damaged(QString("the chart's squaring orb does not read: %1").arg(error.what()));
    }
  }
  if (object.contains("priceUnit")) {
    chart.priceUnit = WorkspaceEntry(object, "priceUnit", QJsonValue::String, "the chart").toString();
    try {
      // An empty text is no unit and is not parsed, as it would not be a ratio.
      if (!chart.priceUnit.isEmpty()) velmora::PriceUnitOfRatioText(chart.priceUnit.toStdString());
    } catch (const velmora::Error& error) {
      Damaged(QString("the chart's price unit does not read: %1").arg(error.what()));
    }
  }
  if (object.contains("period")) {
    chart.period = WorkspaceEntry(object, "period", QJsonValue::String, "the chart").toString();
    try {
      if (!chart.period.isEmpty()) velmora::ReadBarPeriod(chart.period.toStdString());
    } catch (const velmora::Error& error) {
      Damaged(QString("the chart's period does not read: %1").arg(error.what()));
    }
  }
  const QJsonValue pivot = object.value("chosenPivot");
  // A null and a missing entry both mean that no pivot is chosen.
  if (!pivot.isNull() && !pivot.isUndefined()) {
    if (!pivot.isObject()) Damaged("the chart's pivot is not an object");
    const QJsonObject entry = pivot.toObject();
    chart.chosenPivot = ChosenPivot{WorkspaceWholeNumber(entry.value("bar"), 0, INT32_MAX, "the chart's pivot"),
                                    WorkspaceEntry(entry, "high", QJsonValue::Bool, "the chart's pivot").toBool()};
    if (entry.contains("when")) chart.chosenPivotWhen = WorkspaceEntry(entry, "when", QJsonValue::String, "the chart's pivot").toString();
  }
  if (object.contains("view")) record.view = ViewFromJson(WorkspaceEntry(object, "view", QJsonValue::Object, "the chart").toObject());
  if (object.contains("drawings")) {
    record.drawings = WorkspaceEntry(object, "drawings", QJsonValue::Array, "the chart").toArray();
    // On an object without the key, value gives undefined, so a missing kind and one that is not a
    // string fail alike.
    for (const QJsonValue drawing : record.drawings)
      if (!drawing.isObject() || !drawing.toObject().value("kind").isString()) Damaged("a drawing of the chart has no kind");
  }
  return record;
}
