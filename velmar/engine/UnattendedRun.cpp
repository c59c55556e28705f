/*
 * Runs the update without a display. Boxes go to the log and the error stream, and every question
 * is answered with yes. The area comes from the --gebied option, and the view writes messages and
 * the summary to the console streams. RunUnattended builds the engine, database and data layer
 * around these, drives TVelmarFlow through start-up and then the update or the trial, and turns
 * the outcome into an exit code.
 */
#include "UnattendedRun.h"

#include <ostream>

#include "WordProcessor.h"
#include "uLog.h"
#include "xolib.h"

TUnattendedPrompts::TUnattendedPrompts(std::ostream& err) : err_(err) {}

void TUnattendedPrompts::Show(const std::string& kind, const std::string& text) {
    AppLog().AddLog(ltStandard, kind + ": " + text);
    // std::endl flushes, so each box text appears at once, also before a long step.
    err_ << kind << ": " << text << std::endl;
}

void TUnattendedPrompts::Error(const std::string& text) {
    Show("Fout", text);
}
void TUnattendedPrompts::Warning(const std::string& text) {
    Show("Waarschuwing", text);
}
void TUnattendedPrompts::Information(const std::string& text) {
    Show("Informatie", text);
}
void TUnattendedPrompts::Notice(const std::string& text) {
    Show("Melding", text);
}

bool TUnattendedPrompts::AskYesNo(const std::string& text) {
    // The answer is written with the question, so the log shows what was agreed to.
    Show("Vraag", text + " -> Ja");
    return true;
}

int TOptionAreaChooser::ChooseArea(TFbQuery& areas) {
    const bool hasName = areas.HasField("beschrijving");
    const std::string wanted = Trim(option_);
    std::string list;
    std::vector<std::pair<int, std::string>> matches;
    // Every row goes into the list, so an error can name all areas, not only those that match.
    for (areas.First(); !areas.Eof(); areas.Next()) {
        // Without a gebiedid field each area counts as id 0.
        int id = areas.HasField("gebiedid") ? areas.FieldByName("gebiedid").AsInteger() : 0;
        std::string name = hasName ? areas.FieldByName("beschrijving").AsString() : "";
        list += "\n  " + std::to_string(id) + (name.empty() ? "" : "  " + name);
        // Number and name are both compared on each row: with --gebied 3, area 3 matches by id;
        // with --gebied " noord ", an area described "Noord" matches after trimming and without
        // regard to case. A value equal to one area's id and another's name gives two matches.
        if (!wanted.empty() && (wanted == std::to_string(id) || SameText(wanted, Trim(name)))) {
            matches.emplace_back(id, name);
        }
    }
    if (wanted.empty()) {
        throw TAreaNotChosen(
            "Er zijn meerdere gebieden met een eigen map voor de brondocumenten. Geef het gebied op met "
            "--gebied NUMMER of --gebied NAAM; de gebieden zijn:" +
            list);
    }
    // Zero matches reads "bestaat niet", two or more "is niet eenduidig"; both raise with the full
    // list.
    if (matches.size() != 1) {
        throw TAreaNotChosen(
            "Het gebied '" + wanted + "' " + (matches.empty() ? "bestaat niet" : "is niet eenduidig") +
            ". Geef het gebied op met --gebied NUMMER of --gebied NAAM; de gebieden zijn:" + list);
    }
    AppLog().AddLog(ltStandard, "Gebied gekozen met --gebied: " + std::to_string(matches[0].first) + " " +
                                    matches[0].second);
    return matches[0].first;
}

void TOptionAreaChooser::ChosenAreaHasNoFolder(int gebiedId) {
    // Always raises, so a run without a window stops rather than use another folder.
    throw TAreaNotChosen(
        "Het gebied " + std::to_string(gebiedId) +
        " heeft geen eigen map voor de brondocumenten; geef met --gebied een gebied op dat er een "
        "heeft");
}

void TConsoleView::ShowMelding(const std::string& text) {
    out_ << text << std::endl;
}

void TConsoleView::ShowSummary(const std::vector<std::string>& lines,
                               const std::vector<std::string>& notFound) {
    for (const std::string& line : lines) {
        out_ << line << std::endl;
    }
    if (!notFound.empty()) {
        err_ << "Waarschuwing: " << notFound.size()
             << (notFound.size() == 1 ? " document is" : " documenten zijn") << " niet gevonden:";
        for (const std::string& item : notFound) {
            err_ << "\n- " << item;
        }
        err_ << std::endl;
    }
}

int RunUnattended(const std::string& programFolder, const std::string& caption, std::ostream& out,
                  std::ostream& err, const TUnattendedOptions& options) {
    TVelmarFlow::ConfigureLog(programFolder);
    TUnattendedPrompts prompts(err);
    TWordProcessor word;
    TmodDocUpdate engine(prompts, word);
    engine.SetProgramFolder(programFolder);
    engine.SetRetryInterrupted(options.HerhaalOnderbroken ? TmodDocUpdate::TRetryInterrupted::Yes
                                                          : TmodDocUpdate::TRetryInterrupted::No);
    TmodDatabase database(prompts);
    database.SetSettingsFileName(programFolder + "nelo.ini");
    TOptionAreaChooser areas(options.Gebied);
    TmodData data(database, areas);
    TConsoleView view(out, err);
    TVelmarFlow flow(engine, database, data, prompts, view);
    // Starts at 1, so a run that returns false or raises anything other than TAreaNotChosen ends
    // with 1.
    int code = 1;
    try {
        // When StartUp returns false, neither the trial nor the update is started.
        if (flow.StartUp(caption) && (options.Proef ? flow.RunTrial() : flow.RunUpdate())) {
            code = 0;
        }
    } catch (const TAreaNotChosen& e) {
        AppLog().AddLog(ltStandard, "Exception raised: '" + std::string(e.what()) + "'");
        err << "Fout: " << e.what() << std::endl;
        code = 2;
    } catch (const std::exception& e) {
        AppLog().AddLog(ltStandard, "Exception raised: '" + std::string(e.what()) + "'");
        err << "Fout: " << e.what() << std::endl;
    }
    // Flushed after both caught cases, so the log holds the error before the process exits.
    AppLog().Flush();
    return code;
}
