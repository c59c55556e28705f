/*
 * Fills two parallel lists from the user table, with the fixed "allemaal"/-1 entry first so that
 * index 0 means every user.
 */
#include "GebruikerList.h"

#include "QueryCloser.h"
#include "uFbBaseDatabase.h"

void FillGebruikerList(TFbBaseDatabase& Database, std::vector<int>& IDList, std::vector<std::string>& Names) {
    Names.clear();
    Names.push_back("allemaal");
    IDList.clear();
    IDList.push_back(-1);
    TFbQuery& q = Database.OpenQuery("SELECT * FROM GEBRUIKER ORDER BY NAAM", ltDebug);
    TQueryCloser closer(q);
    for (; !q.Eof(); q.Next()) {
        // A user without a name is left out of both lists, which keeps them aligned.
        if (q.FieldByName("NAAM").IsNull()) {
            continue;
        }
        Names.push_back(q.FieldByName("NAAM").AsString());
        IDList.push_back(q.FieldByName("GEBRUIKERID").AsInteger());
    }
}
