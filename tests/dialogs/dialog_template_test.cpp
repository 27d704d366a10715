// Reading the templates the resource compiler wrote, and refusing cut ones.
#include <gtest/gtest.h>

#include "dialog_ids.h"
#include "platform/kernel/resource_data.h"
#include "platform/rcdefs.h"
#include "platform/user/dialog_template.h"
#include "platform/windows.h"

namespace {

using platform::user::DialogTemplate;
using platform::user::ParseDialogTemplate;

// A template that is not found becomes an empty span, which the cutting test must rule out before
// its loop: with size 0, the size minus 1 would wrap round to a huge bound.
std::span<const BYTE> ControlsTemplate() {
    auto bytes = platform::kernel::FindDialogTemplate(GetProgramInstance(), MAKEINTRESOURCE(IDD_CONTROLS));
    return bytes ? *bytes : std::span<const BYTE>{};
}

TEST(DialogTemplate, ReadsTheHeaderAndEveryItem) {
    auto layout = ParseDialogTemplate(ControlsTemplate());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->caption, "Control Test");
    EXPECT_EQ(layout->pointSize, 8);
    EXPECT_EQ(layout->faceName, "MS Sans Serif");
    EXPECT_TRUE(layout->style & DS_MODALFRAME);
    EXPECT_TRUE(layout->style & WS_VISIBLE);
    EXPECT_EQ(layout->units.left, 10);
    EXPECT_EQ(layout->units.top, 20);
    // These are edges, not sizes: a dialog 200 units wide at 10 ends at 210, and one 150 high at
    // 20 ends at 170.
    EXPECT_EQ(layout->units.right, 210);
    EXPECT_EQ(layout->units.bottom, 170);
    // Fatal, because the loop and the checks after it index the items without looking at the count
    // again.
    ASSERT_EQ(layout->items.size(), 12u);

    struct Expected {
        const char* className;
        int id;
        const char* text;
        DWORD kind;
    };
    // In the order of the template; the indexes 2, 9, 10 and 11 used further down depend on it.
    const Expected expected[] = {
        {"BUTTON", IDOK, "OK", BS_DEFPUSHBUTTON},
        {"BUTTON", IDCANCEL, "Cancel", BS_PUSHBUTTON},
        {"BUTTON", IDC_APPLY, "Apply", BS_PUSHBUTTON},
        {"BUTTON", IDC_STATIC, "Group", BS_GROUPBOX},
        {"STATIC", IDC_LABEL, "Name:", SS_LEFT},
        {"EDIT", IDC_NAME, "", ES_LEFT},
        {"EDIT", IDC_SECRET, "", ES_PASSWORD},
        {"BUTTON", IDC_REMEMBER, "Remember", BS_AUTOCHECKBOX},
        {"BUTTON", IDC_MANUAL, "Manual", BS_CHECKBOX},
        {"COMBOBOX", IDC_SORTED, "", CBS_DROPDOWNLIST},
        {"COMBOBOX", IDC_UNSORTED, "", CBS_DROPDOWNLIST},
        {"STATIC", IDC_STATIC, "", SS_ICON},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& item = layout->items[i];
        EXPECT_EQ(item.className, expected[i].className);
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.title.text, expected[i].text);
        // The kind of a button, static or combo box is in the low four bits. ES_PASSWORD is 0x20
        // and lies outside them, so edits are masked with that bit instead, which leaves 0 for a
        // plain one.
        EXPECT_EQ(item.style & (item.className == "EDIT" ? ES_PASSWORD : 0x0F), expected[i].kind);
        EXPECT_TRUE(item.style & WS_CHILD);
    }
    EXPECT_TRUE(layout->items[9].style & CBS_SORT);
    EXPECT_FALSE(layout->items[10].style & CBS_SORT);
    // An icon static names its picture by number, so the title has an ordinal and its text stays
    // empty.
    EXPECT_EQ(layout->items[11].title.ordinal, std::optional<WORD>(IDI_TEST_ICON));
    const RECT apply = layout->items[2].units;
    EXPECT_EQ(apply.left, 35);
    EXPECT_EQ(apply.top, 130);
    EXPECT_EQ(apply.right, 85);
    EXPECT_EQ(apply.bottom, 144);
}

TEST(DialogTemplate, ACutTemplateGivesNothing) {
    std::span<const BYTE> whole = ControlsTemplate();
    ASSERT_FALSE(whole.empty());
    // The last item's creation data count is the template's last word.
    for (size_t length = 0; length + 2 <= whole.size() - 1; length += 7) {
        SCOPED_TRACE(length);
        // Every prefix tried is at least three bytes short. A whole of 100 bytes would be cut at
        // 0, 7, 14 and so on up to 91, and the odd step makes the cuts fall both on and between
        // word boundaries.
        EXPECT_FALSE(ParseDialogTemplate(whole.first(length)));
    }
}

}  // namespace
