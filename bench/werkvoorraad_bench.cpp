// The work-queue report ("Werkvoorraad") computed through the session and the report logic, against the
// same statements run through the raw Firebird OO API, on a demo database (scale 50 is the reference).
// Both paths prepare every statement when they run it, as the report's texts differ per queue and user.
// Goal: the report at most 1.2 times the raw API.
//
// Usage: werkvoorraad_bench DATABASE.fdb [rounds]
//        (make one with: pelvan-demo-db --out /tmp/demo50.fdb --scale 50)

#include <firebird/Interface.h>

#include "BenchResult.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Chart.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"
#include "uLog.h"
#include "werkvoorraad.h"

using namespace Firebird;
using Clock = std::chrono::steady_clock;

namespace {

// Each fetched count plus its queue's description length is added here, and main's exit code
// depends on the total, so the values Run reads are results the program uses.
long long g_sink = 0;

// Runs the report's statements through the raw Firebird OO API on one attachment and one read
// transaction, both held from construction to destruction.
class RawWerkvoorraad {
  public:
    // Attaches as SYSDBA with UTF8 and starts a read-committed, record-version, no-wait
    // transaction; st_ is a ThrowStatusWrapper, so any failing call throws out of the constructor.
    explicit RawWerkvoorraad(const std::string& database)
        : master_(fb_get_master_interface()), status_(master_->getStatus()), st_(status_) {
        IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st_, isc_dpb_lc_ctype, "UTF8");
        IProvider* prov = master_->getDispatcher();
        att_ = prov->attachDatabase(&st_, database.c_str(), dpb->getBufferLength(&st_), dpb->getBuffer(&st_));
        // The provider and the parameter builder are only needed to attach, so they are released
        // as soon as the attachment exists.
        prov->release();
        dpb->dispose();
        IXpbBuilder* tpb = master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st_, isc_tpb_read_committed);
        tpb->insertTag(&st_, isc_tpb_rec_version);
        tpb->insertTag(&st_, isc_tpb_nowait);
        tra_ = att_->startTransaction(&st_, tpb->getBufferLength(&st_), tpb->getBuffer(&st_));
        tpb->dispose();
    }
    // Commits the read transaction and detaches before disposing the status that st_ wraps.
    ~RawWerkvoorraad() {
        tra_->commit(&st_);
        att_->detach(&st_);
        status_->dispose();
    }

    // The same statements as the report: the queue list, then one count per queue.
    void Run(int gebruikerId) {
        std::vector<std::pair<int, std::string>> queues;
        {
            // SELECT * ties the buffer layout to the table's column order: column 0 is read as a
            // 4-byte id and column 1 as a length-prefixed text.
            IStatement* stmt = att_->prepare(&st_, tra_, 0, "SELECT * FROM STATELIST ORDER BY STATELISTID",
                                             SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
            IMessageMetadata* meta = stmt->getOutputMetadata(&st_);
            std::vector<unsigned char> buffer(meta->getMessageLength(&st_));
            unsigned idOff = meta->getOffset(&st_, 0), descOff = meta->getOffset(&st_, 1);
            unsigned descNull = meta->getNullOffset(&st_, 1);
            IResultSet* rs = stmt->openCursor(&st_, tra_, nullptr, nullptr, meta, 0);
            while (rs->fetchNext(&st_, buffer.data()) == IStatus::RESULT_OK) {
                int id = 0;
                std::memcpy(&id, buffer.data() + idOff, sizeof id);
                std::string desc;
                // A null indicator of -1 marks a NULL description, which stays an empty string.
                if (*reinterpret_cast<short*>(buffer.data() + descNull) != -1) {
                    unsigned short len;
                    // A VARCHAR in the message buffer is a 2-byte length followed by its bytes;
                    // for "Intake" len is 6 and the text starts at descOff + 2.
                    std::memcpy(&len, buffer.data() + descOff, sizeof len);
                    desc.assign(reinterpret_cast<char*>(buffer.data() + descOff + 2), len);
                }
                queues.emplace_back(id, std::move(desc));
            }
            rs->close(&st_);
            meta->release();
            stmt->free(&st_);
        }
        // Each queue gets its own statement, prepared on every run because its text embeds the
        // queue id.
        for (const auto& [id, desc] : queues) {
            std::string sql =
                "select count(stateid) from state where edgenr in (select edgenr from edgestatelist where "
                "statelistnr = " +
                std::to_string(id) + ")";
            // A user id of -1 counts for all users; for queue 4 and user 12 the text ends
            // "statelistnr = 4) and procesnr in (... gebruikernr = 12)".
            if (gebruikerId != -1) {
                sql += " and procesnr in (select procesid from proces where gebruikernr = " +
                       std::to_string(gebruikerId) + ")";
            }
            IStatement* stmt = att_->prepare(&st_, tra_, 0, sql.c_str(), SQL_DIALECT_V6,
                                             IStatement::PREPARE_PREFETCH_METADATA);
            IMessageMetadata* meta = stmt->getOutputMetadata(&st_);
            std::vector<unsigned char> buffer(meta->getMessageLength(&st_));
            IResultSet* rs = stmt->openCursor(&st_, tra_, nullptr, nullptr, meta, 0);
            if (rs->fetchNext(&st_, buffer.data()) == IStatus::RESULT_OK) {
                long long count = 0;
                // The count is copied as a 64-bit integer from column 0's offset.
                std::memcpy(&count, buffer.data() + meta->getOffset(&st_, 0), sizeof count);
                g_sink += count + static_cast<long long>(desc.size());
            }
            rs->close(&st_);
            meta->release();
            stmt->free(&st_);
        }
    }

  private:
    IMaster* master_;
    // Declared before st_, so it is set before st_ is built from it in the constructor's
    // initializer list.
    IStatus* status_;
    ThrowStatusWrapper st_;
    IAttachment* att_ = nullptr;
    ITransaction* tra_ = nullptr;
};

