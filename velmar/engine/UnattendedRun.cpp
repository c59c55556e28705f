#include "UnattendedRun.h"

#include <ostream>

#include "WordProcessor.h"
#include "uLog.h"

TUnattendedPrompts::TUnattendedPrompts(std::ostream& err) : err_(err) {}

void TUnattendedPrompts::Show(const std::string& kind, const std::string& text) {
    AppLog().AddLog(ltStandard, kind + ": " + text);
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
    Show("Vraag", text + " -> Ja");
    return true;
}

int TFirstAreaChooser::ChooseArea(TFbQuery& areas) {
    if (areas.IsEmpty()) {
        return 0;
    }
    areas.First();
    return areas.HasField("gebiedid") ? areas.FieldByName("gebiedid").AsInteger() : 0;
}

void TConsoleView::ShowMelding(const std::string& text) {
    out_ << text << std::endl;
}

int RunUnattended(const std::string& programFolder, const std::string& caption, std::ostream& out,
                  std::ostream& err) {
    TVelmarFlow::ConfigureLog(programFolder);
    TUnattendedPrompts prompts(err);
    TWordProcessor word;
    TmodDocUpdate engine(prompts, word);
    engine.SetProgramFolder(programFolder);
    TmodDatabase database(prompts);
    database.SetSettingsFileName(programFolder + "nelo.ini");
    TFirstAreaChooser areas;
    TmodData data(database, areas);
    TConsoleView view(out);
    TVelmarFlow flow(engine, database, data, prompts, view);
    int code = 1;
    try {
        if (flow.StartUp(caption) && flow.RunUpdate()) {
            code = 0;
        }
    } catch (const std::exception& e) {
        AppLog().AddLog(ltStandard, "Exception raised: '" + std::string(e.what()) + "'");
        err << "Fout: " << e.what() << std::endl;
    }
    AppLog().Flush();
    return code;
}
