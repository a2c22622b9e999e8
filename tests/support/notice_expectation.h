// Expecting the window's notice box: its message, caption and style.
#ifndef KV25TIME_TESTS_NOTICE_EXPECTATION_H
#define KV25TIME_TESTS_NOTICE_EXPECTATION_H

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <functional>
#include <utility>

// Answers one expected message box with OK. The checks are EXPECTs, so a wrong text is reported
// but the box is still dismissed and the code that opened it goes on.
class ExpectNotice : public wxExpectModal<wxMessageDialog> {
public:
    // whileOpen runs while the box is shown, before it is dismissed.
    explicit ExpectNotice(const char* utf8Message, std::function<void()> whileOpen = {})
        : wxExpectModal<wxMessageDialog>(wxID_OK),
          m_message(wxString::FromUTF8(utf8Message)),
          m_whileOpen(std::move(whileOpen))
    {
    }

protected:
    wxString GetDefaultDescription() const override
    {
        return wxS("the notice \"") + m_message + wxS("\"");
    }

    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_message);
        EXPECT_EQ(dialog->GetCaption(), wxString::FromUTF8("提示！"));
        const long style = dialog->GetMessageDialogStyle();
        // Masked to the button bits, so an extra Cancel or Yes/No beside OK fails too.
        EXPECT_EQ(style & (wxOK | wxCANCEL | wxYES_NO), wxOK);
        EXPECT_TRUE(style & wxICON_INFORMATION) << "the toolkit's information icon";
        // Calling an empty std::function would throw std::bad_function_call.
        if (m_whileOpen)
            m_whileOpen();
        // Returns the wxID_OK given to the base in the constructor.
        return wxExpectModal<wxMessageDialog>::OnInvoked(dialog);
    }

private:
    wxString m_message;
    std::function<void()> m_whileOpen;
};

#endif
