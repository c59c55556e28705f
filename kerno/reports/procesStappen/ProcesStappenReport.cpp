/*
 * Runs the process-step reports from settings to a finished chart. The module spec's compute
 * lambda reads the database choices once, checks the incoming values against the settings built
 * from those choices, turns them into TStapCriteria and calls ComputeStapResult. That function
 * makes a new chart, sets up one series per definition series and lets ComputeStapTelling count
 * each series through MaakSeries. The chart series index and the code list index line up because
 * both follow the definition's series order. StapCriteriaWords and StapChartHasResult describe and
 * judge the finished chart.
 */
#include "ProcesStappenReport.h"

#include "CommonSettings.h"
#include "Format.h"
#include "ReportSeries.h"
#include "ReportSettings.h"
#include "XODateTime.h"

namespace {

// The colour of the first series; every later series gets the chart's default colour.
constexpr TChartColor Green = ChartRGB(0, 128, 0);

}  // namespace

// Clears before adding, so the chart ends with exactly as many series as the definition has, in
// the same order.
void SetupStapChart(TChart& Chart, const TStapModuleDef& def) {
    Chart.ClearSeries();
    Chart.SetTitle("Lege grafiek");
    Chart.ShowLegend = true;
    Chart.BottomAxis.DateTime = true;
    Chart.BottomAxis.Title = def.AxisTitles ? "Tijdstip" : "";
    Chart.LeftAxis.Title = def.AxisTitles ? "Aantal" : "";
    for (std::size_t i = 0; i < def.Series.size(); ++i) {
        TChartSeries& series = Chart.AddSeries(def.Series[i].Title);
        series.Color = i == 0 ? Green : ChartDefaultColor;
    }
    Chart.Changed();
}

std::string StapTitle(const std::string& GebruikerText, double Van, double Tot) {
    return Format("Gestarte processen door %s, van %s tot %s", GebruikerText,
                  FormatDateTime("dd mmmm yy", Van), FormatDateTime("dd mmmm yy", Tot));
}

// Example: an empty filter with user 7 gives the filter "gebruikernr = 7" and user -1, so the user
// restriction moves into the filter. A set subject filter, or user -1, passes through unchanged.
std::pair<TSqlStatement, int> StapProcesFilter(const TSqlStatement& SubjectFilter, int GebruikerID) {
    if (SubjectFilter.IsEmpty() && GebruikerID != -1) {
        return {"gebruikernr = " + SqlValue(GebruikerID), -1};
    }
    return {SubjectFilter, GebruikerID};
}

void ComputeStapTelling(TFbBaseDatabase& Database, const TStapModuleDef& def, const TStapCriteria& Criteria,
                        TChart& Chart) {
    // The chart is rebuilt only when its series count does not match, for example when it was set
    // up for another module. Otherwise its series, and points not recounted, are kept.
    if (Chart.SeriesCount() != static_cast<int>(def.Series.size())) {
        SetupStapChart(Chart, def);
    }
    // The guard calls Changed on the normal end, on the early return, and when MaakSeries throws,
    // so views always see the partial state.
    struct ChangedOnExit {
        TChart& chart;
        ~ChangedOnExit() { chart.Changed(); }
    } changed{Chart};

    Chart.SetTitle(StapTitle(Criteria.GebruikerText, Criteria.Van, Criteria.Tot));
    if (def.SetLeftMinimum) {
        Chart.LeftAxis.SetMinMax(0, def.LeftMaximum);
    } else {
        Chart.LeftAxis.SetMaximum(def.LeftMaximum);
    }

    // Modules that do not depend on the product type pass 0, which StapCodes ignores for them.
    const auto codes = StapCodes(def, def.PerProduktType ? Criteria.ProduktType : 0);
    if (codes.empty()) {
        // No vocabulary for this product type: an empty chart under the new title, rather than the bars of
        // the previous calculation.
        for (int s = 0; s < Chart.SeriesCount(); ++s) {
            Chart.Series(s).Clear();
        }
        return;
    }
    // Product-dependent modules drop the subject filter, so only a chosen user can still restrict
    // them, through StapProcesFilter.
    const auto [filter, gebruiker] =
        StapProcesFilter(def.PerProduktType ? TSqlStatement() : Criteria.SubjectFilter, Criteria.GebruikerID);
    // Code list s is counted into chart series s; SetupStapChart created both in the definition's
    // order.
    for (std::size_t s = 0; s < codes.size(); ++s) {
        MaakSeries(Database, Chart, Chart.Series(static_cast<int>(s)), gebruiker, Criteria.Periode,
                   Criteria.Van, Criteria.Tot, codes[s], filter);
    }
}

