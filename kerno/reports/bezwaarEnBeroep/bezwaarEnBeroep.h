#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"
#include "ResultTable.h"
#include "SqlStatement.h"
#include "SubjectCriteria.h"

class TFbBaseDatabase;

// "Bezwaar en beroep": the objections and appeals whose document date lies in a period, with the subject
// of their case, filtered by type, interim relief and the rulings of the judge, the committee and the
// decision on the objection or appeal.

// Positions of the type list; the position is the stored bezwaarberoeptypenr.
enum TBezwaarBeroepType { bbAlle = 0, bbBezwaar = 1, bbBeroep = 2, bbHogerBeroep = 3 };

struct TBezwaarBeroepCriteria {
    int Type = bbAlle;
    // The period of the document date, both ends included, each with its time of day.
    TDateTime Van = 0;
    TDateTime Tot = 0;
    bool VoVo = false;
    // The chosen ruling texts as the lists show them; empty for the empty item (no condition).
    std::string VrzRechter;
    std::string AdviesABC;
    std::string BobUitspraak;
    TSubjectCriteria Subject;
};

// Which ruling lists can be used for a type and the "VoVo aangevraagd" tick. A list that cannot be used
// sets no condition.
struct TBezwaarBeroepEnabled {
    bool VrzRechter = false;
    bool AdviesABC = false;
    bool BobUitspraak = false;
};
TBezwaarBeroepEnabled BezwaarBeroepEnabled(int Type, bool VoVo);

// The items of the lists, each beginning with the empty item. The two type-dependent lists give only the
// empty item for type 0 (their items are refilled when a type is chosen).
const std::vector<std::string>& BezwaarBeroepTypeItems();
const std::vector<std::string>& AdviesABCItems();
std::vector<std::string> VrzRechterItems(int Type);
std::vector<std::string> BobUitspraakItems(int Type);

// The statement for the criteria, the period and the rulings as parameters; SubjectFilter is the subject
// query of the search screen ("zaaknr in (...)"), empty when it sets no condition. A ruling of a list
// that cannot be used for the criteria (BezwaarBeroepEnabled) sets no condition.
TSqlStatement BezwaarBeroepSql(const TBezwaarBeroepCriteria& Criteria, const TSqlStatement& SubjectFilter);

// The list: six columns, one row per record, ordered by name.
TResultTable ComputeBezwaarBeroep(TFbBaseDatabase& Database, const TBezwaarBeroepCriteria& Criteria);

// The criteria from setting values (control names); raises TSettingError before any SQL runs.
TBezwaarBeroepCriteria BezwaarBeroepCriteriaFromSettings(const TSettingValues& Values, TDateTime Now);

// The criteria in words for the result's heading: the period, the type, the relief and the rulings that
// count, and the subject criteria.
std::vector<std::string> BezwaarBeroepCriteriaLines(const TBezwaarBeroepCriteria& Criteria);

const TReportModuleSpec& BezwaarEnBeroepModule();
