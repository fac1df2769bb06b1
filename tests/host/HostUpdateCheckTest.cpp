/*
 * Follows the update check from the XML description to the result that the Host publishes. The
 * first tests cover the rules for reading a description and finding the server's address; the
 * later ones fetch from a small HTTP server on the loopback address. The Host runs its check in
 * the background after start and takes the address from the environment or a setting file, so a
 * test sets that up first. Several tests use a server that stays silent, to check that neither
 * stop nor fetch waits forever.
 */
#include "host/UpdateCheck.h"

#include "host/Host.h"
#include "host/UpdateCheckNetAccessor.h"
#include "host/XmlParser.h"
#include "support/HostFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/SilentFifo.h"

#include <fstream>

using namespace Corvane;
using namespace Corvane::HOST;
using Corvane::TEST::eventually;
using Corvane::TEST::HostFixture;
using Corvane::TEST::LoopbackHttpServer;

namespace {

// Version 2.1.3; the three different numbers show a mix-up of the fields in the tests that read
// all of them.
const char* const C_GOOD =
    "<versions><macosx><major>2</major><minor>1</minor><update>3</update>"
    "<filepath>https://example.org/get</filepath></macosx></versions>";

std::string description(const std::string& major, const std::string& filepath = "http://x.org/u")
{
    // Both arguments are pasted in without escaping, so a case can pass markup or entity
    // references: "1<b>2</b>" becomes a major whose text is 12.
    return "<v><macosx><major>" + major + "</major><minor>0</minor><update>0</update><filepath>" +
           filepath + "</filepath></macosx></v>";
}

// The usual description with its document element depth elements deep.
std::string nestedDescription(size_t depth)
{
    // The plain description counts as depth 1, so depth 3 wraps it in two elements. Its deepest
    // elements lie two levels below its document element. A depth of C_MAX_TREE_DEPTH - 2
    // therefore just reaches the limit, and one more goes past it.
    std::string text = C_GOOD;
    for (size_t i = 1; i < depth; ++i)
        text = "<n>" + text + "</n>";
    return text;
}

class UpdateCheckTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        Host::getInstance();  // starts the XML library and installs the net accessor
    }
    bool readText(const std::string& text, UpdateInfo& info)
    {
        // A new parser for each text, so a text that fails to parse leaves nothing behind for the
        // next case.
        XmlParser parser;
        return UpdateCheck::read(parser.parseMemory(text.data(), text.size(), "test"), info);
    }
    void writeSettingFile(const std::string& line)
    {
        // The stream does not create directories, so the folder has to exist first. The temporary
        // stream closes at the end of its statement, which puts the text on disk before anyone
        // reads it. The second line is there to be ignored.
        std::filesystem::create_directories(folder() + "/inkora");
        std::ofstream(folder() + "/inkora/update-server") << line << "\nsecond line\n";
    }
};

}  // namespace