// The loop stops at SeriesCount, so a chart with fewer series than TestedSeries is never indexed
// past its end.
bool StapChartHasResult(const TChart& Chart, const TStapModuleDef& def) {
    // Every bucket of the period has a point; an empty bucket counts 0.
    for (int s = 0; s < def.TestedSeries && s < Chart.SeriesCount(); ++s) {
        for (const TChartPoint& point : Chart.Series(s).Points()) {
            if (point.Y != 0) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> StapCriteriaWords(const TStapModuleDef& def, const TStapCriteria& Criteria) {
    std::vector<std::string> words{PeriodWords(Criteria.Van, Criteria.Tot),
                                   "Indeling: " + PeriodKindWords(Criteria.Periode),
                                   Criteria.GebruikerID == -1 ? std::string("Gebruiker: Alle gebruikers")
                                                              : "Gebruiker: " + Criteria.GebruikerText};
    if (def.PerProduktType) {
        words.push_back("Produkt: " + Criteria.ProduktTypeText);
        // This uses the same StapCodes test as the calculation, so the note appears exactly when
        // the chart was cleared for lack of codes.
        if (StapCodes(def, Criteria.ProduktType).empty()) {
            words.push_back("Voor dit produkt zijn geen stappen vastgelegd; kies een produkt.");
        }
    }
    if (def.Module == TStapModule::GestarteProcessen) {
        if (Criteria.SubjectFilter.IsEmpty()) {
            words.push_back("Subjecten: alle subjecten");
        } else if (Criteria.SubjectWords.empty()) {
            words.push_back("Subjecten: die aan de zoekcriteria voldoen");
        }
        words.insert(words.end(), Criteria.SubjectWords.begin(), Criteria.SubjectWords.end());
    }
    return words;
}

// Product types are read only for product-dependent modules; otherwise ProduktTypes stays
// default-constructed.
TStapChoices TStapChoices::Read(TReportContext& Context, const TStapModuleDef& def) {
    TStapChoices choices;
    choices.Users = TGebruikerChoice::Read(Context.Database);
    if (def.PerProduktType) {
        choices.ProduktTypes = TProduktTypeChoice::Read(Context.Database, true, Context.IncBijzonderheid);
    }
    return choices;
}

std::vector<TSettingSpec> StapSettings(TReportContext& Context, const TStapModuleDef& def) {
    return StapSettings(Context, def, TStapChoices::Read(Context, def));
}

// The settings come in the order user, period, product type (only when needed), then period kind.
std::vector<TSettingSpec> StapSettings(TReportContext& Context, const TStapModuleDef& def,
                                       const TStapChoices& Choices) {
    std::vector<TSettingSpec> specs{Choices.Users.Setting()};
    for (TSettingSpec& spec : PeriodSettings(Context.Now)) {
        specs.push_back(std::move(spec));
    }
    if (def.PerProduktType) {
        specs.push_back(Choices.ProduktTypes.Setting());
    }
    for (TSettingSpec& spec : PeriodKindSettings()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

// The IDs are looked up in the same choices the settings offered, so a checked text maps back to
// its key. ProduktType stays 0 for modules that do not depend on the product type.
TStapCriteria StapCriteriaFromSettings(const TStapModuleDef& def, const TStapChoices& Choices,
                                       const TSettingValues& Checked) {
    TStapCriteria criteria;
    criteria.GebruikerText = SettingText(Checked, "cbxGebruiker");
    criteria.GebruikerID = Choices.Users.IdOf(criteria.GebruikerText);
    ReadPeriod(Checked, criteria.Van, criteria.Tot);
    criteria.Periode = ReadPeriodKind(Checked);
    if (def.PerProduktType) {
        criteria.ProduktTypeText = SettingText(Checked, "cbxProduktType");
        criteria.ProduktType = Choices.ProduktTypes.KeyOf(criteria.ProduktTypeText);
    }
    return criteria;
}

// The result title is read from the chart after counting, so it is the title set by
// ComputeStapTelling.
TReportResult ComputeStapResult(TReportContext& Context, const TStapModuleDef& def,
                                const TStapCriteria& Criteria) {
    TReportResult result;
    result.Charts.emplace_back();
    SetupStapChart(result.Charts.back(), def);
    ComputeStapTelling(Context.Database, def, Criteria, result.Charts.back());
    result.Title = result.Charts.back().FirstTitleLine();
    result.Criteria = StapCriteriaWords(def, Criteria);
    return result;
}

TReportModuleSpec StapModuleSpec(const char* Key, const char* Caption, TStapModule Module) {
    // The pointer targets the static definition in StapModule, so the lambdas below can keep it
    // for as long as the spec lives.
    const TStapModuleDef* def = &StapModule(Module);
    return TReportModuleSpec{
        Key,
        Caption,
        ReportGroup::Stappen,
        [def](TReportContext& context) { return StapSettings(context, *def); },
        [def](TReportContext& context, const TSettingValues& values) {
            // The choices are read once and used both to build the settings for checking and to
            // map the checked texts back to IDs.
            const TStapChoices choices = TStapChoices::Read(context, *def);
            const TSettingValues checked = CheckSettings(StapSettings(context, *def, choices), values);
            return ComputeStapResult(context, *def, StapCriteriaFromSettings(*def, choices, checked));
        },
        {},
    };
}
