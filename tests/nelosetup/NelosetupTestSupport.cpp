/*
 * Test helpers for the wizard tests: temporary folders with unique names whose files can be
 * written and read back as raw bytes, an empty embedded database made inside such a folder,
 * connection settings for an embedded file, and a log sink that keeps every line in memory. The
 * schema location is put into the environment during static initialisation, so it is in place
 * before any database fixture is built. TEmptyDatabase owns a TTempFolder, so the database file is
 * removed together with its folder.
 */
#include "NelosetupTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FbConnection.h"

namespace fs = std::filesystem;

namespace {

// The database fixture builds its template from the project's schema script.
const bool schemaKnown = [] {
    // An overwrite flag of 0 means a PELVAN_SCHEMA_SQL already set in the environment is kept, and
    // the compiled-in path only fills the gap.
    setenv("PELVAN_SCHEMA_SQL", NELOSETUP_SCHEMA_SQL, 0);
    return true;
}();

}  // namespace

TTempFolder::TTempFolder() {
    // The process id keeps parallel test processes apart. The atomic counter keeps several folders
    // in one process apart, for example a fixture's folder and the folder inside its
    // TEmptyDatabase.
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("nelosetup-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
}

TTempFolder::~TTempFolder() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TTempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::string file = File(name);
    // Binary mode writes the bytes unchanged, so a test script's "\r\n" endings reach the runner
    // as written.
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return file;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// folder_ is declared before path_, so it already exists when File is called here. On destruction
// path_ goes first and folder_ then removes the database file.
TEmptyDatabase::TEmptyDatabase() : path_(folder_.File("empty.fdb")) {
    (void)schemaKnown;
    TFbConnection connection;
    connection.SetDatabase(path_);
    connection.SetUserName("SYSDBA");
    connection.CreateDatabase();
    connection.Disconnect();
}

TEmptyDatabase::~TEmptyDatabase() = default;

TSetupSettings EmbeddedSettings(const std::string& path) {
    TSetupSettings s;
    // An empty address makes ZetVerbinding pass the bare file path, which the embedded engine
    // opens directly.
    s.IPAddress.clear();
    s.FileName = path;
    s.Username = "SYSDBA";
    s.Password = "masterkey";
    s.Charset = "UTF8";
    return s;
}

TCapturedLog::TCapturedLog() : log_(false) {
    log_.SetLogTypes({ltStandard});
    log_.SetLogDate(false);
    log_.SetLogTheType(false);
    log_.SetLogIdentifier(false);
    log_.SetLogToFile(false);
    // The log passes its accepted lines to this object through AppendLines. The destructor unhooks
    // it so the log never holds a pointer to a half-destroyed object.
    log_.SetMemo(this);
}

TCapturedLog::~TCapturedLog() {
    log_.SetMemo(nullptr);
}

std::string TCapturedLog::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        // Every line ends with "\n", including the last one, so an empty list gives an empty text
        // and a check for "klaar\n" can match the final line.
        text += line + "\n";
    }
    return text;
}

void TCapturedLog::AppendLines(const std::vector<std::string>& lines) {
    lines_.insert(lines_.end(), lines.begin(), lines.end());
}
