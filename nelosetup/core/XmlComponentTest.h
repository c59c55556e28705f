#pragma once

#include <string>

#include "XOException.h"

// The XML test of the "Controle" page: parse a small document, take its root and select one node by XPath.
// Each of the three steps has its own message for the user; the error carries it together with the detail.
class TXmlComponentError : public XOException {
  public:
    TXmlComponentError(const std::string& userMessage, const std::string& detail)
        : XOException(userMessage + ": " + detail), userMessage_(userMessage) {}
    const std::string& UserMessage() const { return userMessage_; }

  private:
    std::string userMessage_;
};

inline constexpr const char* XmlTestDocument = "<test><interessant>xml test gelukt</interessant></test>";

// Returns the text of the selected node ("xml test gelukt" for the standard document).
std::string XmlComponentTest(const std::string& documentText = XmlTestDocument);
