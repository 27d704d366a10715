#include "platform/qt/control_widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <algorithm>
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/kernel/ansi.h"
#include "platform/kernel/session_state.h"
#include "platform/qt/application.h"
#include "platform/qt/control_lookup.h"
#include "platform/qt/control_style.h"
#include "platform/qt/device_pixels.h"
#include "platform/qt/font_engine.h"
#include "platform/qt/input_grab.h"
#include "platform/qt/qt_font.h"
#include "platform/rcdefs.h"
#include "platform/user/dialog.h"

namespace platform::qt {
namespace {

using user::ControlColours;
using user::ControlSpec;
using user::ControlView;
using user::ButtonWidget;
using user::ComboWidget;
using user::ControlWidget;

QString FromAnsi(const std::string& text) {
    std::u16string utf16 = AnsiToUtf16(text);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// The widget of each control, for tests to look at.
struct ControlRegistry {
    std::map<HWND, QPointer<QWidget>> byControl;
};

std::map<HWND, QPointer<QWidget>>& Registry() { return kernel::SessionPart<ControlRegistry>().byControl; }

void SendKey(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// The dialog keys go to the dialog manager; focus changes go back to USER.
class ControlEvents final : public QObject {
public:
    explicit ControlEvents(HWND control) : m_control(control) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) user::FocusMovedByUser(m_control);
        if (event->type() != QEvent::KeyPress) return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: user::DialogKeyPressedByUser(m_control, VK_RETURN); return true;
        case Qt::Key_Escape: user::DialogKeyPressedByUser(m_control, VK_ESCAPE); return true;
        default: return false;
        }
    }

private:
    HWND m_control;
};

template <class Base, class QtWidget>
class QtControl : public Base {
public:
    QtControl(QWidget* parent, const ControlSpec& spec, QtWidget* widget)
        : m_control(spec.control), m_widget(widget), m_events(spec.control) {
        m_widget->setParent(parent);
        m_widget->setStyle(ControlStyle());
        m_widget->installEventFilter(&m_events);
        bool tabStop = spec.style & WS_TABSTOP;
        m_widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        Registry()[m_control] = m_widget;
    }
    ~QtControl() override {
        Registry().erase(m_control);
        delete m_widget;
    }

    void Sync(const ControlView& view) override {
        if (!m_widget) return;
        m_widget->setGeometry(ToLogical(view.rect));
        m_widget->setEnabled(view.enabled);
        ShowText(QString::fromStdU16String(view.text));
        m_widget->setVisible(view.visible);
    }

    void Focus() override {
        if (m_widget) m_widget->setFocus(Qt::OtherFocusReason);
    }

    void SetColours(const ControlColours& colours) override {
        QPalette palette = m_widget->palette();
        palette.setColor(QPalette::Window, ToQColor(colours.brush));
        palette.setColor(QPalette::Button, ToQColor(colours.textBackground));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QColor text = ToQColor(group == QPalette::Disabled ? colours.disabledText : colours.text);
            palette.setColor(group, QPalette::WindowText, text);
            palette.setColor(group, QPalette::ButtonText, text);
        }
        m_widget->setPalette(palette);
        m_widget->setAutoFillBackground(FillsBackground());
    }

    // The widget draws with the font that GDI measures, so that a text
    // measured for the control is the text shown in it: its size in screen
    // pixels is the widget's in logical ones times the ratio.
    void SetFont(const LOGFONT& logFont) override {
        QFont font = QtFontOf(RealiseFont(logFont));
        if (const int ratio = DeviceRatio(); ratio > 1 && font.pixelSize() > 0)
            font.setPixelSize(std::max(1, (font.pixelSize() + ratio / 2) / ratio));
        m_widget->setFont(font);
    }

protected:
    virtual void ShowText(const QString& text) = 0;
    virtual bool FillsBackground() const { return true; }
    QtWidget* Widget() const { return m_widget; }
    HWND Control() const { return m_control; }

private:
    HWND m_control;
    QPointer<QtWidget> m_widget;
    ControlEvents m_events;
};

// The user's hands: only on a widget the user could use now.
template <class QtWidget>
QtWidget* Usable(QtWidget* widget) {
    return widget && widget->isEnabled() ? widget : nullptr;
}

bool ClickIfUsable(QAbstractButton* button) {
    if (!Usable(button)) return false;
    button->click();
    return true;
}

class PushButton final : public QtControl<ButtonWidget, QPushButton> {
public:
    PushButton(QWidget* parent, const ControlSpec& spec) : QtControl(parent, spec, new QPushButton) {
        Widget()->setAutoDefault(false);
        Widget()->setDefault((spec.style & 0x0F) == BS_DEFPUSHBUTTON);
        QObject::connect(Widget(), &QPushButton::clicked, [control = spec.control] { user::ButtonClickedByUser(control); });
    }
    void SetChecked(bool) override {}
    bool Click() override { return ClickIfUsable(Widget()); }

protected:
    void ShowText(const QString& text) override { Widget()->setText(text); }
};

