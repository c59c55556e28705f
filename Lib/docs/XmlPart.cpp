/*
 * Parses one XML part with pugixml but keeps the bytes before its root element, so Serialize
 * writes that prolog back unchanged, followed by the nodes from the root onward without
 * reformatting.
 */
#include "XmlPart.h"

#include <algorithm>
#include <sstream>

TXmlPart::TXmlPart(std::string name, TStory story, const std::string& data, const std::string& path)
    : name_(std::move(name)), story_(story) {
    std::size_t rootStart = 0;
    // Steps past nodes starting "<?" or "<!" to the first other '<'; when there is none, the whole
    // data becomes the prolog.
    while ((rootStart = data.find('<', rootStart)) != std::string::npos && rootStart + 1 < data.size() &&
           (data[rootStart + 1] == '?' || data[rootStart + 1] == '!')) {
        ++rootStart;
    }
    prolog_ = data.substr(0, std::min(rootStart, data.size()));
    // Keeps whitespace-only text and leaves line endings as read instead of normalising them.
    auto flags = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    pugi::xml_parse_result r = xml_.load_buffer(data.data(), data.size(), flags, pugi::encoding_utf8);
    if (!r) {
        throw TDocumentRefused("Het bestand '" + path + "' wordt niet bewerkt: het deel '" + name_ +
                               "' is beschadigd (" + r.description() + ")");
    }
}

std::string TXmlPart::Serialize() const {
    // pugixml would drop the white space before the root element.
    std::ostringstream stream;
    stream << prolog_;
    // Starts at the root and also writes the nodes after it; those before it are already in the
    // prolog.
    for (pugi::xml_node n = xml_.document_element(); n; n = n.next_sibling()) {
        n.print(stream, "", pugi::format_raw, pugi::encoding_utf8);
    }
    return stream.str();
}

std::string NamespacePrefix(const pugi::xml_node& root, const char* uri, const std::string& fallback) {
    for (pugi::xml_attribute a : root.attributes()) {
        std::string_view name = a.name();
        if (std::string_view(a.value()) == uri) {
            if (name == "xmlns") {
                return "";
            }
            // A declaration xmlns:w carrying the wanted URI yields "w:".
            if (name.starts_with("xmlns:")) {
                return std::string(name.substr(6)) + ":";
            }
        }
    }
    return fallback;
}