TEST_F(UpdateCheckTest, DescriptionRules)
{
    // major and path are what a successful read must deliver. When found is false, path is empty
    // and major is not used.
    struct Case {
        const char* name;
        std::string text;
        bool found;
        int major;
        std::string path;
    };
    // There must be exactly one macosx below the document element, with each of the four values in
    // it once and not empty. A number is read up to its first other character, so "2.1" gives 2
    // and "x" gives 0, but 99999999999 does not fit 32 bits and rejects the whole description. The
    // path loses the blanks around it and must be an http or https address with a host.
    const Case cases[] = {
        {"the usual description", C_GOOD, true, 2, "https://example.org/get"},
        {"document element named macosx does not count",
         "<macosx><major>2</major><minor>1</minor><update>3</update><filepath>http://x.org/u"
         "</filepath></macosx>",
         false, 0, ""},
        {"two macosx elements",
         "<v><a><macosx><major>1</major><minor>0</minor><update>0</update><filepath>http://x.org/u"
         "</filepath></macosx></a><macosx/></v>",
         false, 0, ""},
        {"major nested deeper counts",
         "<v><macosx><g><major>4</major></g><minor>0</minor><update>0</update>"
         "<filepath>http://x.org/u</filepath></macosx></v>",
         true, 4, "http://x.org/u"},
        {"other platforms and attributes are ignored",
         "<v><windows><major>9</major></windows><macosx os='x'><major>5</major><minor>0</minor>"
         "<update>0</update><filepath>http://x.org/u</filepath></macosx></v>",
         true, 5, "http://x.org/u"},
        {"markup inside an element: its text counts", description("1<b>2</b>"), true, 12,
         "http://x.org/u"},
        {"blanks around a number", description(" 2 "), true, 2, "http://x.org/u"},
        {"digits up to the first other character", description("2.1"), true, 2, "http://x.org/u"},
        {"no digits reads as 0", description("x"), true, 0, "http://x.org/u"},
        {"a sign", description("-3"), true, -3, "http://x.org/u"},
        {"a number beyond 32 bits", description("99999999999"), false, 0, ""},
        {"empty major", description(""), false, 0, ""},
        {"empty filepath", description("2", ""), false, 0, ""},
        {"missing minor",
         "<v><macosx><major>1</major><update>0</update><filepath>http://x.org/u</filepath>"
         "</macosx></v>",
         false, 0, ""},
        {"update twice",
         "<v><macosx><major>1</major><minor>0</minor><update>0</update><update>1</update>"
         "<filepath>http://x.org/u</filepath></macosx></v>",
         false, 0, ""},
        {"path with blanks around it", description("2", "\n  https://x.org/u \n"), true, 2,
         "https://x.org/u"},
        {"scheme in capitals", description("2", "HTTPS://X.org/u"), true, 2, "HTTPS://X.org/u"},
        {"a file address", description("2", "file:///etc/passwd"), false, 0, ""},
        {"a script address", description("2", "javascript:alert(1)"), false, 0, ""},
        {"a relative address", description("2", "/get/it"), false, 0, ""},
        {"no host", description("2", "https:///x"), false, 0, ""},
        {"a blank inside", description("2", "https://x.org/a b"), false, 0, ""},
        {"a control character inside", description("2", "https://x.org/a&#x9;b"), false, 0, ""},
        {"not well-formed", "<v><macosx>", false, 0, ""},
        {"elements nested as deep as allowed", nestedDescription(XmlParser::C_MAX_TREE_DEPTH - 2),
         true, 2, "https://example.org/get"},
        {"elements nested deeper", nestedDescription(XmlParser::C_MAX_TREE_DEPTH - 1), false, 0,
         ""},
        {"a prefix that no namespace declares", "<p:v>" + description("6") + "</p:v>", true, 6,
         "http://x.org/u"},
        {"a DOCTYPE", "<!DOCTYPE v [<!ENTITY e 'http://x.org/u'>]>" + description("2", "&e;"),
         false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateInfo info;
        // A marker: after a rejected description major must still be 77, so read may not store
        // values before it has accepted all of them.
        info.major = 77;
        EXPECT_EQ(c.found, readText(c.text, info));
        EXPECT_EQ(c.found ? c.major : 77, info.major);
        EXPECT_EQ(c.path, info.path);
    }
}

TEST_F(UpdateCheckTest, ServerAddressComesFromTheEnvironmentOrTheSettingFile)
{
    EXPECT_EQ("", UpdateCheck::serverAddress());  // nothing set: no check

    writeSettingFile("  https://updates.example.org/ ");
    // The blanks around the line and the slash at its end are removed; the path of the description
    // is added to this address later.
    EXPECT_EQ("https://updates.example.org", UpdateCheck::serverAddress());

    // The setting file is still there, so this also shows that the environment wins over it.
    setenv("INKORA_UPDATE_SERVER", "http://127.0.0.1:8080", 1);
    EXPECT_EQ("http://127.0.0.1:8080", UpdateCheck::serverAddress());
    setenv("INKORA_UPDATE_SERVER", "", 1);  // set but empty: no check
    EXPECT_EQ("", UpdateCheck::serverAddress());
    setenv("INKORA_UPDATE_SERVER", "ftp://example.org", 1);
    // An address that is refused does not fall back to the setting file either, although the file
    // holds a usable one.
    EXPECT_EQ("", UpdateCheck::serverAddress());
}

TEST_F(UpdateCheckTest, SettingFileThatIsAPipeIsNotWaitedFor)
{
    std::filesystem::create_directories(folder() + "/inkora");
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does so here.
    const TEST::SilentFifo fifo(folder() + "/inkora/update-server");
    // Preset to a text that serverAddress would not return, so the empty string below proves the
    // call finished.
    std::string address = "unread";
    EXPECT_TRUE(fifo.returnsWhileSilent([&] { address = UpdateCheck::serverAddress(); }));
    EXPECT_EQ("", address);
}

TEST_F(UpdateCheckTest, FetchReadsTheDescriptionFromTheServer)
{
    LoopbackHttpServer server(200, C_GOOD);
    // An empty address makes fetch fail by itself, so it is ruled out before the result is judged.
    ASSERT_NE("", server.address());
    UpdateInfo info;
    ASSERT_TRUE(UpdateCheck::fetch(server.address(), info));
    EXPECT_EQ(2, info.major);
    EXPECT_EQ(1, info.minor);
    EXPECT_EQ(3, info.update);
    EXPECT_EQ("https://example.org/get", info.path);
    ASSERT_EQ(1u, server.requests().size());
    // fetch adds the path to the server's address; exactly one request may be made.
    EXPECT_EQ("GET /support/versions.xml HTTP/1.1", server.requests()[0]);
}

TEST_F(UpdateCheckTest, FailedFetchesGiveNoUpdate)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // The first case sends a good description with status 404: the status decides, whatever the
    // body says. The last body is one byte over the limit.
    const Case cases[] = {
        {"not found", 404, C_GOOD},
        {"server error", 500, ""},
        {"not XML", 200, "<html><body>busy"},
        {"too long", 200, std::string(UpdateCheckNetAccessor::C_MAX_BODY_BYTES + 1, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server(c.status, c.body);
        UpdateInfo info;
        EXPECT_FALSE(UpdateCheck::fetch(server.address(), info));
    }
    UpdateInfo info;
    EXPECT_FALSE(UpdateCheck::fetch("", info));
    EXPECT_FALSE(UpdateCheck::fetch("http://127.0.0.1:1", info));  // nothing listens there
}

TEST_F(UpdateCheckTest, HostPublishesTheResultOfTheCheck)
{
    LoopbackHttpServer server(200, C_GOOD);
    setenv("INKORA_UPDATE_SERVER", server.address().c_str(), 1);
    const HostPtr host = Host::getInstance();
    bool found = true;
    int major = 9, minor = 9, update = 9;
    // Before a check has succeeded the query does not leave the variables alone: it sets found to
    // false and the three numbers from 9 to 0.
    EXPECT_EQ("", host->getUpdateURL(&found, &major, &minor, &update));
    EXPECT_FALSE(found);
    EXPECT_EQ(0, major + minor + update);

    host->start();
    // The check runs in the background, so the query is repeated until it returns an address. The
    // variables keep what the last call stored, and the lines below check those values.
    EXPECT_TRUE(
        eventually([&] { return !host->getUpdateURL(&found, &major, &minor, &update).empty(); }));
    EXPECT_TRUE(found);
    EXPECT_EQ(2, major);
    EXPECT_EQ(1, minor);
    EXPECT_EQ(3, update);

    // A later check that fails leaves the earlier result in place.
    host->stop();
    setenv("INKORA_UPDATE_SERVER", "http://127.0.0.1:1", 1);
    host->start();
    // Stop comes right after start and does not wait for an outcome. Whether this check failed or
    // was cut short, the earlier result has to survive.
    host->stop();
    EXPECT_EQ("https://example.org/get", host->getUpdateURL(&found, &major, &minor, &update));
    EXPECT_TRUE(found);
}

TEST_F(UpdateCheckTest, NoServerMeansNoUpdateForTheWholeRun)
{
    const HostPtr host = Host::getInstance();
    host->start();
    // Time for a check to run if start had begun one without an address.
    boost::this_thread::sleep_for(boost::chrono::milliseconds(300));
    bool found = true;
    int major = 9, minor = 9, update = 9;
    EXPECT_EQ("", host->getUpdateURL(&found, &major, &minor, &update));
    EXPECT_FALSE(found);
    EXPECT_EQ(0, major + minor + update);
}

TEST_F(UpdateCheckTest, StopDoesNotWaitForASilentServer)
{
    LoopbackHttpServer server(0, "");
    setenv("INKORA_UPDATE_SERVER", server.address().c_str(), 1);
    const HostPtr host = Host::getInstance();
    host->start();
    // Waits until the request has arrived, so that stop falls while the check is waiting for an
    // answer that never comes.
    ASSERT_TRUE(eventually([&] { return server.requests().size() == 1; }));
    const double started = TEST::steadySeconds();
    host->stop();
    EXPECT_LT(TEST::steadySeconds() - started, 2.0);
    bool found = true;
    int major = 0, minor = 0, update = 0;
    host->getUpdateURL(&found, &major, &minor, &update);
    // A check that was cut short publishes nothing.
    EXPECT_FALSE(found);
}

TEST_F(UpdateCheckTest, StopDoesNotWaitForADeeplyNestedDescription)
{
    // 100,000 opening tags of 3 bytes and as many closing tags of 4 bytes make 700,000 bytes,
    // nested far deeper than an ordinary description.
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    for (int i = 0; i < 100000; ++i)
        nested += "</a>";
    LoopbackHttpServer server(200, nested);
    setenv("INKORA_UPDATE_SERVER", server.address().c_str(), 1);
    const HostPtr host = Host::getInstance();
    host->start();
    ASSERT_TRUE(eventually([&] { return server.requests().size() == 1; }));
    boost::this_thread::sleep_for(boost::chrono::milliseconds(200));  // the parse is under way
    const double started = TEST::steadySeconds();
    host->stop();
    // Stop has to return while the nested text is being worked on, without waiting for the end of
    // it.
    EXPECT_LT(TEST::steadySeconds() - started, 1.0);
}

TEST_F(UpdateCheckTest, FetchGivesUpOnASilentServerAfterItsLimit)
{
    LoopbackHttpServer server(0, "");
    std::string body;
    const double started = TEST::steadySeconds();
    // Calls the accessor directly with a full address, so only its own time limit can end the
    // wait.
    EXPECT_FALSE(UpdateCheckNetAccessor::fetch(server.address() + "/x", body));
    // Checks that fetch did not give up early, with one second of tolerance. The test therefore
    // takes about as long as the limit itself.
    EXPECT_GE(TEST::steadySeconds() - started, UpdateCheckNetAccessor::C_FETCH_LIMIT_SECONDS - 1);
}