class CheckBox final : public QtControl<ButtonWidget, QCheckBox> {
public:
    CheckBox(QWidget* parent, const ControlSpec& spec) : QtControl(parent, spec, new QCheckBox) {
        QObject::connect(Widget(), &QCheckBox::clicked, [control = spec.control] { user::ButtonClickedByUser(control); });
    }
    bool Click() override { return ClickIfUsable(Widget()); }
    void SetChecked(bool checked) override {
        QSignalBlocker quiet(Widget());
        Widget()->setChecked(checked);
    }

protected:
    void ShowText(const QString& text) override { Widget()->setText(text); }
};

class GroupBox final : public QtControl<ButtonWidget, QGroupBox> {
public:
    GroupBox(QWidget* parent, const ControlSpec& spec) : QtControl(parent, spec, new QGroupBox) {
        Widget()->setFocusPolicy(Qt::NoFocus);
    }
    void SetChecked(bool) override {}

protected:
    void ShowText(const QString& text) override { Widget()->setTitle(text); }
    // The controls inside stand beside it, not in it: it must not cover them.
    bool FillsBackground() const override { return false; }
};

class Label final : public QtControl<ControlWidget, QLabel> {
public:
    Label(QWidget* parent, const ControlSpec& spec) : QtControl(parent, spec, new QLabel), m_icon(spec.icon != nullptr) {
        const kernel::IconImage* icon = spec.icon;
        Widget()->setFocusPolicy(Qt::NoFocus);
        Widget()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Widget()->setWordWrap(true);
        Widget()->setTextFormat(Qt::PlainText);
        if (icon) {
            QImage image(reinterpret_cast<const uchar*>(icon->argb.data()), icon->width, icon->height,
                         icon->width * 4, QImage::Format_ARGB32);
            Widget()->setPixmap(QPixmap::fromImage(image.copy()));
            // The icon fills its control, which a dialog enlarged with the
            // saver grows with the rest.
            Widget()->setScaledContents(true);
        }
    }

protected:
    void ShowText(const QString& text) override {
        if (!m_icon) Widget()->setText(text);
    }

private:
    bool m_icon;
};

class LineEdit final : public QtControl<ControlWidget, QLineEdit> {
public:
    LineEdit(QWidget* parent, const ControlSpec& spec) : QtControl(parent, spec, new QLineEdit) {
        Widget()->setEchoMode(spec.style & ES_PASSWORD ? QLineEdit::Password : QLineEdit::Normal);
        Widget()->setFrame(spec.style & WS_BORDER);
        QObject::connect(Widget(), &QLineEdit::textEdited, [control = spec.control](const QString& text) {
            user::TextEditedByUser(control, text.toStdU16String());
        });
    }
    bool Type(const std::u16string& text) override {
        QLineEdit* edit = Usable(Widget());
        if (!edit) return false;
        const QString typed = QString::fromStdU16String(text);
        // A pair of surrogates is one key.
        for (qsizetype i = 0; i < typed.size(); ++i)
            SendKey(edit, 0, typed[i].isHighSurrogate() && i + 1 < typed.size() ? typed.mid(i++, 2) : QString(typed[i]));
        return true;
    }

protected:
    void ShowText(const QString& text) override {
        if (Widget()->text() != text) Widget()->setText(text);
    }
};

// Typing in a list finds its items in the sense the list is sorted in,
// accents and case aside: "sao" finds "São Paulo", as the program's own
// prefix search does. Qt's typing, open or closed, asks the model.
class ReadingOrderModel final : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        if ((flags & Qt::MatchTypeMask) != Qt::MatchStartsWith || !start.isValid())
            return QStandardItemModel::match(start, role, value, hits, flags);
        std::string prefix = kernel::AnsiFromUtf16(value.toString().toStdU16String());
        QModelIndexList found;
        int rows = rowCount(start.parent());
        int steps = flags & Qt::MatchWrap ? rows : rows - start.row();
        for (int step = 0; step < steps && (hits < 0 || found.size() < hits); ++step) {
            QModelIndex item = index((start.row() + step) % rows, start.column(), start.parent());
            std::string text = kernel::AnsiFromUtf16(data(item, role).toString().toStdU16String());
            if (kernel::AnsiStartsForReading(text, prefix)) found.append(item);
        }
        return found;
    }
};

