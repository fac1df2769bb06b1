/*
 * Checks when the window offers a newer program version and what the answer does. A test puts a
 * made-up result in m_update, queues the button to press, and lets one window tick read it;
 * m_opened and m_updateQueries then show what was opened and how often the result was read. The
 * controller is built before the result under test is filled in, except where an incomplete result
 * is meant to be there from the start.
 */
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace {

using Corvane::HCI::WindowController;
using Corvane::HCI::Platform::MessageBoxes;

class UpdateOfferTest : public Corvane::TEST::AppFixture {
protected:
    // Ticks the window once more and tells how many alerts that tick showed.
    int alertsOfOneTick()
    {
        const int before = MessageBoxes::askedCount();
        controller().update();
        return MessageBoxes::askedCount() - before;
    }
};

TEST(UpdateVersionTest, NewerThanTheProgramsOwnOneZeroNine)
{
    // The parts compare as numbers from the left: 10 beats 9, although it sorts before it as text,
    // and 0.99.99 loses on its first part. In 1.-1.50 the -1 is below 0, so the 50 no longer
    // counts.
    const struct {
        int major, minor, update;
        bool newer;
    } cases[] = {
        {1, 0, 9, false},   {1, 0, 10, true}, {1, 1, 0, true},    {2, 0, 0, true},
        {0, 99, 99, false}, {1, 0, 8, false}, {1, -1, 50, false}, {-2, 5, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.update);
        EXPECT_EQ(c.newer, WindowController::isNewerVersion(c.major, c.minor, c.update));
    }
}

// A result with an address ends the asking for the run, with or without an
// offer; OK opens the address, Cancel nothing.
TEST_F(UpdateOfferTest, OneOfferAtMostAndOnlyForANewerVersion)
{
    const struct {
        int major, minor, update;
        int answer;  // button chosen: 0 OK, 1 Cancel
        int alerts;
        bool opened;
    } cases[] = {
        {1, 0, 10, 0, 1, true},
        {2, 0, 0, 1, 1, false},
        {1, 0, 9, 0, 0, false},
        {1, 0, 8, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.update);
        m_controller.reset();
        MessageBoxes::clearAnswers();
        m_opened.clear();
        m_update = {false, 0, 0, 0, ""};
        // Building the controller already runs a tick, so the result is still empty here;
        // otherwise the offer would come outside the counted tick.
        controller();
        m_update = {true, c.major, c.minor, c.update, "https://example.org/get"};
        MessageBoxes::setNextAnswer(c.answer);
        EXPECT_EQ(c.alerts, alertsOfOneTick());
        EXPECT_EQ(
            c.opened ? std::vector<QString>{"https://example.org/get"} : std::vector<QString>{},
            m_opened);
        const int queries = m_updateQueries;
        EXPECT_EQ(0, alertsOfOneTick()) << "never a second offer";
        EXPECT_EQ(queries, m_updateQueries) << "the result is not read again";
    }
}

TEST_F(UpdateOfferTest, AFoundResultWithoutAnAddressIsAskedForAgain)
{
    m_update = {true, 2, 0, 0, ""};
    controller();
    EXPECT_EQ(0, alertsOfOneTick());
    // Taken after a tick that found no address, so the next tick must add exactly one query.
    const int queries = m_updateQueries;
    m_update.address = "https://example.org/later";
    MessageBoxes::setNextAnswer(1);
    EXPECT_EQ(1, alertsOfOneTick());
    EXPECT_EQ(queries + 1, m_updateQueries);
    EXPECT_EQ(QString("https://example.org/later"), controller().updateURL());
}

TEST_F(UpdateOfferTest, AnAddressThatIsNotWebIsNeverOpened)
{
    for (const char* address : {"file:///etc/passwd", "javascript:void(0)", "xterm -e sh"}) {
        SCOPED_TRACE(address);
        m_controller.reset();
        m_update = {};
        controller();
        m_update = {true, 3, 0, 0, address};
        MessageBoxes::setNextAnswer(0);
        // The offer itself is still shown and OK is pressed; it is the opening that must not
        // happen.
        EXPECT_EQ(1, alertsOfOneTick());
        EXPECT_TRUE(m_opened.empty());
    }
}

}  // namespace
