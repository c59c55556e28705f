/*
 * Drives the update tool's steps between the engine, the database, the data layer, the prompts and
 * the view. The constructor gives the engine its document folder through the data layer. StartUp
 * installs the message hook and checks that the instruction files may be written, and RunUpdate or
 * RunTrial then opens the database, runs the engine and shows a summary. RunUpdate holds the
 * program folder's run lock until it returns, and writes the engine's latest version number into
 * neloversie only when the update finished or the release-4 replacement was carried out.
 */
#include "VelmarFlow.h"

#include <optional>

#include "Format.h"
#include "RunLock.h"
#include "uLog.h"
#include "xodblib.h"

TVelmarFlow::TVelmarFlow(TmodDocUpdate& engine, TmodDatabase& database, TmodData& data, IUserPrompts& prompts,
                         IVelmarView& view)
    : engine_(engine), database_(database), data_(data), prompts_(prompts), view_(view) {
    // The folder is asked for on each call, so the engine sees the area's folder once the database
    // is open; the lambda holds this, so the flow must outlive that use.
    engine_.SetDocDirProvider([this] { return data_.GetDocDir(); });
}

// Sets up the shared application log: standard entries only, each dated, written to docupd.txt in
// the given folder.
void TVelmarFlow::ConfigureLog(const std::string& folder) {
    TLog& log = AppLog();
    log.SetLogTypes({ltStandard});
    log.SetLogDate(true);
    log.SetDateFormat("dd-mm-yy hh:nn:ss");
    log.SetLogTheType(false);
    log.SetLogIdentifier(false);
    log.SetPath(folder);
    log.SetLogName("docupd.txt");
    log.SetLogToFile(true);
}

bool TVelmarFlow::StartUp(const std::string& caption) {
    AppLog().AddLog(ltStandard, "Program start");
    AppLog().AddLog(ltStandard, caption);
    // The last message is kept in lastMelding_, and RunUpdate shows it in the error box when the
    // update did not finish.
    engine_.OnMelding = [this](const void*, const std::string& text) {
        lastMelding_ = text;
        view_.ShowMelding(text);
        AppLog().AddLog(ltStandard, "Melding: " + text);
    };
    engine_.DoMelding(
        "Dit programma is gemaakt om de gebruiker te helpen met het vernieuwen van de brondocumenten\r\n"
        "Wanneer u op start drukt, zal het programma, met uw hulp, de documenten aanpassen. Welke dat zijn, "
        "ziet u "
        "in de lijst hieronder.");
    std::string fileName;
    // XMLBeschrijfbaar names the file it may not write; with an empty name no box is shown, but
    // the close timer still starts.
    bool writable = engine_.XMLBeschrijfbaar(fileName);
    if (!writable) {
        if (!fileName.empty()) {
            engine_.DoMelding(
                "Het programma mag niet schrijven op '" + fileName +
                "'. Dit is nodig, anders kan niet worden bijgehouden welke updates al zijn "
                "doorgevoerd. U heeft niet voldoende rechten op het netwerk, neem contact op met uw "
                "netwerkbeheerder.");
            prompts_.Error("Het programma mag niet schrijven op '" + fileName +
                           "'.\rU heeft niet voldoende rechten op het netwerk, neem contact op met uw "
                           "netwerkbeheerder.");
        }
        view_.StartCloseTimer();
    }
    std::vector<std::string> lines;
    engine_.SchrijfStatus(lines);
    view_.ShowStatus(lines);
    view_.SetProgressMaximum(engine_.AantalMeldingen());
    // The caller runs nothing when the instruction files are not writable.
    return writable;
}

