// One workspace file of each version Velmora has written opens in a document with the
// window's parts: the square replays, each part takes its entry (or its defaults where the
// version kept none), and the chart finds its price file beside the workspace.

#include <QDir>
#include <QLocale>
#include <QTest>

#include "chart/chart_part.h"
#include "document/square_document.h"
#include "engine/error.h"
#include "wheel/wheel_part.h"

class TestWorkspaceVersions : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QLocale::setDefault(QLocale::c());
    // The files name their price file relative to their own folder.
    QDir::setCurrent(VELMORA_WORKSPACE_VERSIONS);
  }

  void everyVersionOpens_data() {
    QTest::addColumn<int>("version");
    for (int version = 1; version <= kWorkspaceVersion; ++version) QTest::addRow("version %d", version) << version;
  }
  void everyVersionOpens() {
    QFETCH(int, version);
    SquareDocument document;
    WheelPart wheel(document);
    ChartPart chart(document);
    document.Activate();
    std::optional<Workspace> opened;
    try {
      opened = document.Open(QString("version%1.velmora").arg(version));
    } catch (const velmora::Error& error) {
      QFAIL(error.what());
    }
    QVERIFY(opened);
    QCOMPARE(document.Steps().size(), std::size_t{2});
    QCOMPARE(document.Steps().back().repeat, 3);  // Bonds pressed three times after Dates
    QCOMPARE(document.Marks().marks[0].col, 3);
    QCOMPARE(document.PriceMapSet().has_value(), version >= 2);
    QCOMPARE(document.TradingDaysSet().has_value(), version >= 3);
    QCOMPARE(document.Steps().front().tradingDays.has_value(), version >= 3);
    QCOMPARE(wheel.Choices().rings, version >= 3 ? 30 : WheelChoices{}.rings);
    QCOMPARE(wheel.Choices().planets.has_value(), version >= 4);
    QCOMPARE(chart.History() != nullptr, version >= 4);
    QCOMPARE(chart.Chosen(), version >= 4 ? std::optional(ChosenPivot{1, false}) : std::nullopt);
    QCOMPARE(chart.OpenedNote(), QString());
    QCOMPARE(opened->views.chart, version >= 5);
    const GridCell extent = version >= 2 ? GridCell{9, 12} : opened->current;
    QCOMPARE(opened->extent, extent);
    QVERIFY(!document.IsModified());
  }
};

QTEST_GUILESS_MAIN(TestWorkspaceVersions)
#include "tst_workspace_versions.moc"
