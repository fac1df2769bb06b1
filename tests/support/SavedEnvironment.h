#pragma once

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

namespace Corvane {
namespace TEST {

// The whole environment as it was when made; restore() puts every variable
// back, whatever the test set or unset in between (TMPDIR, HOME, TZ, ...).
class SavedEnvironment {
public:
    SavedEnvironment() : m_saved(current()) {}

    void restore() const
    {
        const Variables now = current();
        for (const auto& entry : now) {
            if (m_saved.find(entry.first) == m_saved.end())
                ::unsetenv(entry.first.c_str());
        }
        for (const auto& entry : m_saved) {
            const auto found = now.find(entry.first);
            if (found == now.end() || found->second != entry.second)
                ::setenv(entry.first.c_str(), entry.second.c_str(), 1);
        }
        // Only when TZ changed: tzset races with the time functions of threads
        // that are still running.
        if (!sameValue(now, m_saved, "TZ"))
            ::tzset();
    }

private:
    typedef std::map<std::string, std::string> Variables;

    static bool sameValue(const Variables& a, const Variables& b, const std::string& name)
    {
        const auto inA = a.find(name);
        const auto inB = b.find(name);
        if (inA == a.end() || inB == b.end())
            return inA == a.end() && inB == b.end();
        return inA->second == inB->second;
    }

    static Variables current()
    {
        Variables variables;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const std::string::size_type equals = text.find('=');
            if (equals != std::string::npos)
                variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
        return variables;
    }

    const Variables m_saved;
};

}  // namespace TEST
}  // namespace Corvane
