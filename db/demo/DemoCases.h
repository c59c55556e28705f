#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DemoContext.h"
#include "DemoRandom.h"
#include "DemoReferenceData.h"
#include "DemoSubjects.h"
#include "DemoWorkflow.h"

// Cases (applications, inspections, enforcement) with their workflow processes and flag history, the
// current states of open processes, and what decisions leave behind: permits and history permits,
// exemptions, fees, events, objections and appeals, inspections with violations and measures; and the
// releases of locked subjects.
class TDemoCases {
  public:
    TDemoCases(TDemoContext& context, const TDemoReferenceData& reference, const TDemoSubjects& subjects);
    ~TDemoCases();

    void Generate(TDemoRandom& random);

    // Every flag code set at least once, with its number of rows.
    const std::map<std::string, int>& CodeCounts() const { return FCodeCounts; }

  private:
    struct Tables;
    struct Planned;
    struct Walk;

    void Tariffs();
    void OneCase(TDemoRandom& random, const Planned& plan);
    TDemoFlowKind ChooseFlow(TDemoRandom& random, int produktType, const std::string& reden, double aanvraag);
    std::string ChooseOutcome(TDemoRandom& random, int produktType, TDemoFlowKind flow);
    Walk WalkFlow(TDemoRandom& random, int procesId, TDemoFlowKind flow, int produktType, bool frontOffice,
                  double aanvraag, const std::string& outcome);
    int Flag(int procesId, const std::string& code, double moment, const std::string& description = "");
    void Permit(TDemoRandom& random, const Planned& plan, int zaakId, const std::string& registratie,
                const std::string& reden, double aanvraag, double besluit, int apvModule, double eventEnd);
    void Fees(TDemoRandom& random, const Planned& plan, int zaakId, const std::string& reden,
              const std::string& outcome, double besluit, int apvModule);
    double Event(TDemoRandom& random, const Planned& plan, int zaakId, double aanvraag, bool open);
    void Objections(TDemoRandom& random, int zaakId, const std::string& outcome, int produktType,
                    double besluit);
    void Inspection(TDemoRandom& random, const Planned& plan, int zaakId, double moment, bool routine);
    void HistoryPermits(TDemoRandom& random);
    void Unlocks(TDemoRandom& random);
    void ProgressNote(std::size_t done, std::size_t total);

    TDemoContext& FContext;
    const TDemoReferenceData& FReference;
    const TDemoSubjects& FSubjects;
    std::unique_ptr<Tables> FTables;
    std::map<std::string, int> FCodeCounts;
    std::map<std::string, int> FRegistrationSequence;
    std::map<int, int> FFirstCaseOfSubject;  // subject id -> first zaak id
    std::map<int, int> FMachines;            // subject id -> gaming machines counted in fees
    int FNextZaak = 0;
    int FNextProces = 0;
    int FNextFlag = 0;
    int FNextState = 0;
    int FNextVergunning = 0;
    int FNextGesVergunning = 0;
    int FNextLeges = 0;
    int FNextEvenement = 0;
    int FNextControle = 0;
};