bool TVelmarFlow::RunUpdate() {
    // One run at a time per program folder, from the first step to the release: a second run touches
    // nothing, not the database either.
    std::optional<TRunLock> lock;
    try {
        // Held in an optional so the constructor's exception can be caught here while the lock
        // still lasts until return.
        lock.emplace(engine_.ProgramFolder());
    } catch (const XOException& e) {
        engine_.DoMelding(e.what());
        prompts_.Error(e.what());
        return false;
    }
    // The hooks are set only for the run, so StartUp's status display does not step the bar.
    engine_.OnActionProcessed = [this] { view_.StepProgress(); };
    engine_.OnStatus = [this](const std::vector<std::string>& lines) { view_.ShowStatus(lines); };
    view_.SetProgress(0);
    engine_.DoMelding(
        "Het programma wordt gestart, er wordt een connectie gemaakt met de database, zodat duidelijk is "
        "waar de "
        "brondocumenten staan.");
    try {
        database_.Open();
    } catch (...) {
        if (!database_.Active()) {
            view_.StartCloseTimer();
        }
        throw;
    }
    if (!database_.Active()) {
        view_.StartCloseTimer();
    }
    bool completed = false;
    try {
        std::string docDir = data_.GetDocDir();
        engine_.DoMelding("Databaseconnectie werkt\r\nDe brondocumenten staan in " + docDir);
        std::vector<std::string> lines;
        bool finished = engine_.StartUpdate(lines);
        view_.ShowStatus(lines);
        if (!engine_.Results().empty()) {
            ShowSummary(false);
        }
        // CheckFor4 is called only when StartUpdate did not finish: with no instruction files
        // StartUpdate returns false, and the replacement is tried.
        if (finished || engine_.CheckFor4()) {
            view_.HideWindow();
            // The SQL result decides the return value, so a release that could not be written
            // counts as not completed.
            completed = database_.ExecuteSQLLine(Format("update neloversie set docversie = '%s'",
                                                        EscapeSQLString(engine_.LatestVersionNumber())));
            view_.StartCloseTimer();
        } else {
            prompts_.Error(lastMelding_);
        }
        database_.Close();
        engine_.DoMelding("Acties uitgevoerd");
    } catch (...) {
        // The database is closed on both paths before the exception goes on.
        database_.Close();
        throw;
    }
    return completed;
}

void TVelmarFlow::ShowSummary(bool trial) {
    const std::vector<std::string> lines = SummaryLines(engine_.Results(), trial);
    for (const std::string& line : lines) {
        AppLog().AddLog(ltStandard, line);
    }
    view_.ShowSummary(lines, NotFoundDocuments(engine_.Results()));
}

bool TVelmarFlow::RunTrial() {
    engine_.OnActionProcessed = [this] { view_.StepProgress(); };
    view_.SetProgress(0);
    engine_.DoMelding(
        "Proef: het programma kijkt wat de update zou doen en wijzigt niets. Er wordt een connectie gemaakt "
        "met de database, zodat duidelijk is waar de brondocumenten staan.");
    // The trial takes no run lock; when Open gives no connection, it ends before the engine is
    // started.
    database_.Open();
    if (!database_.Active()) {
        engine_.DoMelding("De proef kan niet worden gedaan: er is geen verbinding met de database.");
        return false;
    }
    bool all = false;
    try {
        std::string docDir = data_.GetDocDir();
        engine_.DoMelding("Proef: de brondocumenten staan in " + docDir);
        all = engine_.StartTrial();
        ShowSummary(true);
        database_.Close();
        // Counted from the same results the summary used, so the message agrees with it.
        const std::size_t notFound = NotFoundDocuments(engine_.Results()).size();
        std::string text = all ? "Proef klaar: elke instructie kan worden uitgevoerd"
                               : "Proef klaar: niet elke instructie kan worden uitgevoerd, zie het overzicht";
        if (notFound > 0) {
            text += " (" + std::to_string(notFound) + (notFound == 1 ? " document is" : " documenten zijn") +
                    " niet gevonden)";
        }
        engine_.DoMelding(text + ". Er is niets gewijzigd.");
        // The bar is for the update itself: after a trial it does not stand at done.
        view_.SetProgress(0);
    } catch (...) {
        database_.Close();
        throw;
    }
    return all;
}
