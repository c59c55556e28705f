/*
 * Runs the merge as plain SQL statements with the ids formatted in, one duplicate after another,
 * and ends the transaction once, after the loop.
 */
#include "PersoonSamenvoeging.h"

#include "uFbBaseDatabase.h"

void VoegPersonenSamen(TFbBaseDatabase& Database, int HoofdPersoonID,
                       const std::vector<int>& DubbelPersoonIDs) {
    try {
        for (int dubbel : DubbelPersoonIDs) {
            if (dubbel == HoofdPersoonID) {
                continue;
            }
            // The person row is deleted last, after every row naming the duplicate by persoonnr
            // has been deleted or moved.
            Database.ExecuteSQLStatementFmt("delete from kind where persoonnr = %d", dubbel);
            Database.ExecuteSQLStatementFmt("delete from shv_persoon where persoonnr = %d", dubbel);
            Database.ExecuteSQLStatementFmt("update documentp set persoonnr = %d where persoonnr = %d",
                                            HoofdPersoonID, dubbel);
            Database.ExecuteSQLStatementFmt("update rolpersoon set persoonnr = %d where persoonnr = %d",
                                            HoofdPersoonID, dubbel);
            Database.ExecuteSQLStatementFmt("update ges_rolpersoon set persoonnr = %d where persoonnr = %d",
                                            HoofdPersoonID, dubbel);
            Database.ExecuteSQLStatementFmt("delete from persoon where persoonid = %d", dubbel);
        }
    } catch (...) {
        // The rollback is issued before the exception is passed on to the caller.
        Database.RollbackRetaining();
        throw;
    }
    Database.CommitRetaining();
}
