/*
 * Builds the step lists of every process kind, maps product types to their front-office intake
 * codes, names the work queues, and answers questions about edge codes. BuildFlows writes each
 * flow's own steps by hand, then passes each through WithRoutineSteps, which splices the
 * acknowledgement, advice, draft-decision, dispatch and archiving steps in around the flow's
 * refusal and decision steps. DemoFlow builds this table once and hands out references into it.
 * DemoEdgeCodes reads the finished flows and the intake codes, so routine and intake codes are in
 * its list too. DemoIsStartEdge looks only at the from-state part of a code.
 */
#include "DemoWorkflow.h"

#include <algorithm>
#include <array>

namespace {

using K = TDemoStepKind;

// Builds a step with its fields in declaration order: alternative codes, probability, smallest and
// largest gap in days after the previous step, work queue and kind. The kind defaults to Normal,
// so most rows below leave it out.
TDemoStep S(std::vector<std::string> codes, double p, int minGap, int maxGap, TDemoQueue q,
            K kind = K::Normal) {
    return TDemoStep{std::move(codes), p, minGap, maxGap, q, kind};
}

// Routine steps that every process passes besides those the reports count: the acknowledgement of receipt,
// requests for and receipt of advice, the draft decision and its initials, and after the decision its
// dispatch and archiving. Edge workflows number these states from 20 up; the older workflow has dotted
// numbers of its own.
TDemoFlow WithRoutineSteps(const TDemoFlow& flow) {
    // The process prefix is the text before the underscore of the first code that has one,
    // searched step by step. For Overig the first code "ov1.1" has none, so the prefix comes from
    // "ov1_1-2" and is "ov1".
    std::string process;
    for (const TDemoStep& step : flow.Steps) {
        for (const std::string& code : step.Codes) {
            if (process.empty() && code.find('_') != std::string::npos)
                process = code.substr(0, code.find('_'));
        }
    }
    // A flow with no underscore code at all (DhOud here) gets the dotted routine numbers instead
    // of edge codes.
    const bool dotted = process.empty();
    // For DhNieuw, code("20-21", "6.1.1") gives "dh1_20-21"; for DhOud it gives "6.1.1".
    auto code = [&](const char* edge, const char* step) {
        return dotted ? std::string(step) : process + "_" + edge;
    };
    // before[0] is the acknowledgement and goes right after the first step. The other six (advice
    // requests and receipts, draft decision and its initials) go together after the run of Normal
    // steps that follows.
    const std::vector<TDemoStep> before = {
        S({code("20-21", "6.1.1")}, 0.9, 0, 2, qIntake),
        S({code("21-22", "6.1.2")}, 0.8, 1, 5, qAdvies),
        S({code("22-23", "6.2.1")}, 0.8, 3, 15, qAdvies),
        S({code("23-24", "6.2.2")}, 0.6, 1, 5, qAdvies),
        S({code("24-25", "6.3.1")}, 0.6, 3, 15, qAdvies),
        S({code("25-26", "10.2.a.1")}, 0.8, 1, 5, qBesluit),
        S({code("26-27", "10.2.b.1")}, 0.8, 0, 3, qBesluit),
    };
    // Dispatch and archiving go right after the Decision step, or at the very end when a flow has
    // no Decision step.
    const std::vector<TDemoStep> after = {
        S({code("27-28", "12.1.1")}, 0.9, 0, 3, qVerzenden),
        S({code("28-29", "12.2.1")}, 0.7, 5, 30, qVerzenden),
    };
    // Name and intake code are copied unchanged; only the steps are rebuilt.
    TDemoFlow out{flow.Name, flow.IntakeCode, {}};
    std::size_t i = 0;
    // The first step is taken whatever its kind, so every flow passed in needs at least one step;
    // each flow built below has one.
    out.Steps.push_back(flow.Steps[i++]);
    out.Steps.push_back(before[0]);
    // Normal steps up to the first Refusal or Decision step stay ahead of the advice and
    // draft-decision block.
    for (; i < flow.Steps.size() && flow.Steps[i].Kind == TDemoStepKind::Normal; ++i)
        out.Steps.push_back(flow.Steps[i]);
    out.Steps.insert(out.Steps.end(), before.begin() + 1, before.end());
    // Refusal steps, and any Normal steps among or after them, sit between the draft decision and
    // the closing decision. For DhNieuw these are its two refusals, "dh1_12a1-12a2" and
    // "dh1_10c1-10c4".
    for (; i < flow.Steps.size() && flow.Steps[i].Kind != TDemoStepKind::Decision; ++i)
        out.Steps.push_back(flow.Steps[i]);
    // Only the first Decision step is singled out; dispatch and archiving follow it.
    if (i < flow.Steps.size())
        out.Steps.push_back(flow.Steps[i++]);
    out.Steps.insert(out.Steps.end(), after.begin(), after.end());
    // Steps after the decision, such as "dh1_10c5-13", come last. DhBeheerders becomes: intake
    // step, acknowledgement, "dh10I_2a-2c", the six routine steps, the refusal, the decision, then
    // dispatch and archiving, 13 steps in all.
    for (; i < flow.Steps.size(); ++i)
        out.Steps.push_back(flow.Steps[i]);
    return out;
}

// Fills one slot per flow kind, indexed by the enum's value. Every kind before kCount is filled
// below before routine steps are spliced in, since WithRoutineSteps reads the first step of each
// flow.
std::vector<TDemoFlow> BuildFlows() {
    std::vector<TDemoFlow> f(static_cast<std::size_t>(TDemoFlowKind::kCount));

    // Its intake code equals DemoIntakeCode(1, false).
    f[int(TDemoFlowKind::DhNieuw)] = {"Drank- en Horecavergunning, nieuwe aanvraag",
                                      "iadr1_0-1a",
                                      {
                                          S({"dh1_5a-5b"}, 1, 0, 1, qIntake),
                                          S({"dh1_5b-5c"}, 0.9, 1, 3, qIntake),
                                          S({"dh1_5e-7a"}, 0.25, 5, 15, qAanvulling),
                                          S({"dh1_7a-5c"}, 0.2, 3, 12, qAanvulling),
                                          S({"dh1_8a-8b", "dh1_8a-8c"}, 0.9, 2, 10, qInrichting),
                                          S({"dh1_8b-8e", "dh1_8b-8f"}, 0.9, 5, 30, qInrichting),
                                          S({"dh1_9a-9c", "dh1_9a-9b"}, 0.9, 1, 7, qLeidinggevenden),
                                          S({"dh1_9d-10bb1"}, 0.9, 3, 25, qLeidinggevenden),
                                          S({"dh1_10bb1-10c1"}, 0.6, 1, 10, qAdvies),
                                          S({"dh1_7d-7e"}, 0.03, 2, 10, qHandhaving),
                                          S({"dh1_7f-11c"}, 0.03, 2, 10, qHandhaving),
                                          S({"dh1_12c1-12c2"}, 0.02, 5, 20, qHandhaving),
                                          S({"dh1_5c-11b", "dh1_10a1-11b", "dh1_10bb1-11b", "dh1_10bb2-11b",
                                             "dh1_8d-11b", "dh1_5d-11b", "dh1_9a-11a", "dh1_9c-11b"},
                                            1, 2, 10, qBesluit, K::Refusal),
                                          S({"dh1_11b-12b1"}, 0.8, 14, 30, qBesluit, K::Refusal),
                                          S({"dh1_12a1-12a2"}, 0.015, 5, 20, qHandhaving),
                                          S({"dh1_10c1-10c4"}, 0.8, 1, 5, qBesluit),
                                          S({"dh1_10c4-10c5"}, 1, 1, 6, qVerzenden, K::Decision),
                                          S({"dh1_10c5-13"}, 0.7, 1, 5, qVerzenden),
                                      }};

    // DhWijziging and DhBeheerders share "iadr2_0-1a", which is DemoIntakeCode(1, true).
    f[int(TDemoFlowKind::DhWijziging)] = {
        "Drank- en Horecavergunning, wijziging inrichting",
        "iadr2_0-1a",
        {
            S({"dh13_1a-1b"}, 1, 0, 1, qIntake),
            S({"dh13_1b-1c"}, 0.9, 1, 5, qInrichting),
            S({"dh13_1c-1e", "dh13_1c-1d"}, 0.9, 2, 10, qLeidinggevenden),
            S({"dh13_1e-10c3", "dh13_1e-10c1"}, 0.85, 3, 25, qLeidinggevenden),
            S({"dh13_1e-11b", "dh13_1c-11b"}, 1, 2, 10, qBesluit, K::Refusal),
            S({"dh13_12b1-12b2"}, 0.8, 10, 30, qBesluit, K::Refusal),
            S({"dh13_10c3-10c4"}, 0.7, 1, 5, qBesluit),
            S({"dh13_10c4-10c5"}, 1, 1, 6, qVerzenden, K::Decision),
        }};

    f[int(TDemoFlowKind::DhBeheerders)] = {
        "Drank- en Horecavergunning, wijziging beheerdersbijlage",
        "iadr2_0-1a",
        {
            S({"dh10I_1-2a", "dh10I_1-2b"}, 1, 0, 1, qIntake),
            S({"dh10I_2a-2c", "dh10I_2b-2c"}, 0.9, 2, 15, qLeidinggevenden),
            S({"dh10I_2c-11a"}, 1, 2, 10, qBesluit, K::Refusal),
            S({"dh10I_2c-3"}, 1, 1, 10, qVerzenden, K::Decision),
        }};

    // The dotted step numbers of the workflow used before the edge codes came in.
    f[int(TDemoFlowKind::DhOud)] = {
        "Drank- en Horecavergunning (oude werkstroom)",
        "",
        {
            S({"5.1.1.2"}, 1, 0, 1, qIntake),
            S({"5.1.1.3"}, 0.8, 1, 3, qIntake),
            S({"5.6b.1", "5.6c.1", "5.2b.1", "5.2c.1"}, 0.2, 5, 15, qAanvulling),
            S({"5.7.b2.2", "5.5.b.2", "5.3b.1"}, 0.1, 5, 15, qAanvulling),
            S({"8.7.1.1.1", "8.7.2.1.1"}, 0.9, 2, 10, qInrichting),
            S({"8.7.1.2.1", "8.7.2.2.1"}, 0.9, 5, 30, qInrichting),
            S({"9.2.a.1", "9.4.a.1"}, 0.9, 1, 7, qLeidinggevenden),
            S({"9.2.d.1", "9.4.d.1"}, 0.85, 3, 25, qLeidinggevenden),
            S({"9.2.d.2", "9.2.d.3", "9.4.d.2", "9.4.d.3", "8.29.2", "8.7.11b.2", "7.1.2b.1", "5.d.4"}, 0.04,
              2, 10, qHandhaving),
            S({"7.1.2d.2", "5.6e.2.1", "7.1.2b.1"}, 0.03, 2, 10, qHandhaving),
            S({"11.1.c-I.1"}, 0.015, 5, 20, qHandhaving),
            S({"11.1.a-I.1", "11.1.a-II.a-1.1", "11.1.a-II.a-2.1", "11.1.a-III.1", "11.1.a-II.b-1.1",
               "11.1.a-II.b-2.1", "11.1.a-IV.1", "11.1.a-Va.1"},
              0.02, 5, 20, qHandhaving),
            S({"9.2.d.4", "9.4.d.4", "9.4.d.5", "8.7.11b.3", "5.8.c.2", "5.5.2", "10.1.3", "10.1.4", "10.1.5",
               "10.1.6"},
              1, 2, 10, qBesluit, K::Refusal),
            S({"11.1.b-I.1", "11.1.b-II.1", "11.1.b-III.1", "11.1.b-IVo.1", "11.1.b-IV.1", "11.1.b-Va.1",
               "11.1.b-Vb.1", "11.1.b-VI.1"},
              0.8, 10, 30, qBesluit, K::Refusal),
            S({"10.2.d.1", "10.4.d.1"}, 1, 1, 6, qVerzenden, K::Decision),
        }};

    // Like the other control and enforcement flows, Bibob, Overig and DhOud, this one has an empty
    // IntakeCode.
    f[int(TDemoFlowKind::DhControle)] = {
        "Controle Drank- en Horecawet",
        "",
        {
            S({"dh2_1a-1b"}, 1, 0, 1, qToezicht),
            S({"dh2_1b-2a", "dh2_1c-2a", "dh2_1e-7a"}, 0.3, 5, 15, qToezicht),
            S({"dh2_7a-7b"}, 0.15, 5, 15, qToezicht),
            S({"dh2_7d-7e"}, 0.1, 3, 10, qHandhaving),
            S({"dh2_7f-11c"}, 0.08, 3, 10, qHandhaving),
            S({"dh2_11c-12c1"}, 0.06, 10, 30, qHandhaving),
            S({"dh2_2a-13"}, 1, 1, 10, qToezicht, K::Decision),
        }};

    f[int(TDemoFlowKind::DhHercontrole)] = {
        "Hercontrole Drank- en Horecawet",
        "",
        {
            S({"dh3_1a-1d", "dh3_1a-1b"}, 1, 0, 1, qToezicht),
            S({"dh3_1b-2a", "dh3_1e-7a"}, 0.3, 5, 15, qToezicht),
            S({"dh3_8a-8b", "dh3_8a-8c"}, 0.7, 2, 10, qInrichting),
            S({"dh3_8c-8f", "dh3_8b-8f"}, 0.7, 5, 30, qInrichting),
            S({"dh3_9a-9c", "dh3_9a-9b"}, 0.7, 1, 7, qLeidinggevenden),
            S({"dh3_9c-9d", "dh3_9c-11a"}, 0.7, 3, 25, qLeidinggevenden),
            S({"dh3_8d-11a", "dh3_1d-11a", "dh3_9a-11a", "dh3_9c-11a", "dh3_7b-11a"}, 0.1, 2, 10,
              qHandhaving),
            S({"dh3_7d-11c", "dh3_7f-11c"}, 0.08, 2, 10, qHandhaving),
            S({"dh3_11a-12a1", "dh3_11c-12c1"}, 0.07, 10, 30, qHandhaving),
            S({"dh3_2a-13"}, 1, 1, 10, qToezicht, K::Decision),
        }};

    // Every step here uses the Handhaving queue. The routine steps added later keep their own
    // queues: intake, advice, decision and dispatch.
    f[int(TDemoFlowKind::DhHandhaving)] = {"Handhaving Drank- en Horecawet",
                                           "",
                                           {
                                               S({"dh14_1-11a", "dh14_1-11c"}, 1, 0, 1, qHandhaving),
                                               S({"dh14_11a-12", "dh14_11c-12"}, 0.8, 10, 40, qHandhaving),
                                               S({"dh14_12-13"}, 1, 5, 20, qHandhaving, K::Decision),
                                           }};

    f[int(TDemoFlowKind::BibobControle)] = {"Bibob-toets",
                                            "",
                                            {
                                                S({"bb1_1a-1b", "bb1_1a-2a"}, 1, 0, 1, qAdvies),
                                                S({"bb1_2a-3"}, 0.8, 10, 40, qAdvies),
                                                S({"bb1_3-4"}, 1, 5, 20, qBesluit, K::Decision),
                                            }};

    // Only Normal steps come before the refusals, so the routine block lands after "ex1_10a-10b".
    f[int(TDemoFlowKind::ExNieuw)] = {
        "Exploitatievergunning, nieuwe aanvraag",
        "iaex1_0-1a",
        {
            S({"ex1_5a-5b"}, 1, 0, 1, qIntake),
            S({"ex1_5b-5c"}, 0.9, 1, 3, qIntake),
            S({"ex1_5c-5d"}, 0.2, 5, 15, qAanvulling),
            S({"ex1_10a-10b"}, 0.9, 5, 30, qAdvies),
            S({"ex1_8-11b", "ex1_6-11b", "ex1_9-11b", "ex1_5d-11b", "ex1_10bb1-11b", "ex1_10bb2-11b"}, 1, 2,
              10, qBesluit, K::Refusal),
            S({"ex1_11b-12b"}, 0.8, 10, 30, qBesluit, K::Refusal),
            S({"ex1_10b-10c"}, 1, 1, 8, qVerzenden, K::Decision),
        }};

    // ExWijziging and ExOmzetting share the intake code "iaex2_0-1a" and differ only in their own
    // codes.
    f[int(TDemoFlowKind::ExWijziging)] = {"Exploitatievergunning, wijziging",
                                          "iaex2_0-1a",
                                          {
                                              S({"ex2_5a-5b"}, 1, 0, 1, qIntake),
                                              S({"ex2_5b-10a"}, 0.8, 5, 20, qAdvies),
                                              S({"ex2_10a-10b"}, 1, 1, 8, qVerzenden, K::Decision),
                                          }};

    f[int(TDemoFlowKind::ExOmzetting)] = {"Exploitatievergunning, omzetting",
                                          "iaex2_0-1a",
                                          {
                                              S({"ex3_5a-5b"}, 1, 0, 1, qIntake),
                                              S({"ex3_5b-10a"}, 0.8, 5, 20, qAdvies),
                                              S({"ex3_10a-10b"}, 1, 1, 8, qVerzenden, K::Decision),
                                          }};

    f[int(TDemoFlowKind::Aanwezigheid)] = {"Aanwezigheidsvergunning speelautomaten",
                                           "iaau1_0-1a",
                                           {
                                               S({"aw1_1a-1b", "aw1_1a-2a"}, 1, 0, 1, qIntake),
                                               S({"aw1_1b-1d", "aw1_2a-2c"}, 0.9, 3, 20, qAdvies),
                                               S({"aw1_1d-3", "aw1_2c-3"}, 1, 1, 8, qVerzenden, K::Decision),
                                           }};

    f[int(TDemoFlowKind::Artikel35)] = {"Ontheffing artikel 35 Drank- en Horecawet",
                                        "iaa35_0-1a",
                                        {
                                            S({"dh15_1a-1a2", "dh15_1a-2", "dh15_1a-1b"}, 1, 0, 1, qIntake),
                                            S({"dh15_1b-1d", "dh15_2-4"}, 0.9, 2, 10, qAdvies),
                                            S({"dh15_4-5", "dh15_1d-5"}, 1, 1, 6, qVerzenden, K::Decision),
                                        }};

    f[int(TDemoFlowKind::Evenement)] = {"Evenementenvergunning",
                                        "iaev1_0-1a",
                                        {
                                            S({"ev1_1a-1b", "ev1_1a-4a"}, 1, 0, 1, qIntake),
                                            S({"ev1_1b-2a"}, 0.8, 2, 10, qAdvies),
                                            S({"ev1_2a-3c"}, 0.8, 5, 25, qAdvies),
                                            S({"ev1_3c-4a1"}, 0.9, 1, 7, qBesluit),
                                            S({"ev1_4a1-4a2"}, 1, 1, 6, qVerzenden, K::Decision),
                                        }};

    f[int(TDemoFlowKind::Voorlopig)] = {"Voorlopige vergunning",
                                        "iavv1_0-1a",
                                        {
                                            S({"vt1_1-2"}, 1, 0, 1, qIntake),
                                            S({"vt1_2-5"}, 0.9, 2, 10, qAdvies),
                                            S({"vt1_5-6"}, 1, 1, 6, qVerzenden, K::Decision),
                                        }};

    // "ov1.1" has no underscore, so DemoEdgeCodes leaves it out. WithRoutineSteps still finds the
    // prefix "ov1" in the next step.
    f[int(TDemoFlowKind::Overig)] = {"Overige aanvraag",
                                     "",
                                     {
                                         S({"ov1.1"}, 1, 0, 1, qIntake),
                                         S({"ov1_1-2"}, 0.9, 2, 15, qAdvies),
                                         S({"ov1_2-3"}, 1, 1, 10, qVerzenden, K::Decision),
                                     }};
    // Routine steps are added once per flow, after every flow is in place. A second pass would
    // splice them in again.
    for (TDemoFlow& flow : f)
        flow = WithRoutineSteps(flow);
    return f;
}

}  // namespace

