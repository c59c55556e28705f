#include "ConnectionTest.h"

#include <exception>

TConnectionTestResult TestConnection(ISetupSession& session, const TSetupSettings& settings) {
    TConnectionTestResult result;
    try {
        session.Connect(ZetVerbinding(settings));
        result.Works = session.Connected();
        result.Message = result.Works ? MessageConnectionWorks : MessageConnectionFails;
    } catch (const std::exception& e) {
        result.Message = std::string(MessageConnectionFails) + e.what();
    }
    session.Disconnect();
    return result;
}
