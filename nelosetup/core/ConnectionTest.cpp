/*
 * Connects with the settings, runs the table read check and always disconnects, returning success
 * and a user message.
 */
#include "ConnectionTest.h"

#include <exception>

#include "DatabaseReadCheck.h"

TConnectionTestResult TestConnection(ISetupSession& session, const TSetupSettings& settings) {
    TConnectionTestResult result;
    try {
        session.Connect(ZetVerbinding(settings));
        if (session.Connected()) {
            ReadEveryTable(session);
        }
        // Works stays false when the read check raises, and the message then carries the engine's
        // text.
        result.Works = session.Connected();
        result.Message = result.Works ? MessageConnectionWorks : MessageConnectionFails;
    } catch (const std::exception& e) {
        result.Message = std::string(MessageConnectionFails) + e.what();
    }
    session.Disconnect();
    return result;
}
