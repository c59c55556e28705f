#include "ReportModules.h"

#include "sfmBakken.h"
#include "sfmNietBeschikbaar.h"

namespace {

enum { Algemeen, Stappen, Doorlooptijden, Export, Leges };

template <typename Frame>
TFrameClass FrameOf() {
    return [](QWidget* owner) -> TsfmMamaFrame* { return new Frame(owner); };
}

TFrameClass NotYet(const std::string& description) {
    return [description](QWidget* owner) -> TsfmMamaFrame* {
        return new TsfmNietBeschikbaar(owner, description);
    };
}

TReportModule Module(const char* tag, int group, const char* description, TFrameClass frame = nullptr) {
    return TReportModule{tag, group, description, frame ? std::move(frame) : NotYet(description)};
}

}  // namespace

const std::vector<std::string>& ReportGroups() {
    static const std::vector<std::string> groups{"Algemeen", "Stappen", "Doorlooptijden", "Export", "Leges"};
    return groups;
}

const std::vector<TReportModule>& ReportModules() {
    static const std::vector<TReportModule> modules{
        Module("verleendeVergunningen", Algemeen, "Verleende vergunningen"),
        Module("werkvoorraad", Algemeen, "Werkvoorraad", FrameOf<TsfmBakken>()),
        Module("gestarteZaken", Algemeen, "Gestarte zaken"),
        Module("afgerondeAanvragen", Algemeen, "Afgeronde aanvragen"),
        Module("lopendeAanvragen", Algemeen, "Lopende aanvragen"),
        Module("aanvraagEnVerlening", Algemeen, "Aanvraag en verlening"),
        Module("evenementenkalender", Algemeen, "Evenementenkalender"),
        Module("publicatieVergunningen", Algemeen, "Publicatie vergunningen"),
        Module("vergunningen", Algemeen, "Vergunningen"),
        Module("subjecten", Algemeen, "Subjecten"),
        Module("bezwaarEnBeroep", Algemeen, "Bezwaar en beroep"),
        Module("bestuurlijkeMaatregelen", Algemeen, "Bestuurlijke maatregelen"),
        Module("rappels", Stappen, "Rappels"),
        Module("voornemens", Stappen, "Voornemens"),
        Module("handhaving", Stappen, "Handhaving"),
        Module("inrichtingseisen", Doorlooptijden, "Inrichtingseisen"),
        Module("leidinggevenden", Doorlooptijden, "Leidinggevenden"),
        Module("vergunning", Doorlooptijden, "Vergunning"),
        Module("wetDwangsom", Doorlooptijden, "Wet dwangsom"),
        Module("exportMsExcel", Export, "Export MS Excel"),
        Module("leges", Leges, "Leges"),
    };
    return modules;
}
