/*
 * Fills the running program's version values from build-time macros, each with a fallback, and
 * names from the program's own file name. It then reads that file's creation, access and
 * modification times through statx.
 */
#include "XOVersionInfo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "ProgramFolder.h"
#include "xolib.h"

#ifndef PELVAN_VERSION
// Each macro falls back to this default when the build does not define it.
#define PELVAN_VERSION "0.0.0"
#endif
#ifndef PELVAN_PRODUCT_NAME
#define PELVAN_PRODUCT_NAME "Pelvan"
#endif
#ifndef PELVAN_COMPANY_NAME
#define PELVAN_COMPANY_NAME ""
#endif
#ifndef PELVAN_FILE_DESCRIPTION
#define PELVAN_FILE_DESCRIPTION ""
#endif
#ifndef PELVAN_LEGAL_COPYRIGHT
#define PELVAN_LEGAL_COPYRIGHT ""
#endif
#ifndef PELVAN_LEGAL_TRADEMARK
#define PELVAN_LEGAL_TRADEMARK ""
#endif
#ifndef PELVAN_COMMENTS
#define PELVAN_COMMENTS ""
#endif

namespace {
TDateTime ToDateTime(const struct statx_timestamp& ts) {
    // tv_nsec / 1e6 is milliseconds and / MSecsPerDay a day fraction added to the whole-second
    // local time; 500000000 ns adds 500 ms.
    return UnixToLocalDateTime(static_cast<std::time_t>(ts.tv_sec)) + ts.tv_nsec / 1e6 / MSecsPerDay;
}
}  // namespace

TXOVersionInfo::TXOVersionInfo() {
    const std::string program = ProgramFileName();
    std::string bare, ext;
    SplitFileName(program, nullptr, &bare, &ext);
    values_[vtCompanyName] = PELVAN_COMPANY_NAME;
    values_[vtFileDescription] = PELVAN_FILE_DESCRIPTION;
    values_[vtFileVersion] = PELVAN_VERSION;
    // The internal name is the bare name SplitFileName gives; the original file name adds the
    // extension back.
    values_[vtInternalName] = bare;
    values_[vtLegalCopyright] = PELVAN_LEGAL_COPYRIGHT;
    values_[vtLegalTradeMark] = PELVAN_LEGAL_TRADEMARK;
    values_[vtOriginalFileName] = bare + ext;
    values_[vtProductName] = PELVAN_PRODUCT_NAME;
    values_[vtProductVersion] = PELVAN_VERSION;
    values_[vtComments] = PELVAN_COMMENTS;

    struct statx st {};
    if (::statx(AT_FDCWD, program.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) == 0) {
        // When the file system reports no birth time, stx_mask lacks STATX_BTIME and the
        // status-change time stands in; if statx fails all three times are left untouched.
        creationTime_ = (st.stx_mask & STATX_BTIME) ? ToDateTime(st.stx_btime) : ToDateTime(st.stx_ctime);
        lastAccessTime_ = ToDateTime(st.stx_atime);
        lastModificationTime_ = ToDateTime(st.stx_mtime);
    }
}