// The dropped list takes the input grab while it is open, and hands it back.
// Over a full-screen window, the keyboard goes back to that window too,
// however the list closes: the window may act on every key, and the closed
// box must not keep the keys for itself. It shows as many whole rows as fit the height the
// program gave it.
//
// The key that closes the list (Return, Escape) is the list's: Qt closes it
// as it asks whether the key is a shortcut and then delivers the key to the
// window's focus. On X11 that is the window of the closed list; a Wayland
// compositor gives every key to the full-screen window, whose focus the
// closing has just taken back, and that key would end the saver.
class DropDownList final : public QComboBox {
public:
    explicit DropDownList(HWND topLevel) : m_topLevel(topLevel) { setModel(new ReadingOrderModel(this)); }

    void SetListHeight(int height) {
        m_listHeight = height;
        setMaxVisibleItems(RowsThatFit());
    }
    void showPopup() override {
        setMaxVisibleItems(RowsThatFit());
        view()->setMinimumWidth(WidestRow());
        window()->installEventFilter(this);
        QComboBox::showPopup();
        InputGrab::PassTo(view()->window());
    }
    void hidePopup() override {
        bool grabbed = InputGrab::Holds(view()->window());
        InputGrab::Remove(view()->window());
        QComboBox::hidePopup();
        KeepTheClosingKey();
        if (!grabbed) return;
        window()->setFocus(Qt::PopupFocusReason);
        user::FocusMovedByUser(m_topLevel);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && m_closing) {
            m_closing = false;
            return true;
        }
        return QComboBox::eventFilter(watched, event);
    }

private:
    // A key press that closed the list reaches the window, if at all, before
    // Qt goes back to its event loop.
    void KeepTheClosingKey() {
        m_closing = true;
        QTimer::singleShot(0, this, [this] { m_closing = false; });
    }

    // As wide as the widest entry, so that every entry reads whole; the
    // list may stand out beyond its box.
    int WidestRow() const {
        int scrollBar = count() > maxVisibleItems() ? view()->verticalScrollBar()->sizeHint().width() : 0;
        return view()->sizeHintForColumn(modelColumn()) + scrollBar + 2 * view()->frameWidth();
    }

    int RowsThatFit() const {
        int row = count() > 0 ? view()->sizeHintForRow(0) : fontMetrics().height() + 2;
        return std::max(1, (m_listHeight - 2 * view()->frameWidth()) / std::max(1, row));
    }

    HWND m_topLevel;
    int m_listHeight = 0;
    bool m_closing = false;
};

class ComboBox final : public QtControl<ComboWidget, DropDownList> {
public:
    ComboBox(QWidget* parent, const ControlSpec& spec) : QtControl(parent, spec, new DropDownList(spec.topLevel)) {
        QObject::connect(Widget(), &QComboBox::activated,
                         [control = spec.control](int index) { user::ComboChosenByUser(control, index); });
    }
    bool Choose(int index) override {
        QComboBox* box = Usable(Widget());
        if (!box || index < 0 || index >= box->count()) return false;
        box->showPopup();
        box->view()->setCurrentIndex(box->model()->index(index, box->modelColumn()));
        SendKey(box->view(), Qt::Key_Return);
        return true;
    }
    void Insert(int index, const std::string& text) override {
        QSignalBlocker quiet(Widget());
        Widget()->insertItem(index, FromAnsi(text));
    }
    void Clear() override {
        QSignalBlocker quiet(Widget());
        Widget()->clear();
    }
    void Select(int index) override {
        QSignalBlocker quiet(Widget());
        Widget()->setCurrentIndex(index);
    }
    int ClosedHeight() override { return Widget()->sizeHint().height() * DeviceRatio(); }
    void SetDroppedHeight(int height) override { Widget()->SetListHeight(ToLogicalLength(height - ClosedHeight())); }

protected:
    void ShowText(const QString&) override {}
};

}  // namespace

std::unique_ptr<user::ButtonWidget> CreateButtonWidget(QWidget* parent, const ControlSpec& spec) {
    switch (spec.style & 0x0F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return std::make_unique<CheckBox>(parent, spec);
    case BS_GROUPBOX: return std::make_unique<GroupBox>(parent, spec);
    default: return std::make_unique<PushButton>(parent, spec);
    }
}

std::unique_ptr<user::ControlWidget> CreateEditWidget(QWidget* parent, const ControlSpec& spec) {
    return std::make_unique<LineEdit>(parent, spec);
}

std::unique_ptr<user::ControlWidget> CreateStaticWidget(QWidget* parent, const ControlSpec& spec) {
    return std::make_unique<Label>(parent, spec);
}

std::unique_ptr<user::ComboWidget> CreateComboWidget(QWidget* parent, const ControlSpec& spec) {
    return std::make_unique<ComboBox>(parent, spec);
}

QWidget* ControlWidgetOf(HWND control) {
    auto found = Registry().find(control);
    return found == Registry().end() ? nullptr : found->second.data();
}

}  // namespace platform::qt
