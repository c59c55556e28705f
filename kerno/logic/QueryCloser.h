#pragma once

#include "FbQuery.h"

// Closes a pooled result set when the scope ends, on every path, which gives its pool slot back.
class TQueryCloser {
  public:
    explicit TQueryCloser(TFbQuery& query) : query_(query) {}
    ~TQueryCloser() {
        try {
            query_.Close();
        } catch (...) {
            // Closing an already broken result set must not hide the error that ended the scope.
        }
    }
    TQueryCloser(const TQueryCloser&) = delete;
    TQueryCloser& operator=(const TQueryCloser&) = delete;

  private:
    TFbQuery& query_;
};
