#pragma once

// Shared by the session file, undo and PDF tests: the XML library started
// without a host, sessions grown from pen events, and a canonical text form
// of XML trees that ignores attribute order and layout whitespace.

#include "support/Files.h"
#include "support/ModelMgrFixture.h"

#include "common/pel/Folder.h"
#include "common/pel/Pen.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "host/ModelMgr.h"
#include "host/XmlParser.h"
#include "host/XmlText.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

// Pens and their ink codes used throughout: blue, red.
const PEL::PenId C_BLUE_PEN = 5;
const PEL::PenId C_RED_PEN = 9;

// "name[a=1,b=2]'text'(children)": attributes sorted, whitespace-only text
// between elements dropped, so that two trees compare as strings.
inline std::string canon(const xercesc::DOMElement* element)
{
    using HOST::XmlText;
    std::string out = XmlText::narrow(element->getTagName());
    std::vector<std::string> attributes;
    const xercesc::DOMNamedNodeMap* map = element->getAttributes();
    for (XMLSize_t i = 0; i < map->getLength(); ++i) {
        attributes.push_back(XmlText::narrow(map->item(i)->getNodeName()) + "=" +
                             XmlText::narrow(map->item(i)->getNodeValue()));
    }
    std::sort(attributes.begin(), attributes.end());
    if (!attributes.empty()) {
        out += "[";
        for (std::size_t i = 0; i < attributes.size(); ++i)
            out += (i ? "," : "") + attributes[i];
        out += "]";
    }
    std::string children;
    std::string text;
    for (const xercesc::DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling()) {
        if (n->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
            children += canon(static_cast<const xercesc::DOMElement*>(n));
        else if (n->getNodeType() == xercesc::DOMNode::TEXT_NODE)
            text += XmlText::narrow(n->getNodeValue());
    }
    if (children.empty() && !text.empty())
        out += "'" + text + "'";
    if (!children.empty())
        out += "(" + children + ")";
    return out;
}

inline std::string canonText(const std::string& xml)
{
    HOST::XmlParser parser;
    const xercesc::DOMDocument* doc = parser.parseMemory(xml.data(), xml.size(), "test");
    return doc ? canon(doc->getDocumentElement()) : "(no document: " + parser.lastError() + ")";
}

// Every value a session file carries, as one text, to compare whole sessions.
inline std::string describeSession(const PEL::SessionPtr& s)
{
    std::ostringstream out;
    const auto metadata = [&](const PEL::MetadataPtr& m) {
        for (const auto& e : *m)
            out << " meta " << e.first << "=" << e.second->getKey() << ":"
                << e.second->getContent();
    };
    out << "updated " << s->isUpdated();
    metadata(s->getMetadata());
    for (const auto& e : *s->getPens()) {
        const PEL::PenPtr& pen = e.second;
        const auto c = pen->getPenConfig();
        const auto st = pen->getPenState();
        const auto lm = pen->getPenLastMark();
        out << "\npen " << e.first << " " << pen->getId() << " t" << pen->getLastEventTime() << " c"
            << c->getColour() << " d" << c->getDevice() << " h" << c->getHwVersion() << " s"
            << c->getSwVersion() << " r" << int(st->getRSSI()) << " q" << int(st->getQOL()) << " f"
            << st->getFlags() << " up" << lm->getUp() << " p" << lm->getP().x() << ","
            << lm->getP().y();
    }
    for (const auto& f : *s->getFolders()) {
        out << "\nfolder " << f.first << " " << f.second->getId();
        metadata(f.second->getMetadata());
        for (const auto& w : *f.second->getWorksheets()) {
            out << "\n sheet " << w.first << " " << w.second->getId() << " t"
                << w.second->getLastEventTime();
            metadata(w.second->getMetadata());
            for (const PEL::MarkPtr& m : *w.second->getMarks()) {
                out << "\n  mark " << m->getPenId() << " c" << m->getColour() << ":";
                for (const PEL::Point& p : m->getPoints())
                    out << " " << p.x() << "," << p.y();
            }
        }
    }
    return out.str();
}

// The session file document of a session, as the writer puts it out.
inline std::string documentText(const PEL::SessionPtr& session, bool prettyPrint = false)
{
    if (!HOST::XmlParser::libraryReady())
        return "(no XML library)";
    xercesc::MemBufFormatTarget target;
    if (!HOST::ModelMgr::getInstance()->createDocument(session, target, prettyPrint))
        return "(no document)";
    return std::string(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
}

// The same in canonical form.
inline std::string documentTree(const PEL::SessionPtr& session)
{
    return canonText(documentText(session));
}

// The reader on its own, as load, import and undo call it.
inline PEL::SessionPtr readText(const std::string& xml, const std::string& name = "name")
{
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                      "test");
    return HOST::ModelMgr::getInstance()->createSession(name, source);
}

class SessionTest : public ModelMgrTest {
protected:
    void SetUp() override
    {
        ModelMgrTest::SetUp();
        ASSERT_TRUE(HOST::XmlParser::initializeLibrary());
    }

    void TearDown() override
    {
        ModelMgrTest::TearDown();
        HOST::XmlParser::terminateLibrary();
    }

    static HOST::ModelMgrPtr mgr() { return HOST::ModelMgr::getInstance(); }
    static PEL::SessionPtr session() { return mgr()->getSession(); }

    // Pen events applied as the worker would, on the test's own thread.
    void connect()
    {
        connectDongle();
        reportInk(C_BLUE_PEN, 9);
        reportInk(C_RED_PEN, 119);
    }

    static void stroke(PEL::PenId pen, int sheetIndex, const std::vector<PEL::Point>& points)
    {
        for (const PEL::Point& p : points)
            apply(positionOnSheet(pen, sheetIndex, p.x(), p.y()));
        apply(penUp(pen));
    }

    // A status report goes to the dongle manager and then to the model
    // manager, as the link thread routes it.
    static void status(PEL::PenId pen, uint8_t rssi, uint8_t qol, uint32_t flags)
    {
        const auto report = penStatus(pen, rssi, qol, flags, 3);
        HOST::DongleMgr::getInstance()->process(PROTO::MessagePtr(report));
        apply(report);
    }

    static void apply(const PROTO::MessagePtr& message) { mgr()->process(message); }

    std::string path(const std::string& name) const { return folder() + "/" + name; }

    int errorLines() const { return static_cast<int>(log().at("ERROR").size()); }
};

}  // namespace TEST
}  // namespace Corvane
