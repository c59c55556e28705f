/*
 * Runs the XML check in three steps (parse, take the root, select a node by XPath), and each step
 * fails with its own user message.
 */
#include "XmlComponentTest.h"

#include <pugixml.hpp>

std::string XmlComponentTest(const std::string& documentText) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(documentText.c_str());
    // A document that is well-formed but lacks a root element fails at the root step, as with a DOM.
    if (!parsed && parsed.status != pugi::status_no_document_element) {
        // Any other parse failure stops at the first step.
        throw TXmlComponentError("kan IXMLDOMDocument niet aanroepen", parsed.description());
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        throw TXmlComponentError("kan IXMLDOMElement niet aanroepen", "het document heeft geen hoofdelement");
    }
    pugi::xpath_node selected;
    try {
        // //interessant finds the first matching element anywhere in the document, in document
        // order.
        selected = root.select_node("//interessant");
    } catch (const pugi::xpath_exception& e) {
        throw TXmlComponentError("kan IXMLDOMNode niet aanroepen", e.what());
    }
    if (!selected.node()) {
        throw TXmlComponentError("kan IXMLDOMNode niet aanroepen", "geen element interessant gevonden");
    }
    // An element without text gives the empty string.
    return selected.node().text().get();
}
