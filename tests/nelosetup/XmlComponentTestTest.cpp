/*
 * Checks XmlComponentTest: the standard document gives its success text, and each faulty document
 * raises TXmlComponentError whose UserMessage names the failing step and also appears in what().
 */
#include <gtest/gtest.h>

#include "XmlComponentTest.h"

namespace {

TEST(XmlComponentTest, TheStandardDocumentGivesItsText) {
    EXPECT_EQ(XmlComponentTest(), "xml test gelukt");
}

// Each step that can fail has its own message for the user.
TEST(XmlComponentTest, EachFailingStepHasItsOwnMessage) {
    const struct {
        const char* document;
        const char* message;
    } cases[] = {
        {"<test><interessant>", "kan IXMLDOMDocument niet aanroepen"},
        {"", "kan IXMLDOMElement niet aanroepen"},
        {"<test><saai/></test>", "kan IXMLDOMNode niet aanroepen"},
    };
    for (const auto& c : cases) {
        try {
            XmlComponentTest(c.document);
            // Reached only when no exception was thrown; ADD_FAILURE records it and the loop goes
            // on to the next case.
            ADD_FAILURE() << "no error for " << c.document;
        } catch (const TXmlComponentError& e) {
            EXPECT_EQ(e.UserMessage(), c.message) << c.document;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos);
        }
    }
}

}  // namespace
