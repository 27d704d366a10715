#include "platform/qt/control_widgets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/kernel/ansi.h"
#include "platform/qt/application.h"
#include "platform/qt/control_lookup.h"
#include "platform/qt/control_style.h"
#include "platform/qt/font_engine.h"
#include "platform/qt/input_grab.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/window_backend.h"
#include "platform/rcdefs.h"
#include "platform/user/controls.h"
#include "platform/user/window_table.h"

namespace platform::qt {
namespace {

using user::FindWindowRecord;
using user::Window;

QString FromAnsi(const std::string& text) {
    std::u16string utf16 = AnsiToUtf16(text);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

Window* TopLevelOf(HWND control) {
    Window* window = FindWindowRecord(control);
    while (window && !window->IsTopLevel()) window = FindWindowRecord(window->parent);
    return window;
}

// Headless, a top-level window's controls live in a holder that is never
// shown; it goes with the window's last control.
class Holders {
public:
    static QWidget* Acquire(HWND topLevel) {
        Entry& entry = Map()[topLevel];
        if (!entry.widget) entry.widget = std::make_unique<QWidget>();
        ++entry.controls;
        return entry.widget.get();
    }
    static void Release(HWND topLevel) {
        auto found = Map().find(topLevel);
        if (found != Map().end() && --found->second.controls == 0) Map().erase(found);
    }

private:
    struct Entry {
        std::unique_ptr<QWidget> widget;
        int controls = 0;
    };
    static std::map<HWND, Entry>& Map() {
        static auto* map = new std::map<HWND, Entry>;
        return *map;
    }
};

// Like the control tables of USER, never destroyed.
std::map<HWND, QPointer<QWidget>>& Registry() {
    static auto* registry = new std::map<HWND, QPointer<QWidget>>;
    return *registry;
}

// Where a control's widget lives: the widget of its top-level window, made
// now if the window has not been shown yet; headless, a holder.
class Host {
public:
    explicit Host(HWND control) {
        EnsureApplication();
        Window* top = TopLevelOf(control);
        m_topLevel = top->handle;
        if (!top->backend) top->backend = WindowBackend::Create(top->handle);
        if (top->backend) {
            m_widget = top->backend->Widget();
        } else {
            m_widget = Holders::Acquire(m_topLevel);
            m_holder = true;
        }
    }
    ~Host() {
        if (m_holder) Holders::Release(m_topLevel);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    QWidget* Widget() const { return m_widget; }
    HWND TopLevel() const { return m_topLevel; }

private:
    HWND m_topLevel = nullptr;
    QWidget* m_widget = nullptr;
    bool m_holder = false;
};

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
    QtControl(HWND control, QtWidget* widget) : m_control(control), m_host(control), m_widget(widget), m_events(control) {
        m_widget->setParent(m_host.Widget());
        m_widget->setStyle(ControlStyle());
        m_widget->installEventFilter(&m_events);
        Window* window = FindWindowRecord(control);
        bool tabStop = window->style & WS_TABSTOP;
        m_widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        Registry()[control] = m_widget;
    }
    ~QtControl() override {
        Registry().erase(m_control);
        delete m_widget;
    }

    void Sync() override {
        Window* window = FindWindowRecord(m_control);
        Window* top = TopLevelOf(m_control);
        if (!window || !top || !m_widget) return;
        POINT origin = user::ClientOrigin(*window), topOrigin = user::ClientOrigin(*top);
        m_widget->setGeometry(origin.x - topOrigin.x, origin.y - topOrigin.y, window->Width(), window->Height());
        m_widget->setEnabled(window->enabled);
        ShowText(QString::fromStdU16String(window->unicodeText));
        m_widget->setVisible(window->visible);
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
    // measured for the control is the text shown in it.
    void SetFont(const LOGFONT& logFont) override { m_widget->setFont(QtFontOf(RealiseFont(logFont))); }

protected:
    virtual void ShowText(const QString& text) = 0;
    virtual bool FillsBackground() const { return true; }
    QtWidget* Widget() const { return m_widget; }
    HWND Control() const { return m_control; }

private:
    HWND m_control;
    Host m_host;
    QPointer<QtWidget> m_widget;
    ControlEvents m_events;
};

DWORD StyleOf(HWND control) { return FindWindowRecord(control)->style; }

class PushButton final : public QtControl<ButtonWidget, QPushButton> {
public:
    explicit PushButton(HWND control) : QtControl(control, new QPushButton) {
        Widget()->setAutoDefault(false);
        Widget()->setDefault((StyleOf(control) & 0x0F) == BS_DEFPUSHBUTTON);
        QObject::connect(Widget(), &QPushButton::clicked, [control] { user::ButtonClickedByUser(control); });
    }
    void SetChecked(bool) override {}

protected:
    void ShowText(const QString& text) override { Widget()->setText(text); }
};

class CheckBox final : public QtControl<ButtonWidget, QCheckBox> {
public:
    explicit CheckBox(HWND control) : QtControl(control, new QCheckBox) {
        QObject::connect(Widget(), &QCheckBox::clicked, [control] { user::ButtonClickedByUser(control); });
    }
    void SetChecked(bool checked) override {
        QSignalBlocker quiet(Widget());
        Widget()->setChecked(checked);
    }

protected:
    void ShowText(const QString& text) override { Widget()->setText(text); }
};

class GroupBox final : public QtControl<ButtonWidget, QGroupBox> {
public:
    explicit GroupBox(HWND control) : QtControl(control, new QGroupBox) { Widget()->setFocusPolicy(Qt::NoFocus); }
    void SetChecked(bool) override {}

protected:
    void ShowText(const QString& text) override { Widget()->setTitle(text); }
    // The controls inside stand beside it, not in it: it must not cover them.
    bool FillsBackground() const override { return false; }
};

class Label final : public QtControl<ControlWidget, QLabel> {
public:
    Label(HWND control, const kernel::IconImage* icon) : QtControl(control, new QLabel), m_icon(icon != nullptr) {
        Widget()->setFocusPolicy(Qt::NoFocus);
        Widget()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Widget()->setWordWrap(true);
        Widget()->setTextFormat(Qt::PlainText);
        if (icon) {
            QImage image(reinterpret_cast<const uchar*>(icon->argb.data()), icon->width, icon->height,
                         icon->width * 4, QImage::Format_ARGB32);
            Widget()->setPixmap(QPixmap::fromImage(image.copy()));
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
    explicit LineEdit(HWND control) : QtControl(control, new QLineEdit) {
        DWORD style = StyleOf(control);
        Widget()->setEchoMode(style & ES_PASSWORD ? QLineEdit::Password : QLineEdit::Normal);
        Widget()->setFrame(style & WS_BORDER);
        QObject::connect(Widget(), &QLineEdit::textEdited,
                         [control](const QString& text) { user::TextEditedByUser(control, text.toStdU16String()); });
    }

protected:
    void ShowText(const QString& text) override {
        if (Widget()->text() != text) Widget()->setText(text);
    }
};

// The dropped list takes the input grab while it is open, and hands it back.
// Over a full-screen window, the keyboard goes back to that window too,
// however the list closes: the window may act on every key, and the closed
// box must not keep the keys for itself. It shows as many whole rows as fit the height the
// program gave it.
class DropDownList final : public QComboBox {
public:
    explicit DropDownList(HWND control) : m_control(control) {}

    void SetListHeight(int height) {
        m_listHeight = height;
        setMaxVisibleItems(RowsThatFit());
    }
    void showPopup() override {
        setMaxVisibleItems(RowsThatFit());
        QComboBox::showPopup();
        InputGrab::PassTo(view()->window());
    }
    void hidePopup() override {
        bool grabbed = InputGrab::Holds(view()->window());
        InputGrab::Remove(view()->window());
        QComboBox::hidePopup();
        if (!grabbed) return;
        window()->setFocus(Qt::PopupFocusReason);
        if (Window* top = TopLevelOf(m_control)) user::FocusMovedByUser(top->handle);
    }

private:
    int RowsThatFit() const {
        int row = count() > 0 ? view()->sizeHintForRow(0) : fontMetrics().height() + 2;
        return std::max(1, (m_listHeight - 2 * view()->frameWidth()) / std::max(1, row));
    }

    HWND m_control;
    int m_listHeight = 0;
};

class ComboBox final : public QtControl<ComboWidget, DropDownList> {
public:
    explicit ComboBox(HWND control) : QtControl(control, new DropDownList(control)) {
        QObject::connect(Widget(), &QComboBox::activated, [control](int index) { user::ComboChosenByUser(control, index); });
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
    int ClosedHeight() override { return Widget()->sizeHint().height(); }
    void SetDroppedHeight(int height) override { Widget()->SetListHeight(height - ClosedHeight()); }

protected:
    void ShowText(const QString&) override {}
};

}  // namespace

namespace {

// A new widget starts where its control is.
template <class Widget>
std::unique_ptr<Widget> Synced(std::unique_ptr<Widget> widget) {
    widget->Sync();
    return widget;
}

}  // namespace

std::unique_ptr<ButtonWidget> CreateButtonWidget(HWND control) {
    switch (StyleOf(control) & 0x0F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return Synced<ButtonWidget>(std::make_unique<CheckBox>(control));
    case BS_GROUPBOX: return Synced<ButtonWidget>(std::make_unique<GroupBox>(control));
    default: return Synced<ButtonWidget>(std::make_unique<PushButton>(control));
    }
}

std::unique_ptr<ControlWidget> CreateEditWidget(HWND control) {
    return Synced<ControlWidget>(std::make_unique<LineEdit>(control));
}

std::unique_ptr<ControlWidget> CreateStaticWidget(HWND control, const kernel::IconImage* icon) {
    return Synced<ControlWidget>(std::make_unique<Label>(control, icon));
}

std::unique_ptr<ComboWidget> CreateComboWidget(HWND control) { return std::make_unique<ComboBox>(control); }

QWidget* ControlWidgetOf(HWND control) {
    auto found = Registry().find(control);
    return found == Registry().end() ? nullptr : found->second.data();
}

}  // namespace platform::qt
