#pragma once

// Shared plumbing of the Firebird data-access layer: the client's master interface, a reusable status
// object, owning handles for the client's reference-counted interfaces, and the translation of client
// errors into XOException. Only the layer's own .cpp files include this header.

#include <firebird/Interface.h>

#include <string>
#include <utility>
#include <vector>

namespace fbapi {

Firebird::IMaster* Master();
Firebird::IUtil* Util();

// A status object with the wrapper that turns errors into Firebird::FbException.
class Status {
  public:
    Status() : status_(Master()->getStatus()), wrapper_(status_) {}
    ~Status() { status_->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }
    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

  private:
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// Owns one reference of a client interface and releases it when it goes. After a call that frees the
// object on success (commit, rollback, detach, close, free) the owner calls Forget().
template <typename T>
class Ref {
  public:
    Ref() = default;
    explicit Ref(T* p) : p_(p) {}
    ~Ref() { reset(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p_) {
            p_->release();
        }
        p_ = p;
    }
    void Forget() { p_ = nullptr; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

// Builders and metadata builders are disposed, not released.
class XpbBuilder {
  public:
    XpbBuilder(Status& st, unsigned kind);
    ~XpbBuilder() { b_->dispose(); }
    XpbBuilder(const XpbBuilder&) = delete;
    XpbBuilder& operator=(const XpbBuilder&) = delete;
    Firebird::IXpbBuilder* operator->() const { return b_; }
    Firebird::IXpbBuilder* get() const { return b_; }

  private:
    Firebird::IXpbBuilder* b_;
};

// The full text of a client error, as the client itself formats it.
std::string ErrorText(const Firebird::FbException& e);

// True when the error's status holds this error code (an isc_... value).
bool HasError(const Firebird::FbException& e, long code);

// The error codes (isc_... values) of the client's error, in its order.
std::vector<long> ErrorCodes(const Firebird::FbException& e);

// Rethrows the client's error with its full text: as TFbConnectionLost when the connection is gone, else as
// TFbEngineError with the error's codes.
[[noreturn]] void Raise(const Firebird::FbException& e);

// Firebird character set ids that matter here.
constexpr unsigned CsNone = 0;
constexpr unsigned CsOctets = 1;
constexpr unsigned CsAscii = 2;
constexpr unsigned CsUtf8 = 4;
constexpr unsigned CsIso8859_1 = 21;
constexpr unsigned CsWin1252 = 53;

}  // namespace fbapi
