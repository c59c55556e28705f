// pelvan-demo-db: creates an embedded Firebird database from the schema script and fills it with realistic,
// reproducible demo data (see --help).

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "DemoCalendar.h"
#include "DemoFirebirdSink.h"
#include "DemoForcedWrites.h"
#include "DemoGenerator.h"
#include "DemoOptions.h"
#include "DemoSchemaText.h"
#include "FbConnection.h"
#include "Format.h"
#include "TerminationSignals.h"
#include "XOException.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "pelvan-demo-db";

int Fail(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // SIGTERM and Ctrl-C stop the run at the next row, so that the unfinished file is removed.
    TerminationSignals::Install();
    TerminationSignals::SetHandler([](int) {});
    TDemoOptions options;
    try {
        options = ParseDemoOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const XOException& e) {
        std::cerr << kProgram << ": " << e.what() << "\n\n" << DemoUsageText(kProgram);
        return 2;
    }
    if (options.Help) {
        std::cout << DemoUsageText(kProgram);
        return 0;
    }

    const fs::path out = fs::absolute(options.OutFile);
    std::error_code ec;
    if (fs::exists(out, ec) && !options.Force) {
        return Fail(Format("%s bestaat al; gebruik --force om het te overschrijven", out.string()));
    }
    if (fs::exists(out, ec) && fs::is_directory(out, ec)) {
        return Fail(Format("%s is een map", out.string()));
    }
    if (!fs::is_directory(out.parent_path(), ec)) {
        return Fail(Format("de map %s bestaat niet", out.parent_path().string()));
    }
    // The database is built under a temporary name and takes the place of the output only when complete, so
    // that a failure never leaves a half-filled file or costs an existing one.
    const fs::path work = out.string() + Format(".%d.part", static_cast<int>(getpid()));
    fs::remove(work, ec);

    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    auto progress = [&](const std::string& text) {
        if (!options.Quiet)
            std::cerr << Format("[%7.1fs] %s\n", elapsed(), text);
    };

    std::int64_t rows = 0;
    try {
        progress(
            Format("Database %s aanmaken (schaal %d, seed %d)", out.string(), options.Scale, options.Seed));
        TFbConnection connection;
        CreateDemoDatabase(connection, work.string(), DemoSchemaScript());
        {
            TDemoFirebirdSink sink(connection);
            TDemoGenerator generator(options, sink, progress);
            generator.Run();
            for (const auto& [table, count] : generator.RowCounts())
                rows += count;
            progress(Format("Vandaag is %s", DemoCalendar::FormatIsoDate(generator.Today())));
        }
        connection.Disconnect();
        SetDemoForcedWrites(work.string(), true);
        if (options.Force)
            fs::remove(out, ec);
        fs::rename(work, out);
    } catch (const std::exception& e) {
        fs::remove(work, ec);
        Fail(e.what());
        return TerminationSignals::Requested() ? TerminationSignals::ExitCode() : 1;
    }
    const auto size = fs::file_size(out, ec);
    progress(Format("Klaar: %d rijen, %.1f MB, %.1f s", static_cast<long long>(rows),
                    static_cast<double>(ec ? 0 : size) / (1024.0 * 1024.0), elapsed()));
    return 0;
}
