/*
 * Runs the whole generation. Reference data, address register, subjects and cases are generated in
 * that order, each from its own stream forked from one seed, and all of them write through a
 * counting wrapper around the caller's sink. Afterwards each generator named after a listed key
 * column is set to that column's maximum and the sink is finished. The per-table row counts and
 * the flag code counts are kept for the caller.
 */
#include "DemoGenerator.h"

#include "DemoAddressRegister.h"
#include "DemoCalendar.h"
#include "DemoCases.h"
#include "DemoContext.h"
#include "DemoReferenceData.h"
#include "DemoSubjects.h"

namespace {

// Counts the rows a sink receives per table, passing everything on.
class TCountingSink : public TDemoRowSink {
  public:
    explicit TCountingSink(TDemoRowSink& inner) : FInner(inner) {}
    // Hands out its own handles in definition order and maps each one to the inner sink's handle,
    // so the two numberings need not match. Each table starts at zero, so a defined table that
    // gets no rows still appears in Counts.
    int DefineTable(const std::string& table, const std::vector<std::string>& columns) override {
        FNames.push_back(table);
        FCounts.emplace(table, 0);
        FHandles.push_back(FInner.DefineTable(table, columns));
        return static_cast<int>(FHandles.size()) - 1;
    }
    void AddRow(int table, const std::vector<TDemoValue>& values) override {
        FInner.AddRow(FHandles[static_cast<std::size_t>(table)], values);
        // Only AddRow is counted; statements run through Execute add nothing to the counts.
        ++FCounts[FNames[static_cast<std::size_t>(table)]];
    }
    std::int64_t MaxId(const std::string& table, const std::string& column) override {
        return FInner.MaxId(table, column);
    }
    void Execute(const std::string& sql, const std::vector<TDemoValue>& params) override {
        FInner.Execute(sql, params);
    }
    void SetGenerator(const std::string& name, std::int64_t value) override {
        FInner.SetGenerator(name, value);
    }
    void Finish() override { FInner.Finish(); }
    const std::map<std::string, std::int64_t>& Counts() const { return FCounts; }

  private:
    TDemoRowSink& FInner;
    std::vector<std::string> FNames;
    std::vector<int> FHandles;
    std::map<std::string, std::int64_t> FCounts;
};

}  // namespace

// Pairs each table with its key column; Run sets "GEN_" plus the column, e.g. GEN_ZAAKID to
// MAX(ZAAKID) of ZAAK. Each table's key column follows the table name plus ID, except
// BRS_ADRES_OBJECT, whose key is ADRS_ID.
const std::vector<std::pair<std::string, std::string>>& DemoKeyColumns() {
    static const std::vector<std::pair<std::string, std::string>> keys = {
        {"APVMODULE", "APVMODULEID"},
        {"BEDRIJF", "BEDRIJFID"},
        {"CONTROLE", "CONTROLEID"},
        {"EDGE", "EDGEID"},
        {"EVENEMENT", "EVENEMENTID"},
        {"EXPLOITANT", "EXPLOITANTID"},
        {"GEBIED", "GEBIEDID"},
        {"GEBRUIKER", "GEBRUIKERID"},
        {"GES_BEDRIJF", "GES_BEDRIJFID"},
        {"GES_VERGUNNING", "GES_VERGUNNINGID"},
        {"INFO", "INFOID"},
        {"INFOCHAPTER", "INFOCHAPTERID"},
        {"INSTANTIE", "INSTANTIEID"},
        {"LEGES", "LEGESID"},
        {"PERSOON", "PERSOONID"},
        {"PROCES", "PROCESID"},
        {"SPEELAUTO", "SPEELAUTOID"},
        {"STADSDEEL", "STADSDEELID"},
        {"STATE", "STATEID"},
        {"STATELIST", "STATELISTID"},
        {"STEP", "STEPID"},
        {"SUBJECT", "SUBJECTID"},
        {"SUBJECTSOORT", "SUBJECTSOORTID"},
        {"SUBPERSOON", "SUBPERSOONID"},
        {"SUBPERSOONSOORT", "SUBPERSOONSOORTID"},
        {"TERRAS", "TERRASID"},
        {"TYPEONTHEFFING", "TYPEONTHEFFINGID"},
        {"VERGUNNING", "VERGUNNINGID"},
        {"VLAGHISTORIE", "VLAGHISTORIEID"},
        {"ZAAK", "ZAAKID"},
        {"BRS_ADRES_OBJECT", "ADRS_ID"}};
    return keys;
}

TDemoGenerator::TDemoGenerator(const TDemoOptions& options, TDemoRowSink& sink, TProgress progress)
    : FOptions(options), FSink(sink), FProgress(std::move(progress)) {}

void TDemoGenerator::Run() {
    TCountingSink counting(FSink);
    // An Options.Today above zero fixes the day; otherwise the calendar's today is used. Start is
    // 36 months earlier, matching the three years the context describes.
    FToday = FOptions.Today > 0 ? FOptions.Today : DemoCalendar::Today();
    TDemoContext context{FOptions, counting, FToday, DemoCalendar::AddMonths(FToday, -36), FProgress};

    TDemoRandom root(FOptions.Seed);
    // Each part draws from a stream of its own.
    TDemoRandom referenceRandom = root.Fork(1);
    TDemoRandom addressRandom = root.Fork(2);
    TDemoRandom subjectRandom = root.Fork(3);
    TDemoRandom caseRandom = root.Fork(4);

    // The order follows the constructor arguments: addresses need the reference data, subjects
    // need both, and cases need reference data and subjects.
    TDemoReferenceData reference(context);
    reference.Generate(referenceRandom);
    TDemoAddressRegister addresses(context, reference);
    addresses.Generate(addressRandom);
    TDemoSubjects subjects(context, reference, addresses);
    subjects.Generate(subjectRandom);
    TDemoCases cases(context, reference, subjects);
    cases.Generate(caseRandom);

    context.Report("Generatoren bijwerken");
    // Runs after every row is added and in the sink's own transaction, so the maxima include rows
    // that are not committed yet.
    for (const auto& [table, column] : DemoKeyColumns()) {
        counting.SetGenerator("GEN_" + column, counting.MaxId(table, column));
    }
    // Commits the last rows before the counts are copied out; FCodeCounts lists only codes the
    // cases set at least once.
    counting.Finish();
    FRowCounts = counting.Counts();
    FCodeCounts = cases.CodeCounts();
}
