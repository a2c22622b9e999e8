// What a screen reader is told about the window: GTK's accessibility
// objects, which AT-SPI passes on to Orca as they are.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/generic/statbmpg.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <atk/atk.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "tests/support/frame_fixture.h"
#include "tests/support/notice_expectation.h"
#include "tests/support/tavrogen_double.h"

namespace {

AtkObject* AccessibleOf(wxWindow* control)
{
    return gtk_widget_get_accessible(control->GetHandle());
}

std::string NameOf(AtkObject* object)
{
    const char* name = atk_object_get_name(object);
    return name != nullptr ? name : "";
}

std::string DescriptionOf(AtkObject* object)
{
    const char* description = atk_object_get_description(object);
    return description != nullptr ? description : "";
}

// The objects object stands in the given relation to, by name.
std::vector<std::string> RelatedNames(AtkObject* object, AtkRelationType type)
{
    std::vector<std::string> names;
    AtkRelationSet* relations = atk_object_ref_relation_set(object);
    AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, type);
    if (relation != nullptr) {
        GPtrArray* targets = atk_relation_get_target(relation);
        for (guint i = 0; i < targets->len; ++i)
            names.push_back(NameOf(ATK_OBJECT(g_ptr_array_index(targets, i))));
    }
    g_object_unref(relations);
    return names;
}

// Every description the object announces, as AT-SPI hears of it.
class DescriptionChanges {
public:
    explicit DescriptionChanges(AtkObject* object) : m_object(object)
    {
        m_handler = g_signal_connect(object, "property-change::accessible-description",
                                     G_CALLBACK(&DescriptionChanges::OnChange), this);
    }
    ~DescriptionChanges() { g_signal_handler_disconnect(m_object, m_handler); }
    DescriptionChanges(const DescriptionChanges&) = delete;
    DescriptionChanges& operator=(const DescriptionChanges&) = delete;

    const std::vector<std::string>& Announced() const { return m_announced; }

private:
    static void OnChange(AtkObject* object, gpointer /*values*/, gpointer self)
    {
        static_cast<DescriptionChanges*>(self)->m_announced.push_back(DescriptionOf(object));
    }

    AtkObject* m_object;
    gulong m_handler = 0;
    std::vector<std::string> m_announced;
};

class AccessibilityTest : public FrameTest {
protected:
    AccessibilityTest()
    {
        tavrogen_double::Reset();
        Open();
        // The toolkit pairs labels with controls when it first orders the
        // window's tab stops, at idle time.
        WaitFor([this] { return !RelatedNames(AccessibleOf(TimeText()), ATK_RELATION_LABELLED_BY).empty(); });
    }
    ~AccessibilityTest() override { tavrogen_double::Reset(); }
};

TEST_F(AccessibilityTest, EveryControlIsNamedByItsOwnText)
{
    const std::string format = FormatLabel()->GetLabel().utf8_string();

    AtkObject* field = AccessibleOf(TimeText());
    EXPECT_EQ(NameOf(field), format);
    EXPECT_EQ(RelatedNames(field, ATK_RELATION_LABELLED_BY), std::vector<std::string>{format});
    EXPECT_EQ(RelatedNames(AccessibleOf(FormatLabel()), ATK_RELATION_LABEL_FOR),
              std::vector<std::string>{format})
        << "the format label names another control than the field";

    AtkObject* check = AccessibleOf(AutoSync());
    EXPECT_EQ(NameOf(check), "自动同步系统时间");
    EXPECT_TRUE(RelatedNames(check, ATK_RELATION_LABELLED_BY).empty())
        << "the check box is also named by the group box's empty caption";

    AtkObject* button = AccessibleOf(GenerateButton());
    EXPECT_EQ(NameOf(button), "生成设置码");
    EXPECT_TRUE(RelatedNames(button, ATK_RELATION_LABELLED_BY).empty());

    AtkObject* banner = AccessibleOf(Banner());
    EXPECT_EQ(NameOf(banner), "KV25时间设置工具");
    EXPECT_EQ(DescriptionOf(banner), "屏幕显示设置码，设备扫码即校准时钟");

    EXPECT_EQ(DescriptionOf(AccessibleOf(CodeBitmap())), "") << "no code is shown yet";
}

TEST_F(AccessibilityTest, TheImageTellsWhatItsCodeCarries)
{
    AtkObject* image = AccessibleOf(CodeBitmap());
    const DescriptionChanges changes(image);

    // Manual mode: a string of the user's.
    ClickAutoSync(false);
    TimeText()->ChangeValue(wxS("2014-12-08,1;09:05:03"));
    Press();
    EXPECT_EQ(DescriptionOf(image), "$@%^112014-12-08,1;09:05:03");

    // A press whose code cannot be made leaves the area blank, and says so.
    tavrogen_double::TheScript().generateResult = 0;
    wxTEST_DIALOG(Press(), ExpectNotice("GenBarCode失败！", [&] {
                      EXPECT_EQ(DescriptionOf(image), "") << "while the notice is open";
                  }));
    EXPECT_EQ(DescriptionOf(image), "");

    // Auto-sync: the string of the last tick.
    tavrogen_double::TheScript().generateResult = 1;
    ClickAutoSync(true);
    Tick();
    Press();
    EXPECT_EQ(DescriptionOf(image), "$@%^11" + TimeString().utf8_string());

    // Each change announced once: a code appearing, and the area cleared.
    EXPECT_EQ(changes.Announced(),
              (std::vector<std::string>{"$@%^112014-12-08,1;09:05:03", "",
                                        "$@%^11" + TimeString().utf8_string()}));
}

}  // namespace
