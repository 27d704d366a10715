// The program's dialogs as drawn in the font they really use: every text
// fits its control, disabled texts are greyed, group titles sit on their
// frame line, and the time-zone list drops to the height its dialog gives.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <optional>

#include "dialogs/about_dialog.h"
#include "dialogs/password_dialog.h"
#include "dialogs/settings_dialog.h"
#include "platform/qt/control_lookup.h"
#include "platform/user/simulation.h"
#include "platform/user/window_table.h"
#include "program_dialogs.h"
#include "resources/resource_ids.h"
#include "support/case_names.h"

namespace program_dialogs {
namespace {

using platform::qt::ControlWidgetOf;

// Opens the settings, password and about dialogs through scripted steps and inspects the Qt
// widgets behind their controls. Steps are queued before the dialog runs and are carried out while
// it is open; the last one closes it, so that the modal call can return. The parameterised test
// compares each text with the room TextRoomOf reports, both for plain dialogs and for ones fitted
// to an enlarged canvas. The look tests grab widgets as images and search their pixels, or open
// the time-zone list and measure it.
template <class Dialog>
int RunDialog(ModalScript& script) {
    return script.Run([] {
        Dialog dialog;
        return dialog.DoModal();
    });
}

// The prompt needs an owner, so a small popup window is made for it and destroyed once the prompt
// has closed. The result is CheckPasswordPrompt's answer, not a dialog id as from RunDialog.
int RunPasswordPromptOver(ModalScript& script, const ScreenFit* over) {
    CWnd saver;
    saver.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr);
    int result = script.Run([&] { return CheckPasswordPrompt(&saver, "secret", over); });
    saver.DestroyWindow();
    return result;
}

int RunPasswordPrompt(ModalScript& script) { return RunPasswordPromptOver(script, nullptr); }

int RunAboutOver(ModalScript& script, const ScreenFit* over) {
    return script.Run([over] {
        AboutDialog about(over);
        return about.DoModal();
    });
}

// Over the 1024×768 canvas enlarged to fill the screen.
template <int (*Run)(ModalScript&, const ScreenFit*), int Width, int Height>
int RunOverEnlargedSaver(ModalScript& script) {
    // The fit lives on this frame and is passed on by address. That holds because Run returns only
    // after the dialog has closed.
    const ScreenFit fit(CSize(1024, 768), CSize(Width, Height), true);
    return Run(script, &fit);
}

// Controls without a widget are left out, so callers may use every entry without a null check.
std::vector<QWidget*> ControlWidgets(HWND dialog) {
    std::vector<QWidget*> widgets;
    for (platform::user::Window* control : platform::user::ChildrenOf(dialog))
        if (QWidget* widget = ControlWidgetOf(control->handle)) widgets.push_back(widget);
    return widgets;
}

// A control's text and the part of the control it is drawn in, as the
// widget's own style lays it out; nothing for controls without text.
struct TextRoom {
    QString text;
    QRect room;
};

// Asks the style for the text area, so the tick box or the button's frame does not count as room.
// The rectangle is in the widget's own coordinates.
std::optional<TextRoom> TextRoomOf(QWidget* widget) {
    QStyle* style = widget->style();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (!label->pixmap().isNull()) return std::nullopt;
        return TextRoom{label->text(), label->contentsRect()};
    }
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        // initFrom fills in only what widgets have in common, such as size, state and font; the
        // text has to be set by hand.
        option.text = box->text();
        return TextRoom{box->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &option, box)};
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // A style may lay out the default button differently from the others, so the option has to
        // say which kind this is.
        if (button->isDefault()) option.features = QStyleOptionButton::DefaultButton;
        return TextRoom{button->text(), style->subElementRect(QStyle::SE_PushButtonContents, &option, button)};
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // The style derives the title's rectangle from the text, so it may reach past the group.
        // Cutting it to the group makes an overlong title show up as too little room.
        QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        return TextRoom{group->title(), title.intersected(group->rect())};
    }
    return std::nullopt;
}

struct Shown {
    const char* name;
    int (*run)(ModalScript&);
};

