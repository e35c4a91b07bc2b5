#include "app/cli/commands.h"

namespace cli {

namespace {

constexpr std::string_view kHeader = R"(Usage: velmora-cli COMMAND ARGUMENTS

Commands (the grid is printed one line per row, cells separated by a tab):
)";

// What every command shares, after the commands.
constexpr std::string_view kShared = R"(  --help                            This text.

A PRICE MAP is --start S --increment I [--ticks 32|64|128]: number n stands for the
price S + I x (n - 1), written with as many decimals as S or I was typed with, or in
ticks: 99-03 is 99 3/32, 99-03+ adds 1/64, and 128ths end in 0, 2, + or 6 (99-032 is
99 3.25/32). S and I may be typed either way ("0-01" is 1/32, "0-00+" 1/64).

The square's conventions: 1 sits in the centre, 2 to its left, then the spiral turns
clockwise (3 up-left, 4 up, 5 up-right, 6 right, 7 down-right, 8 down, 9 down-left),
so the odd squares 9, 25, 49 ... run down the lower-left diagonal.
  ring         k with (2k-1)^2 < N <= (2k+1)^2, exactly; ring k holds 8k numbers, 1 is 0.
  column, row  cells right of and below the centre (negative: left of, above).
  angle        degrees clockwise from the line running left from the centre, exactly
               from the cell's place: ((N - (2k-1)^2 - k) * 45 / k) mod 360.
  root angle   (180 * sqrt(N) - 225) mod 360: equal on the odd squares, at most one
               cell away elsewhere.
  line         centre (1), cardinal (0, 90, 180, 270), ordinal (45, 135, 225, 315), none.
  level        PRICE turned by an angle a: (sqrt(PRICE) + a/180)^2, so 360 adds 2 to
               the root (16 turned by 360 is 36).

Errors are reported on stderr as the window reports them, with control characters of
an echoed argument escaped (\n, \x1b); the exit status is then 1.
)";

}  // namespace

