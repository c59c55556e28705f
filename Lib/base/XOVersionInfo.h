#pragma once

#include <string>

#include "XODateTime.h"

enum TVersionType {
    vtCompanyName,
    vtFileDescription,
    vtFileVersion,
    vtInternalName,
    vtLegalCopyright,
    vtLegalTradeMark,
    vtOriginalFileName,
    vtProductName,
    vtProductVersion,
    vtComments
};

constexpr int VersionTypeCount = 10;

// The version information of the running program: the strings are compiled in, the times come from the
// program file. Everything is read when the object is made.
class TXOVersionInfo {
  public:
    TXOVersionInfo();

    const std::string& Value(TVersionType type) const { return values_[type]; }
    const std::string& CompanyName() const { return values_[vtCompanyName]; }
    const std::string& FileDescription() const { return values_[vtFileDescription]; }
    const std::string& FileVersion() const { return values_[vtFileVersion]; }
    const std::string& InternalName() const { return values_[vtInternalName]; }
    const std::string& LegalCopyright() const { return values_[vtLegalCopyright]; }
    const std::string& LegalTradeMark() const { return values_[vtLegalTradeMark]; }
    const std::string& OriginalFileName() const { return values_[vtOriginalFileName]; }
    const std::string& ProductName() const { return values_[vtProductName]; }
    const std::string& ProductVersion() const { return values_[vtProductVersion]; }
    const std::string& Comments() const { return values_[vtComments]; }

    // Local times of the program file; 0 when it cannot be read. Creation falls back to the last status
    // change where the file system keeps no birth time.
    TDateTime CreationTime() const { return creationTime_; }
    void SetCreationTime(TDateTime value) { creationTime_ = value; }
    TDateTime LastAccessTime() const { return lastAccessTime_; }
    TDateTime LastModificationTime() const { return lastModificationTime_; }

  private:
    std::string values_[VersionTypeCount];
    TDateTime creationTime_ = 0;
    TDateTime lastAccessTime_ = 0;
    TDateTime lastModificationTime_ = 0;
};