class DialogTextTest : public ProgramDialogTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(DialogTextTest, EveryTextFitsItsControlOnOneLine) {
    // Guards against an empty pass: if no control with text were found, the loop would check
    // nothing and the test would still succeed.
    int measured = 0;
    ModalScript script;
    script.Then([&](HWND dialog) {
        RECT client;
        GetClientRect(dialog, &client);
        // Shifted back by a control's position, this area can be compared with the control's own
        // coordinates. For a control 300 wide at x 10 in a client area 280 wide, it covers x from
        // -10 to 269 and leaves 270 of room.
        const QRect dialogArea(0, 0, client.right, client.bottom);
        for (QWidget* widget : ControlWidgets(dialog)) {
            std::optional<TextRoom> text = TextRoomOf(widget);
            if (!text || text->text.isEmpty()) continue;
            ++measured;
            // What of the control the dialog shows: it clips a control wider than itself.
            QRect room = text->room.intersected(dialogArea.translated(-widget->pos()));
            QFontMetrics font(widget->font());
            SCOPED_TRACE(text->text.toStdString() + " in " + widget->font().family().toStdString());
            // The whole text is measured as a single line, so a label that fits only by wrapping
            // fails here.
            EXPECT_LE(font.horizontalAdvance(text->text), room.width());
            EXPECT_LE(font.height(), room.height());
        }
    });
    script.Then([](HWND) { platform::sim::PressKey(VK_ESCAPE); });
    GetParam().run(script);
    EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTextTest,
                         ::testing::Values(Shown{"Settings", RunDialog<SettingsDialog>},
                                           Shown{"PasswordPrompt", RunPasswordPrompt},
                                           Shown{"About", RunDialog<AboutDialog>},
                                           Shown{"PasswordPromptOverASaverAt1_875",
                                                 RunOverEnlargedSaver<RunPasswordPromptOver, 2560, 1440>},
                                           Shown{"AboutOverASaverAt1_875", RunOverEnlargedSaver<RunAboutOver, 2560, 1440>},
                                           Shown{"PasswordPromptOverASaverAt1_4",
                                                 RunOverEnlargedSaver<RunPasswordPromptOver, 1440, 1080>},
                                           Shown{"PasswordPromptOverADoubledSaver",
                                                 RunOverEnlargedSaver<RunPasswordPromptOver, 2048, 1536>},
                                           Shown{"PasswordPromptOverASaverAt2_8",
                                                 RunOverEnlargedSaver<RunPasswordPromptOver, 3840, 2160>},
                                           Shown{"AboutOverASaverAt2_8", RunOverEnlargedSaver<RunAboutOver, 3840, 2160>}),
                         testing_support::ByCaseName());

