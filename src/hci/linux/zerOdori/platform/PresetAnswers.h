#pragma once

#include <deque>
#include <optional>
#include <utility>

namespace Corvane {
namespace HCI {
namespace Platform {

// Answers that a test gives in advance, taken first in first out; a dialog
// that finds one is not shown. Shared by the dialog wrappers.
template <typename Answer>
class PresetAnswers {
public:
    // The answers of one kind of dialog: one list per answer type and tag.
    template <typename Tag>
    static PresetAnswers& forDialog()
    {
        static PresetAnswers answers;
        return answers;
    }

    void push(Answer answer) { m_answers.push_back(std::move(answer)); }
    std::optional<Answer> take()
    {
        if (m_answers.empty()) {
            return std::nullopt;
        }
        Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        return answer;
    }
    bool empty() const { return m_answers.empty(); }
    void clear() { m_answers.clear(); }

private:
    std::deque<Answer> m_answers;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
