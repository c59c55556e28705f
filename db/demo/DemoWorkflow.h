#pragma once

#include <string>
#include <vector>

// The workflows whose flag history the demo data walks. A flow is the ordered list of steps of one kind
// of process; a step sets one flag, chosen among alternative codes. The codes are those the reports
// count (edge codes such as "dh1_5a-5b" and the dotted step numbers of older workflows), together with
// steps the reports do not count, so that a history looks like the real thing.

enum class TDemoStepKind {
    Normal,    // happens with its probability
    Refusal,   // only on the road to a refusal
    Decision,  // the closing decision flag, only when the case is decided
};

// Work queues ("bakken") in STATELISTID order, starting at 1.
enum TDemoQueue {
    qIntake = 1,
    qAanvulling,
    qInrichting,
    qLeidinggevenden,
    qAdvies,
    qBesluit,
    qVerzenden,
    qToezicht,
    qHandhaving,
    qBezwaar,
    kDemoQueueCount = qBezwaar
};

struct TDemoStep {
    std::vector<std::string> Codes;
    double Probability = 1.0;
    int MinGap = 1;  // days after the previous step
    int MaxGap = 7;
    TDemoQueue Queue = qIntake;
    TDemoStepKind Kind = TDemoStepKind::Normal;
};

struct TDemoFlow {
    std::string Name;
    // The intake flag set by the front office before the flow itself starts; empty when there is none.
    std::string IntakeCode;
    std::vector<TDemoStep> Steps;
};

enum class TDemoFlowKind {
    DhNieuw,
    DhWijziging,
    DhBeheerders,
    DhOud,
    DhControle,
    DhHercontrole,
    DhHandhaving,
    BibobControle,
    ExNieuw,
    ExWijziging,
    ExOmzetting,
    Aanwezigheid,
    Artikel35,
    Evenement,
    Voorlopig,
    Overig,
    kCount
};

const TDemoFlow& DemoFlow(TDemoFlowKind kind);
// The front-office intake code of a product type for a new application (or a change when `change`);
// empty when the product type has none.
std::string DemoIntakeCode(int produktType, bool change);
// The work queue names, index 0 being queue 1.
const std::vector<std::string>& DemoQueueNames();
// Every distinct edge code of all flows (codes with "_"), in first-seen order.
std::vector<std::string> DemoEdgeCodes();
// True for an edge that starts a process (its from-state is the start, "0" or "1a" of an intake).
bool DemoIsStartEdge(const std::string& code);