// In RGB32 the pixels read back as fully opaque, as qRgb values are, so RowsOf can compare them
// directly.
QImage Drawn(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Looks for the exact colour and ignores alpha. Blended edge pixels of smoothed text do not count;
// one pixel of the full colour is enough.
bool HasPixel(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    return false;
}

using DialogLookTest = ProgramDialogTest;

TEST_F(DialogLookTest, ThePasswordGroupAndItsLabelsAreGreyUntilProtectionIsTicked) {
    const QRgb black = qRgb(0, 0, 0), grey = qRgb(128, 128, 128);
    const int greyed[] = {IDC_PASSWORD_GROUP, IDC_PASSWORD_LABEL, IDC_CONFIRM_LABEL};
    ModalScript script;
    script.Then([&](HWND dialog) {
        for (int id : greyed) {
            QImage drawn = Drawn(ControlWidgetOf(GetDlgItem(dialog, id)));
            EXPECT_TRUE(HasPixel(drawn, grey)) << id;
            EXPECT_FALSE(HasPixel(drawn, black)) << id;
        }
    });
    script.Then(Click(IDC_PASSWORD_PROTECTED));
    // The same controls are drawn again after the click, and now black has to appear where the
    // first step found none.
    script.Then([&](HWND dialog) {
        for (int id : greyed) EXPECT_TRUE(HasPixel(Drawn(ControlWidgetOf(GetDlgItem(dialog, id))), black)) << id;
    });
    script.Then([](HWND) { platform::sim::PressKey(VK_ESCAPE); });
    EXPECT_EQ(RunDialog<SettingsDialog>(script), IDCANCEL);
}

// The rows of a drawn group box: its top frame line is the first row drawn
// across the whole right half; the title is where the text's ink is.
struct GroupRows {
    // Minus one means not found, since row 0 is a valid answer.
    int frameLine = -1;
    int titleTop = -1;
    int titleBottom = -1;
};

GroupRows RowsOf(const QImage& drawn, QRgb ink) {
    // The middle pixel stands for the background, so neither text nor frame may cross the centre
    // of the image.
    const QRgb background = drawn.pixel(drawn.width() / 2, drawn.height() / 2);
    GroupRows rows;
    for (int y = 0; y < drawn.height(); ++y) {
        bool line = true;
        // The last four columns are left out to keep clear of the right edge. One background pixel
        // in the rest rules the row out, so the title has to stay in the left half. An image 8
        // pixels wide or less has no columns to test, and its first row would count as the line.
        for (int x = drawn.width() / 2; x < drawn.width() - 4; ++x) line = line && drawn.pixel(x, y) != background;
        if (line && rows.frameLine < 0) rows.frameLine = y;
        for (int x = 0; x < drawn.width() / 2; ++x) {
            if (drawn.pixel(x, y) != ink) continue;
            if (rows.titleTop < 0) rows.titleTop = y;
            rows.titleBottom = y;
        }
    }
    return rows;
}

TEST_F(DialogLookTest, GroupTitlesSitOnTheirFrameLineAboveTheControlsInside) {
    int groups = 0;
    ModalScript script;
    // Until protection is ticked the password group's title is grey, and RowsOf, looking for black
    // ink, would not find it.
    script.Then(Click(IDC_PASSWORD_PROTECTED));
    script.Then([&](HWND dialog) {
        std::vector<QWidget*> widgets = ControlWidgets(dialog);
        for (QWidget* widget : widgets) {
            auto* group = qobject_cast<QGroupBox*>(widget);
            if (!group) continue;
            ++groups;
            SCOPED_TRACE(group->title().toStdString());
            GroupRows rows = RowsOf(Drawn(group), qRgb(0, 0, 0));
            ASSERT_GE(rows.frameLine, 0);
            // The title has to straddle the line, with ink both above and below it.
            EXPECT_LT(rows.titleTop, rows.frameLine);
            EXPECT_GT(rows.titleBottom, rows.frameLine);
            // The frame line and the highlight under it stay clear of every
            // control that stands inside the group.
            int lineBottom = group->y() + rows.frameLine + 1;
            // Membership goes by position: a control belongs to the group if its centre lies
            // within the group's rectangle. With a group at y 20 and its frame line in row 6,
            // lineBottom is 27, so a control inside may start at y 28 at the earliest.
            for (QWidget* inside : widgets) {
                if (inside != group && group->geometry().contains(inside->geometry().center())) {
                    EXPECT_GT(inside->y(), lineBottom) << inside->metaObject()->className();
                }
            }
        }
    });
    script.Then([](HWND) { platform::sim::PressKey(VK_ESCAPE); });
    RunDialog<SettingsDialog>(script);
    EXPECT_EQ(groups, 4);
}

TEST_F(DialogLookTest, TheTimeZoneListDropsBelowItsBoxToTheHeightTheDialogGives) {
    ModalScript script;
    script.Then([](HWND dialog) {
        auto* box = qobject_cast<QComboBox*>(ControlWidgetOf(GetDlgItem(dialog, IDC_TIME_ZONE)));
        ASSERT_NE(box, nullptr);
        // The height is in dialog units and covers the closed box and its list together.
        // MapDialogRect turns it into pixels in place, and the box's own height is then taken off.
        RECT template_{0, 0, 0, 104};
        MapDialogRect(dialog, &template_);
        const int listHeight = template_.bottom - box->height();
        box->showPopup();
        // The popup's top-level window, not just the view, so its frame counts towards the height.
        QWidget* list = box->view()->window();
        const int row = box->view()->sizeHintForRow(0);
        EXPECT_LE(list->height(), listHeight);
        // The list may fall short of the given height by less than one row. With 184 pixels to
        // fill and rows of 16, heights from 169 to 184 pass.
        EXPECT_GT(list->height(), listHeight - row);
        EXPECT_GE(list->y(), box->mapToGlobal(QPoint(0, box->height())).y() - 1);
        // Every zone reads whole, however long its name.
        QAbstractItemView* view = box->view();
        for (int i = 0; i < box->count(); ++i)
            EXPECT_LE(view->sizeHintForIndex(view->model()->index(i, 0)).width(), view->viewport()->width())
                << box->itemText(i).toStdString();
        box->hidePopup();
    });
    // Chosen from the list, the zone is what OK stores: the fourth item, in
    // offset order, is the table's record 51, "(GMT-09:30) Marquesas Is.".
    script.Then([](HWND dialog) { ASSERT_TRUE(platform::sim::ChooseFromList(GetDlgItem(dialog, IDC_TIME_ZONE), 3)); });
    script.Then(Click(IDOK));
    EXPECT_EQ(RunDialog<SettingsDialog>(script), IDOK);
    // The position chosen was 3, so a stored 51 shows that the record number is kept and not the
    // place in the list.
    EXPECT_EQ(Stored("TimeZone"), "51");
}

}  // namespace
}  // namespace program_dialogs
