/*
 * Turns a report result into the sheets every renderer writes: one per chart, converted by
 * ChartTable, then one per table. ForEachResultSheet numbers the sheets from 1 across both groups,
 * names each through SheetName, builds its header through Header and hands it to the callback. A
 * sheet refers to its table, so a chart's table built here lives only for that call.
 */
#include "ResultSheets.h"

#include <map>

#include "Format.h"
#include "XODateTime.h"

namespace {

std::string NumberText(double value) {
    // Negative zero prints as "0"; %.15g drops trailing zeros, so 2.50 gives "2.5".
    return Format("%.15g", value == 0 ? 0.0 : value);
}

std::vector<TSheetHeaderLine> Header(const TReportResult& result, const std::vector<std::string>& ownTitle) {
    std::vector<TSheetHeaderLine> header;
    if (!result.Title.empty()) {
        header.push_back({result.Title, true});
    }
    for (const std::string& line : result.Criteria) {
        header.push_back({line, false});
    }
    for (const std::string& line : ownTitle) {
        // Only a line equal to the result's title is skipped; other repeated lines are kept.
        if (line != result.Title) {
            header.push_back({line, true});
        }
    }
    return header;
}

std::string SheetName(const std::string& own, const TReportResult& result, int number) {
    if (!own.empty()) {
        return own;
    }
    if (!result.Title.empty()) {
        return result.Title;
    }
    // The number counts charts and tables together, so an unnamed third sheet is "Blad3".
    return Format("Blad%d", number);
}

}  // namespace

TResultTable ChartTable(const TChart& chart) {
    struct TBucket {
        std::string Label;
        std::vector<std::optional<double>> Values;
    };
    const auto seriesCount = static_cast<std::size_t>(chart.SeriesCount());
    // Keyed by X, the map puts buckets in ascending X and joins equal X of all series into one
    // row.
    std::map<double, TBucket> buckets;
    bool anyLabel = false;
    for (std::size_t s = 0; s < seriesCount; ++s) {
        for (const TChartPoint& p : chart.Series(static_cast<int>(s)).Points()) {
            TBucket& bucket = buckets[p.X];
            // One slot per series, left empty where that series has no point at this X.
            bucket.Values.resize(seriesCount);
            // The first non-empty label for an X wins, series taken in order; one label anywhere
            // makes the whole first column text.
            if (bucket.Label.empty() && !p.Label.empty()) {
                bucket.Label = p.Label;
                anyLabel = true;
            }
            std::optional<double>& value = bucket.Values[s];
            // Points of one series at one X add up: Y values 2 and 3 give 5.
            value = value.value_or(0) + p.Y;
        }
    }

    const bool xIsDate = chart.BottomAxis.DateTime;
    const bool yIsDate = chart.LeftAxis.DateTime;
    TResultTable table;
    const TColumnKind bucketKind =
        anyLabel ? TColumnKind::Text : (xIsDate ? TColumnKind::Date : TColumnKind::Decimal);
    std::string bucketCaption = chart.BottomAxis.Title;
    if (bucketCaption.empty()) {
        bucketCaption = xIsDate ? "Datum" : "Categorie";
    }
    table.AddColumn(bucketCaption, bucketKind);
    for (std::size_t s = 0; s < seriesCount; ++s) {
        std::string caption = chart.Series(static_cast<int>(s)).Title;
        if (caption.empty()) {
            caption = chart.LeftAxis.Title;
        }
        if (caption.empty()) {
            caption = Format("Reeks %d", static_cast<int>(s) + 1);
        }
        table.AddColumn(caption, yIsDate ? TColumnKind::Date : TColumnKind::Decimal);
    }

    for (const auto& [x, bucket] : buckets) {
        std::vector<TResultCell> cells;
        cells.reserve(seriesCount + 1);
        // Without labels the first cell keeps X as its value for date and decimal formatting; with
        // labels a bucket without one shows its X text.
        const std::string xText = xIsDate ? FormatDateTime("dd-mm-yyyy", x) : NumberText(x);
        if (anyLabel) {
            cells.push_back(TResultCell::OfText(bucket.Label.empty() ? xText : bucket.Label));
        } else {
            cells.push_back(TResultCell{xText, x});
        }
        for (const std::optional<double>& value : bucket.Values) {
            if (!value) {
                // An empty cell: this series has no point in the bucket.
                cells.emplace_back();
            } else {
                cells.push_back(
                    TResultCell{yIsDate ? FormatDateTime("dd-mm-yyyy", *value) : NumberText(*value), *value});
            }
        }
        table.AddRow(std::move(cells));
    }
    return table;
}

void ForEachResultSheet(const TReportResult& result, const std::function<void(const TResultSheet&)>& write) {
    int number = 0;
    for (const TChart& chart : result.Charts) {
        // The sheet refers to this local table, which lives only until write returns.
        const TResultTable table = ChartTable(chart);
        write(TResultSheet{SheetName(chart.FirstTitleLine(), result, ++number), Header(result, chart.Title),
                           table});
    }
    for (const TResultTable& table : result.Tables) {
        write(TResultSheet{SheetName(table.SheetName, result, ++number), Header(result, table.Title), table});
    }
}
