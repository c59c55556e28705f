/*
 * Holds the registry of report modules. Each entry pairs a module's key, group and caption with a
 * factory for its frame, and a built module also carries a pointer to its spec. The Module
 * overloads build entries from either a bare description or a spec, and FrameOf and NotYet make
 * the frame factories. The registry and the group names are built once, on first use, and live for
 * the rest of the run, so pointers returned by FindReportModule stay valid.
 */
#include "ReportModules.h"

#include "aanvraagEnVerlening.h"
#include "afgerondeAanvragen.h"
#include "bestuurlijkeMaatregelen.h"
#include "bezwaarEnBeroep.h"
#include "evenementenkalender.h"
#include "exportMsExcel.h"
#include "gestarteZaken.h"
#include "handhaving.h"
#include "inrichtingseisen.h"
#include "leges.h"
#include "leidinggevenden.h"
#include "lopendeAanvragen.h"
#include "publicatieVergunningen.h"
#include "rappels.h"
#include "sfmAanvragen.h"
#include "sfmBakken.h"
#include "sfmBestuurlijkeMaatregel.h"
#include "sfmBezwaarBeroep.h"
#include "sfmDoorlooptijdInrichting.h"
#include "sfmDoorlooptijdLeiding.h"
#include "sfmDoorlooptijdVergunning.h"
#include "sfmEvenementenKalender.h"
#include "sfmExcelExport.h"
#include "sfmGestarteProcessen.h"
#include "sfmHandhaving.h"
#include "sfmLeges.h"
#include "sfmLopendeAanvragen.h"
#include "sfmNietBeschikbaar.h"
#include "sfmPublicatieVergunningen.h"
#include "sfmRappel.h"
#include "sfmSubjecten.h"
#include "sfmVergunningAanvraagVerlening.h"
#include "sfmVergunningen.h"
#include "sfmVerleendeVergunningen.h"
#include "sfmVoornemen.h"
#include "sfmWetDwangsom.h"
#include "subjecten.h"
#include "vergunning.h"
#include "vergunningen.h"
#include "verleendeVergunningen.h"
#include "voornemens.h"
#include "werkvoorraad.h"
#include "wetDwangsom.h"

namespace {

using namespace ReportGroup;

template <typename Frame>
TFrameClass FrameOf() {
    // The factory constructs a Frame with owner as its parent and returns the new frame.
    return [](QWidget* owner) -> TsfmMamaFrame* { return new Frame(owner); };
}

TFrameClass NotYet(const std::string& description) {
    // The description is captured by value, so the factory carries its own copy.
    return [description](QWidget* owner) -> TsfmMamaFrame* {
        return new TsfmNietBeschikbaar(owner, description);
    };
}

// A module not built yet: it shows "nog niet beschikbaar" and is skipped by batch export.
[[maybe_unused]] TReportModule Module(const char* tag, int group, const char* description,
                                      TFrameClass frame = nullptr) {
    // Without a frame the module gets the "not yet" frame. Leaving out the spec and the text
    // extension is what marks a module as not built.
    return TReportModule{tag,     group, description, frame ? std::move(frame) : NotYet(description),
                         nullptr, ""};
}

// A built module: its spec and its frame, and the extension of the text file its own export writes, if any.
TReportModule Module(const TReportModuleSpec& spec, TFrameClass frame, std::string textExtension = "") {
    // Key, group and caption are copied from the spec, and Spec points at the spec passed in, so
    // that object must outlive the registry.
    return TReportModule{spec.Key,         spec.Group, spec.Caption,
                         std::move(frame), &spec,      std::move(textExtension)};
}

}  // namespace

const std::vector<std::string>& ReportGroups() {
    // A module's Group indexes this list: 0 is "Algemeen", 4 is "Leges".
    static const std::vector<std::string> groups{"Algemeen", "Stappen", "Doorlooptijden", "Export", "Leges"};
    return groups;
}

// One line per module, in the order of the tree. A module that is built replaces its line
//     Module("verleendeVergunningen", Algemeen, "Verleende vergunningen"),
// by
//     Module(VerleendeVergunningenModule(), FrameOf<TsfmVerleendeVergunningen>()),
// and includes its two headers above.
const std::vector<TReportModule>& ReportModules() {
    // As a static local, the registry is built on the first call and shared after that; the order
    // here gives each module's index. Only the table export names a text extension.
    static const std::vector<TReportModule> modules{
        Module(VerleendeVergunningenModule(), FrameOf<TsfmVerleendeVergunningen>()),
        Module(WerkvoorraadModule(), FrameOf<TsfmBakken>()),
        Module(GestarteZakenModule(), FrameOf<TsfmGestarteProcessen>()),
        Module(AfgerondeAanvragenModule(), FrameOf<TsfmAanvragen>()),
        Module(LopendeAanvragenModule(), FrameOf<TsfmLopendeAanvragen>()),
        Module(AanvraagEnVerleningModule(), FrameOf<TsfmVergunningAanvraagVerlening>()),
        Module(EvenementenkalenderModule(), FrameOf<TsfmEvenementenKalender>()),
        Module(PublicatieVergunningenModule(), FrameOf<TsfmPublicatieVergunningen>()),
        Module(VergunningenModule(), FrameOf<TsfmVergunningen>()),
        Module(SubjectenModule(), FrameOf<TsfmSubjecten>()),
        Module(BezwaarEnBeroepModule(), FrameOf<TsfmBezwaarBeroep>()),
        Module(BestuurlijkeMaatregelenModule(), FrameOf<TsfmBestuurlijkeMaatregel>()),
        Module(RappelsModule(), FrameOf<TsfmRappel>()),
        Module(VoornemensModule(), FrameOf<TsfmVoornemen>()),
        Module(HandhavingModule(), FrameOf<TsfmHandhaving>()),
        Module(InrichtingseisenModule(), FrameOf<TsfmDoorlooptijdInrichting>()),
        Module(LeidinggevendenModule(), FrameOf<TsfmDoorlooptijdLeiding>()),
        Module(VergunningModule(), FrameOf<TsfmDoorlooptijdVergunning>()),
        Module(WetDwangsomModule(), FrameOf<TsfmWetDwangsom>()),
        Module(ExportMsExcelModule(), FrameOf<TsfmExcelExport>(), ".txt"),
        Module(LegesModule(), FrameOf<TsfmLeges>()),
    };
    return modules;
}

const TReportModule* FindReportModule(const std::string& key) {
    // Searches in registry order with an exact, case-sensitive comparison of tags, so for a
    // duplicate tag the first entry wins.
    for (const TReportModule& module : ReportModules()) {
        if (module.Tag == key) {
            return &module;
        }
    }
    // Reached for an unknown key, including an empty one.
    return nullptr;
}