// Wall time in milliseconds of one call of fn.
template <typename Fn>
double Millis(Fn&& fn) {
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s DATABASE.fdb [rounds]\n", argv[0]);
        return 1;
    }
    const std::string database = argv[1];
    // A non-numeric rounds argument gives 0 rounds, so both bests stay 1e300.
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    try {
        // A log that keeps only errors and writes no file, so logging adds little to the report's
        // time.
        TLog quiet(false);
        quiet.SetLogToFile(false);
        quiet.SetLogTypes({ltError});
        TFbBaseDatabase session;
        session.SetLogTo(quiet);
        session.SetDatabaseName("Bench");
        session.SetDatabaseString(database);
        session.SetUserName("SYSDBA");
        session.SetCharSet("UTF8");
        session.Connect();
        RawWerkvoorraad raw(database);

        const int user = session.GetInteger("SELECT MIN(GEBRUIKERID) FROM GEBRUIKER", -1, ltDebug);
        TChart chart;
        // Three untimed runs of both paths warm the caches; the chart they fill gives the summary
        // printed below.
        for (int warm = 0; warm < 3; ++warm) {
            ComputeWerkvoorraad(session, -1, "allemaal", Date(), chart);
            raw.Run(-1);
        }
        // Series 0 has one point per queue, whose Y is that queue's count; their sum is the total
        // of waiting steps.
        int queues = chart.Series(0).Count();
        double sum = 0;
        for (const auto& p : chart.Series(0).Points()) {
            sum += p.Y;
        }
        std::printf("Werkvoorraad on %s: %d queues, %.0f waiting steps (all users)\n", database.c_str(),
                    queues, sum);
        // The all-users pass is followed by a pass filtered on the user id read above.
        for (int gebruiker : {-1, user}) {
            double bestReport = 1e300, bestRaw = 1e300;
            for (int r = 0; r < rounds; ++r) {
                // The two paths alternate each round and each keeps its fastest time.
                bestReport = std::min(
                    bestReport, Millis([&] { ComputeWerkvoorraad(session, gebruiker, "x", Date(), chart); }));
                bestRaw = std::min(bestRaw, Millis([&] { raw.Run(gebruiker); }));
            }
            std::printf("%-14s report %8.2f ms   raw API %8.2f ms   ratio %.2fx (goal <= 1.2)\n",
                        gebruiker == -1 ? "all users" : "one user", bestReport, bestRaw,
                        bestReport / bestRaw);
            PrintBenchResult(
                gebruiker == -1 ? "work queue, all users / raw API" : "work queue, one user / raw API",
                bestReport, bestRaw, "ms", 1.2);
        }
        session.DisConnect();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // The sink decides the exit code, so the fetched values are used.
    return g_sink == 42 ? 3 : 0;
}
