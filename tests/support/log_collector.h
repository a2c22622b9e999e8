// Collects what the code under test logs where a user would see it: the
// levels that wxWidgets' GUI log shows in a box.
#ifndef KV25TIME_TESTS_LOG_COLLECTOR_H
#define KV25TIME_TESTS_LOG_COLLECTOR_H

#include <wx/log.h>

#include <string>
#include <vector>

class LogCollector : public wxLog {
public:
    LogCollector() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCollector() override { wxLog::SetActiveTarget(m_previous); }
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    const std::vector<std::string>& Messages() const { return m_messages; }
    // The first message, for a test's failure text.
    std::string First() const { return m_messages.empty() ? std::string() : m_messages.front(); }

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override
    {
        if (level <= wxLOG_Message)
            m_messages.push_back(msg.utf8_string());
    }

private:
    wxLog* m_previous;
    std::vector<std::string> m_messages;
};

#endif
