#pragma once

#include <string>

// One text attached to an item of a list.
class TString {
  public:
    TString() = default;
    explicit TString(std::string AText) : text_(std::move(AText)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string AText) { text_ = std::move(AText); }

  private:
    std::string text_;
};