// The table is built on the first call, using the thread-safe initialisation C++ gives
// function-local statics, and the returned reference stays valid for the rest of the run. kind
// must be a real flow kind; kCount lies past the end of the table.
const TDemoFlow& DemoFlow(TDemoFlowKind kind) {
    static const std::vector<TDemoFlow> flows = BuildFlows();
    return flows[static_cast<std::size_t>(kind)];
}

// Product types are matched by number only. Types 1, 3, 24 and 27 have a change variant; for
// example DemoIntakeCode(3, true) gives "iaex2_0-1a". The other listed types return one code
// either way, and any unlisted type returns an empty string.
std::string DemoIntakeCode(int produktType, bool change) {
    switch (produktType) {
        case 1:
            return change ? "iadr2_0-1a" : "iadr1_0-1a";
        case 3:
            return change ? "iaex2_0-1a" : "iaex1_0-1a";
        case 5:
            return "iaau1_0-1a";
        case 9:
            return "iaa35_0-1a";
        case 22:
            return "iaev1_0-1a";
        case 23:
            return "iavv1_0-1a";
        case 24:
            return change ? "iavs2_0-1a" : "iavs1_0-1a";
        case 25:
            return "iaes1_0-1a";
        case 26:
            return "iaea1_0-1a";
        case 27:
            return change ? "iaon2_0-1a" : "iaon1_0-1a";
        case 28:
            return "iabz1_0-1a";
        default:
            return "";
    }
}

