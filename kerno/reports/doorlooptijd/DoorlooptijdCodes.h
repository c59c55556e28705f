#pragma once

#include <string>
#include <vector>

// The three lead-time reports ("Inrichtingseisen", "Leidinggevenden", "Vergunning"): the flags that open
// and close the stage each one measures, their titles and axis texts.

enum class TDoorlooptijdModule { Inrichting, Leiding, Vergunning };

enum class TFlagRole { Other, Start, End };

struct TDoorlooptijdDef {
    TDoorlooptijdModule Module;
    // Every code the statement reads, in the order its terms enter the query.
    std::vector<std::string> QueryCodes;
    std::vector<std::string> StartCodes;
    // The end codes; when EndIsAnyOther, every other non-empty code ends a stage.
    std::vector<std::string> EndCodes;
    bool EndIsAnyOther = false;

    // "%s" twice: the two dates of the period.
    std::string StartDatumTitle;
    std::string AantalTitle;
    std::string StartDatumBottomTitle;
    std::string AantalBottomTitle;
    std::string AantalLeftTitle;
    bool AantalLegend = false;
    // The bottom axis of the start-date chart runs from Van + StartAxisFrom to Tot + StartAxisTo days.
    double StartAxisFrom = 0;
    double StartAxisTo = 0;
};

const TDoorlooptijdDef& DoorlooptijdModule(TDoorlooptijdModule module);

// Whether a code opens, closes or does not concern the module's stage.
TFlagRole FlagRole(const TDoorlooptijdDef& def, const std::string& code);