const std::vector<CliCommand>& CliCommands() {
  static const std::vector<CliCommand> commands = {
      {"spiral",
       R"(  spiral SIZE                       Start with that square size.
)",
       {},
       Spiral,
       {}, 1},
      {"center",
       R"(  center SIZE NUMBER [--down]       Start, then Center with NUMBER in "Center #";
                                    --down counts down from the centre.
)",
       {},
       Center,
       {"--down"}, 2},
      {"dates",
       R"(  dates SIZE DATE [--days] [--weeks] [--trading [--calendar NAME] [--holidays FILE]]
                                    Start, then Dates from DATE (as 2000.0324), one
                                    day (default) or one week per spiral step; with
                                    --trading one trading day of the calendar NAME
                                    (as tradingdays reads it): DATE in the centre, then
                                    number n the (n - 1)-th trading day after it.
)",
       {"--calendar", "--holidays"},
       Dates,
       {"--days", "--weeks", "--trading"}, 2},
      {"bonds",
       R"(  bonds SIZE QUOTE [--down] [--presses N]
                                    Start, then N presses (default 1) of Bonds from the
                                    start quote QUOTE (as 10503); the start quote as the
                                    field shows it afterwards goes to stderr. N runs from
                                    0 to 1000, and to 10^9 / SIZE^2 on large squares (9
                                    presses of 10001), which bounds the time a run takes.
)",
       {"--presses"},
       Bonds,
       {"--down"}, 2},
      {"days",
       R"(  days DATE1 DATE2                  The day count from DATE1 to DATE2.
)",
       {},
       Days,
       {}, 2},
      {"tradingdays",
       R"(  tradingdays DATE1 DATE2 [--calendar NAME] [--holidays FILE]
                                    The trading days t with DATE1 < t <= DATE2 (negative
                                    when DATE2 comes first), in the calendar NAME:
                                    calendar, weekdays (the default) or us-equities (the
                                    US equity market from 1971: weekdays less its
                                    holidays and closures). FILE adds closures of your
                                    own, one date a line (2024-03-04 or 2024.0304), with
                                    blank lines and # comments.
)",
       {"--calendar", "--holidays"},
       TradingDays,
       {}, 2},
      {"squaring",
       R"(  squaring PRICE DATE [PRICE MAP] [--calendar NAME] [--holidays FILE] [--horizon N]
                                    [--aspects A,B,...] [--orb DEG] [--body BODY]
                                    The counts d = 1 .. N (default 365, at most 100000)
                                    of days after DATE (calendar days by default, or the
                                    trading days of NAME) whose cell, read as the number
                                    d, stands within DEG degrees (default 0: exactly) of
                                    an aspect (default 0,90,180,270) to the cell of
                                    PRICE (on the map, default start 1, increment 1).
                                    With --body the counts are the degrees BODY's
                                    geocentric longitude has moved from its place at 0h
                                    UT of DATE, each dated by the day it moved d degrees
                                    (a degree passed again in a retrograde loop: a row
                                    for each pass).
                                    Prints "date<TAB>count<TAB>ring<TAB>angle<TAB>aspect"
                                    and a row per count, with its nearest aspect.
)",
       {"--start", "--increment", "--ticks", "--calendar", "--holidays", "--horizon", "--aspects", "--orb", "--body"},
       Squaring,
       {}, 2},
      {"sun",
       R"(  sun DATE                          The Sun's apparent longitude at 0h UT of DATE:
                                    degrees from the March equinox, on the true equinox
                                    and ecliptic of date, to 0.001 degree.
)",
       {},
       Sun,
       {}, 1},
      {"season",
       R"(  season DEGREES YEAR               When the Sun's longitude first reaches DEGREES
                                    on or after 1 January of YEAR (Julian before 1582),
                                    to the nearest minute (UT), as "DATE<TAB>HH:MM" (0
                                    is the March equinox).
)",
       {},
       Season,
       {}, 2},
      {"planets",
       R"(  planets DATE [HH:MM] [--helio] [--bodies LIST]
                                    One row per body at 0h UT of DATE (or at HH:MM UT):
                                    "body<TAB>longitude<TAB>latitude<TAB>speed<TAB>R|D",
                                    the apparent geocentric place on the true equinox
                                    and ecliptic of date in degrees (0.001), the speed
                                    in degrees a day, R while it is below zero. LIST
                                    names bodies with commas between (Sun Moon Mercury
                                    Venus Mars Jupiter Saturn Uranus Neptune Pluto
                                    Node); --helio gives the planets from the Sun.
)",
       {"--bodies"},
       Planets,
       {"--helio"}, 2},
      {"aspects",
       R"(  aspects FROM TO [--bodies LIST] [--aspects A,B,...] [--helio] [--ingresses]
                                    Every exact aspect (default 0,60,90,120,180; 90
                                    stands for 90 and 270) between each pair of the
                                    bodies (default all) from 0h UT of FROM to 0h UT of
                                    TO, and every station of each, in time order (UT,
                                    to the minute): an aspect as
                                    "date<TAB>HH:MM<TAB>body<TAB>body<TAB>aspect", a
                                    station as "date<TAB>HH:MM<TAB>body<TAB>-<TAB>R"
                                    where it turns retrograde, D where direct. With
                                    --ingresses also each body's entry into a sign (its
                                    longitude passing a multiple of 30 degrees, either
                                    way), "date<TAB>HH:MM<TAB>body<TAB>-<TAB>Leo". The
                                    span is at most 200 years.
)",
       {"--bodies", "--aspects"},
       Aspects,
       {"--helio", "--ingresses"}, 2},
      {"degrees",
       R"(  degrees DATE --body BODY --step DEG --count N [--helio]
                                    Each moment BODY has moved DEG, 2 DEG ... N DEG (N
                                    at most 1080) of longitude from its place at 0h UT
                                    of DATE, "moved<TAB>date<TAB>HH:MM", in time order:
                                    a retrograde loop gives a degree several moments.
                                    The node counts its degrees backward.
)",
       {"--body", "--step", "--count"},
       Degrees,
       {"--helio"}, 1},
      {"wheel",
       R"(  wheel SIZE --png FILE [--pixels N] [--rings R] [--zero left|top|right|bottom]
                                    [--counter-clockwise] [--date-ring YEAR]
                                    [--planets DATE [--helio]]
                                    The SIZE square as a wheel, as View > Wheel draws
                                    it after Start: rings 1 to R (default 12, or all
                                    of a smaller square) around the centre, each cell
                                    the sector at its exact angle, a degree scale
                                    outside; zero where named (default left) and the
                                    angles clockwise unless asked; with
                                    --date-ring the day the Sun reaches each degree of
                                    YEAR around the scale; with --planets the bodies'
                                    glyphs at their longitudes at 0h UT of DATE outside
                                    it (from the Sun with --helio), retrograde ones in
                                    red, and the cells at their longitudes framed in
                                    their colours. N x N pixels, N from 100 to 16384
                                    (default 1200).
)",
       {"--png", "--pixels", "--rings", "--zero", "--date-ring", "--planets"},
       Wheel,
       {"--counter-clockwise", "--helio"}, 1},
      {"julian",
       R"(  julian DATE                       The Julian Day Number of DATE's day (the Julian
                                    Date at its noon, UT; at 0h UT the Julian Date is
                                    half a day less: 2000.0101 is 2451545, 0h UT
                                    2451544.5), its date text and its short date,
                                    tab-separated.
)",
       {},
       Julian,
       {}, 1},
      {"quote",
       R"(  quote COUNT                       The bond quote of a count of 32nds.
)",
       {},
       Quote,
       {}, 1},
      {"cell",
       R"(  cell N                            Where N sits: number, ring, column, row, angle,
                                    root angle and line, one "key<TAB>value" a line.
)",
       {},
       Cell,
       {}, 1},
      {"levels",
       R"(  levels PRICE [--step DEGREES] [--count K] [PRICE MAP]
                                    "angle<TAB>level" from -K*step to K*step degrees
                                    (default step 45, K 8, K from 1 to 1000): PRICE
                                    turned around the square; undefined ones left out.
                                    With a price map, the price counted in increments
                                    from zero is turned and each line is
                                    "angle<TAB>price<TAB>nearest cell" ("-" off it).
)",
       {"--step", "--count", "--start", "--increment", "--ticks"},
       Levels,
       {}, 1},
      {"prices",
       R"(  prices SIZE PRICE MAP             The SIZE square with each cell's price on the map.
)",
       {"--start", "--increment", "--ticks"},
       Prices,
       {}, 1},
      {"price",
       R"(  price PRICE PRICE MAP             Where PRICE stands: price, number (exact, 15
                                    significant digits), cell (the nearest, halves up),
                                    ring, column, row, angle, line, and the root angle
                                    of the exact number, one "key<TAB>value" a line.

)",
       {"--start", "--increment", "--ticks"},
       Price,
       {}, 1},
      {"bars",
       R"(  bars FILE [--period PERIOD] [--dates mdy|dmy]
                                    The bars of a price history as read: "date<TAB>time
                                    <TAB>open<TAB>high<TAB>low<TAB>close<TAB>volume", oldest
                                    first, prices exactly as the file wrote them; time
                                    HH:MM (HH:MM:SS where the second is not 0), "-" on
                                    daily bars; volume "-" where there is none.
                                    --period 5m, 15m, 60m, day, week or month builds
                                    bars of that period from the file's (weeks Monday
                                    to Sunday, each bar dated at its period's start);
                                    pivots and lines take it too.
                                    --dates says whether 01/02/2024 is 2 January (mdy)
                                    or 1 February (dmy) where every date reads both ways.
)",
       {"--period", "--dates"},
       Bars,
       {}, 1},
      {"pivots",
       R"(  pivots FILE --rule RULE [--outside close|next] [PRICE MAP] [--period PERIOD] [--dates mdy|dmy]
                                    The pivots of a price history by RULE, in date order:
                                    "date<TAB>time<TAB>kind<TAB>price" (time as bars
                                    prints it), kind high, low, or
                                    high? / low? for the last swing's unconfirmed extreme;
                                    with a price map also the price's number, nearest
                                    cell and its angle. RULE is bars:L,R (a high above
                                    the L bars before and not below the R after),
                                    zigzag:P% or zigzag:X (swings reversing by P percent
                                    or X price units) or swing:N (Gann swing chart of N
                                    bars; --outside next counts an outside bar in the
                                    direction of the bar after it).
)",
       {"--rule", "--outside", "--start", "--increment", "--ticks", "--period", "--dates"},
       Pivots,
       {}, 1},
      {"lines",
       R"(  lines FILE --tool TOOL [--tool TOOL ...] [--unit PU] [--at DATE[ HH:MM]] [--touches] [--confluence U] [--period PERIOD] [--dates mdy|dmy]
                                    The lines of Gann's tools at the bar of DATE (default
                                    the last bar; a date past it counts the bars to come,
                                    as many a weekday as the last day held; with a time,
                                    "2024.0115 09:30", the first bar at or after it):
                                    "tool<TAB>line<TAB>price". TOOL fan:DATE,low (or
                                    ,high) is a fan from that day's first bar: lines
                                    P0 + N/M x PU x bars for NxM in 8x1 .. 1x8, rising
                                    from a low, falling from a high. PU is the price unit
                                    a bar in the file's notation. Prices are exact,
                                    rounded once to the file's grain (halves up).
                                    TOOL squaring:DATE,low (or ,high) squares that price
                                    with time: "tool<TAB>fraction<TAB>date", the bars
                                    P/PU after it and at 1/4, 1/3, 1/2, 2/3, 3/4, 2, 3
                                    and 4 times, each the nearest bar (halves up).
                                    TOOL square:DATE,low,S (S 144, 52, 90 or 360) is a
                                    natural square: its first square's lines at the
                                    eighths and thirds of S, "tool<TAB>+18<TAB>price"
                                    up, "-18" down, and "18 bars<TAB>date" on.
                                    TOOL box:DATE,low,DATE,high,STYLE[,N] is the square
                                    of the range between two days (STYLE price: dP/PU
                                    bars by dP; time: dt bars by dt x PU; pricetime: dt
                                    by dP; inverse: dP/PU by dt x PU), repeated N times
                                    (default 4): "price 1/8" .. "price 1", "time 1/8"
                                    .. "time 7/8", "end 1" .. "end N", and "diagonal 1"
                                    and "diagonal 2" at the bar where a square holds it.
                                    TOOL measure:DATE,low,DATE,high prints what stands
                                    between two days (price, percent, bars, days,
                                    weekdays, units, angle); TOOL levels:DATE,high a
                                    pivot's levels ("+45°<TAB>price") and its days.
                                    TOOL planet:BODY,geo,PD[,A,...] (or ,helio) turns
                                    the body's longitude L at the bar's moment (0h UT
                                    of a daily bar) into the prices PD x (L + A + 360n)
                                    within the file's prices, PD the price a degree,
                                    each offset A (default 0) and turn n:
                                    "tool<TAB>0° + 360×5<TAB>price"; BODY+BODY is
                                    the midpoint of two longitudes, BODY-BODY their
                                    difference. Only the tools drawn at a price unit
                                    need PU.
                                    --touches prints instead every bar after a fan's
                                    anchor whose low to high holds one of its lines:
                                    "date<TAB>time<TAB>tool<TAB>line<TAB>price".
                                    --confluence U prints instead where the tools' price
                                    lines meet at the bar: runs of two or more, each
                                    within U price units of the one before,
                                    "low<TAB>high<TAB>count<TAB>tool line<TAB>...".
)",
       {"--tool", "--unit", "--at", "--period", "--dates", "--confluence"},
       Lines,
       {"--touches"}, 1},
      {"evidence",
       R"(  evidence FILE --rule RULE [--relations LIST] [--orb DEG] [--angles LIST] [--counts LIST] [--tolerance DAYS] [--pairs K] [--surrogates N] [--block B] [--seed S] [--calendar NAME|bars] [--holidays FILE] [--bodies LIST] [--per-degree P] [--unit PU] [--fan] [--line-orb U] [--units LIST|auto] [PRICE MAP] [--threads N] [--period PERIOD] [--dates mdy|dmy]
                                    How often the pivots of RULE stand in Gann's
                                    relations, against N surrogates (default 1000) of
                                    the same market: its bar-to-bar changes drawn in
                                    blocks of B bars (default 20) on its own dates, with
                                    the seed S (default 1), the same on any number of
                                    threads. Over pairs of pivots, each with the next K
                                    (default 8): price (their angle on the square within
                                    DEG, default 5, of an angle of LIST, default
                                    0,90,180,270; the prices' numbers on the PRICE MAP
                                    if given), squaring (the count of days between them,
                                    in NAME's days or bars, default calendar days, at an
                                    angle to the first price's cell), counts (within
                                    DAYS, default 1, of a count of LIST, default
                                    30,45,60,90,120,144,180,270,360), planets (a pivot
                                    within DAYS of a station, an ingress or an aspect of
                                    the bodies, default Sun to Saturn without the Moon;
                                    with P, its price as P a degree within DEG of a
                                    body), angles (the later price within U price units,
                                    default 1, of the 1x1 from the earlier at PU, or of
                                    any fan line with --fan). Default: every relation,
                                    angles only with --unit. Prints "relation<TAB>pairs
                                    <TAB>hits<TAB>rate<TAB>expected<TAB>low<TAB>high<TAB>
                                    ratio<TAB>p<TAB>p_holm" and a row per relation: the
                                    surrogates' mean rate, their 2.5% and 97.5% rates,
                                    p = (1 + surrogates at or above) / (1 + N), and p
                                    adjusted by Holm's method across the relations.
                                    --units weighs the angle lines at each unit of LIST
                                    (auto: 1, 2, 2.5 and 5 times the powers of ten about
                                    the mean bar-to-bar change), a row each, then the
                                    best with its p for having chosen the best.
)",
       {"--rule", "--relations", "--orb", "--angles", "--counts", "--tolerance", "--pairs", "--surrogates", "--block",
        "--seed", "--calendar", "--holidays", "--bodies", "--per-degree", "--unit", "--line-orb", "--units", "--start",
        "--increment", "--ticks", "--threads", "--period", "--dates"},
       Evidence,
       {"--fan"}, 1},
      {"scan",
       R"(  scan FOLDER_OR_FILES... --rule RULE [--tool TOOL ...] [--unit PU] [--within PCT] [--days N]
                                    For every price file named, and every .csv, .txt,
                                    .tsv and .prn file of a folder named, read in
                                    parallel: the Square-of-Nine levels of its last high
                                    and last low pivot by RULE within PCT percent of its
                                    last close (default 2), their days (the squaring's
                                    and the counts of 30 to 360 days) within the N days
                                    after its last bar (default 30), and the lines of
                                    each TOOL (as lines takes them, at PU a bar) alike:
                                    "file<TAB>tool<TAB>line<TAB>price|date<TAB>distance",
                                    price lines first, nearest the close first (distance
                                    "+0.42%"), then days, soonest first ("12 days"). A
                                    file that does not read is said on stderr with its
                                    reason and the others go on; the exit is then 1.
)",
       {"--rule", "--tool", "--unit", "--within", "--days"},
       Scan,
       {}, SIZE_MAX},
      {"colours",
       R"(  colours SIZE [--field TEXT] [--find TEXT] [--mark COL,ROW]... [--day-count TEXT]
                                    Start, then each cell's colours as BACKGROUND/TEXT,
                                    or "keep" where the cell is not drawn anew. --field
                                    is the square-size text (default SIZE), --find the
                                    searched number (default 1), --mark a selected cell
                                    (up to four kept, default all 0,0), --day-count the
                                    day count (default 930).
)",
       {"--field", "--find", "--mark", "--day-count"},
       Colours,
       {}, 1},
  };
  return commands;
}

std::string UsageText() {
  std::string text(kHeader);
  for (const CliCommand& command : CliCommands()) text += command.usage;
  text += kShared;
  return text;
}

}  // namespace cli
