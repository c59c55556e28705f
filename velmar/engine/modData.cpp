/*
 * Finds the document folder from database settings: setting 101 for the whole municipality first,
 * then a distinct per-area value overrides it, and when areas hold different folders the area
 * chooser decides whose value wins. A found folder is kept in FDocDirChosen, so later calls skip
 * the database.
 */
#include "modData.h"

#include "FbQuery.h"
#include "uLog.h"
#include "xodblib.h"
#include "xolib.h"

TmodData::TmodData(TmodDatabase& database, IAreaChooser& areaChooser)
    : database_(database), areaChooser_(areaChooser) {}

std::string TmodData::GetDocDir() {
    // Only a found folder is remembered; while the result is still "onbekend !!" every call
    // queries the database again.
    if (!FDocDirChosen.empty()) {
        return FDocDirChosen;
    }
    std::string result = "onbekend !!";
    {
        TFbQuery& q = database_.OpenQuery("select waarde from instelling where instellingid = 101");
        TQueryGuard closer(q);
        if (!q.IsEmpty() && !FieldAsText(q, "waarde").empty()) {
            result = AddTrailingBackslash(FieldAsText(q, "waarde"));
            FDocDirChosen = result;
        }
    }
    try {
        bool several = false;
        {
            TFbQuery& q =
                database_.OpenQuery("select distinct(waarde) from gebiedinst where instellingnr = 101");
            TQueryGuard closer(q);
            // Counts distinct folders, not areas: two areas sharing one folder give one row and no
            // choice is asked.
            several = q.RecordCount() > 1;
            if (!q.IsEmpty() && !FieldAsText(q, "waarde").empty()) {
                result = AddTrailingBackslash(FieldAsText(q, "waarde"));
                FDocDirChosen = result;
            }
        }
        if (several) {
            int gebiedId = 0;
            {
                TFbQuery& areas = database_.OpenQuery("select * from gebied");
                TQueryGuard closer(areas);
                gebiedId = areaChooser_.ChooseArea(areas);
            }
            TFbQuery& q = database_.OpenQueryFmt(
                "select waarde from gebiedinst where instellingnr = 101 and gebiednr = %d", gebiedId);
            TQueryGuard closer(q);
            if (!q.IsEmpty() && !FieldAsText(q, "waarde").empty()) {
                result = AddTrailingBackslash(FieldAsText(q, "waarde"));
                FDocDirChosen = result;
            } else {
                // If this does not raise, result keeps the folder read before, here the first
                // distinct area value.
                areaChooser_.ChosenAreaHasNoFolder(gebiedId);
            }
            AppLog().AddLogFmt(ltStandard, "Gebied %d gekozen; de brondocumenten staan in %s", gebiedId,
                               result);
        }
    } catch (const TAreaNotChosen&) {
        // Rethrown unchanged; any other error is only logged and leaves the folder found so far.
        throw;
    } catch (const std::exception& e) {
        // A database without area settings simply has none.
        if (OnLog) {
            OnLog(this, e.what(), 1);
        }
    }
    return result;
}
