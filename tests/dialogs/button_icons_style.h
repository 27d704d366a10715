// For the life of the object, the application's style puts its icons on
// dialogs' buttons (OK, Open, Cancel), as desktop themes do; Qt's offscreen
// platform puts none, and a test of buttons without icons would pass
// whatever the dialog did.
#pragma once

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

class ButtonIconsStyle {
public:
    ButtonIconsStyle() : m_previous(QApplication::style()->name()) { QApplication::setStyle(new IconsOnButtons); }
    ~ButtonIconsStyle() { QApplication::setStyle(QStyleFactory::create(m_previous)); }
    ButtonIconsStyle(const ButtonIconsStyle&) = delete;
    ButtonIconsStyle& operator=(const ButtonIconsStyle&) = delete;

private:
    class IconsOnButtons final : public QProxyStyle {
    public:
        IconsOnButtons() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* answer) const override {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
            return QProxyStyle::styleHint(hint, option, widget, answer);
        }
    };

    QString m_previous;
};
