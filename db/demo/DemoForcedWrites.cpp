/*
 * Opens a short attachment to the database file whose parameter block carries the user name and
 * the forced-writes flag, which the server applies on attach, and then detaches at once. Client
 * errors arrive as FbException through the throwing status wrapper. They are turned into an
 * XOException with the formatted status text after whatever was acquired is released.
 */
#include "DemoForcedWrites.h"

#include <firebird/Interface.h>

#include "XOException.h"

namespace {

using namespace Firebird;

// Status object of the client, disposed when it goes.
class TStatus {
  public:
    // The throwing wrapper turns every error status into an FbException, which is what lets
    // SetDemoForcedWrites use try/catch instead of checking codes after each call.
    TStatus() : FStatus(fb_get_master_interface()->getStatus()), FWrapper(FStatus) {}
    ~TStatus() { FStatus->dispose(); }
    TStatus(const TStatus&) = delete;
    TStatus& operator=(const TStatus&) = delete;
    ThrowStatusWrapper* Get() { return &FWrapper; }

  private:
    IStatus* FStatus;
    ThrowStatusWrapper FWrapper;
};

// The message is formatted into a fixed 1024-byte buffer, so longer status text is cut to that
// size.
std::string ErrorText(const FbException& e) {
    char buffer[1024];
    fb_get_master_interface()->getUtilInterface()->formatStatus(buffer, sizeof buffer, e.getStatus());
    return buffer;
}

}  // namespace

void SetDemoForcedWrites(const std::string& path, bool on) {
    IMaster* master = fb_get_master_interface();
    TStatus status;
    IXpbBuilder* dpb = nullptr;
    IAttachment* attachment = nullptr;
    try {
        dpb = master->getUtilInterface()->getXpbBuilder(status.Get(), IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(status.Get(), isc_dpb_user_name, "SYSDBA");
        dpb->insertInt(status.Get(), isc_dpb_force_write, on ? 1 : 0);
        IProvider* provider = master->getDispatcher();
        try {
            attachment = provider->attachDatabase(
                status.Get(), path.c_str(), dpb->getBufferLength(status.Get()), dpb->getBuffer(status.Get()));
        } catch (...) {
            // The provider is released on both paths: here when the attach throws, and just below
            // when it succeeds.
            provider->release();
            throw;
        }
        provider->release();
        attachment->detach(status.Get());
        // Cleared after a successful detach so the handler below does not release it a second time
        // if dispose fails.
        attachment = nullptr;
        dpb->dispose();
    } catch (const FbException& e) {
        const std::string text = ErrorText(e);
        if (attachment)
            attachment->release();
        if (dpb)
            dpb->dispose();
        throw XOException("Forced writes van " + path + " niet te wijzigen: " + text);
    }
}