// Ten names in TDemoQueue order, so queue q is names[q - 1]: qBesluit, value 6, maps to
// "Besluitvorming".
const std::vector<std::string>& DemoQueueNames() {
    static const std::vector<std::string> names = {
        "Nieuwe aanvragen", "Wacht op aanvulling", "Controle inrichtingseisen", "Toets leidinggevenden",
        "Advies en Bibob",  "Besluitvorming",      "Verzenden besluit",         "Controle en toezicht",
        "Handhaving",       "Bezwaar en beroep"};
    return names;
}

// Reads the flows after the routine steps are spliced in, so codes such as "dh1_20-21" are
// included. Codes come in order of flow kind, then step, then alternative.
std::vector<std::string> DemoEdgeCodes() {
    std::vector<std::string> codes;
    // Keeps only codes with an underscore, so dotted numbers and empty intake codes drop out. It
    // skips a code already listed; the linear search keeps first-seen order.
    auto add = [&](const std::string& code) {
        if (code.find('_') != std::string::npos &&
            std::find(codes.begin(), codes.end(), code) == codes.end()) {
            codes.push_back(code);
        }
    };
    for (int k = 0; k < static_cast<int>(TDemoFlowKind::kCount); ++k) {
        const TDemoFlow& flow = DemoFlow(static_cast<TDemoFlowKind>(k));
        for (const TDemoStep& step : flow.Steps) {
            for (const std::string& code : step.Codes)
                add(code);
        }
    }
    // Intake codes are not in any flow's steps, so they are added here for each product type
    // DemoIntakeCode knows. For types without a change variant the second call repeats the first
    // and is dropped as a duplicate.
    for (int pt : {1, 3, 5, 9, 22, 23, 24, 25, 26, 27, 28}) {
        add(DemoIntakeCode(pt, false));
        add(DemoIntakeCode(pt, true));
    }
    return codes;
}

// Reads the from-state between the first underscore and the first hyphen after it, and counts only
// "0". "iadr1_0-1a" gives "0" and is a start; "dh1_5a-5b" gives "5a" and "dh14_1-11a" gives "1",
// so neither is.
bool DemoIsStartEdge(const std::string& code) {
    const auto underscore = code.find('_');
    if (underscore == std::string::npos)
        return false;
    // When no hyphen follows, find returns npos and the unsigned length becomes huge, so substr
    // takes the rest of the code. For example, "x_0" counts as a start.
    const std::string from = code.substr(underscore + 1, code.find('-', underscore) - underscore - 1);
    return from == "0";
}
